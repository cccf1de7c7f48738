/*
 * Lets the user pick one company folder from a list and compacts the database files found in it.
 * The constructor builds the widgets, connects the buttons and fills the list; the compaction
 * button then asks for confirmation, hands the files one after another to CompactDatabaseFile and
 * closes the dialog. The message label is set on loading and again whenever the window becomes
 * active.
 */
#include "company/compactionForm.h"

#include "company/compaction.h"
#include "company/companyFolders.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/ui.h"
#include "company/companyState.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using frame::twips;

namespace {
const QString kTitle = QStringLiteral("データ最適化の確認");
}

CompactionForm::CompactionForm(QWidget* parent) : QDialog(parent) {
    // Comes first because the connections below need the buttons and Form_Load needs the list and
    // the label.
    setupUi();
    connect(最適化, &QPushButton::clicked, this, &CompactionForm::最適化_Click);
    connect(Command1, &QPushButton::clicked, this, &CompactionForm::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &CompactionForm::Command2_Click);
    frame::install(this, frame::Kind::Positioned);
    Form_Load();
}

void CompactionForm::setupUi() {
    setObjectName(QStringLiteral("frmSaiteki"));
    setWindowTitle(QStringLiteral("データベース最適化"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    メッセージ = new QLabel(this);
    QFont bold = メッセージ->font();
    bold.setBold(true);
    メッセージ->setFont(bold);
    List1 = new QListWidget(this);
    List1->setObjectName(QStringLiteral("List1"));
    最適化 = new QPushButton(QStringLiteral("最適化"), this);
    最適化->setDefault(true);
    Command1 = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    Command2 = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(最適化);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(メッセージ);
    layout->addWidget(List1);
    layout->addLayout(buttons);
    setFixedSize(twips(4200), twips(4290));
}

void CompactionForm::Form_Load() {
    try {
        // Throws when the data folder is missing or unreadable; the failure is reported and the
        // form still opens, with an empty list.
        List1->addItems(company::companyFolders(company::dataFolder()));
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
    Form_Activate();
}

void CompactionForm::Form_Activate() { メッセージ->setText(QStringLiteral("データベースを最適化します。")); }

void CompactionForm::changeEvent(QEvent* e) {
    // ActivationChange arrives both when the window gains activation and when it loses it;
    // isActiveWindow picks out the gain.
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) Form_Activate();
    QDialog::changeEvent(e);
}

void CompactionForm::最適化_Click() {
    const QList<QListWidgetItem*> chosen = List1->selectedItems();
    const QString F = chosen.isEmpty() ? QString() : chosen.front()->text();
    // Stored before any check, so an empty choice, or one the user then declines, is recorded too.
    company::setLastCompactedFolder(F);
    if (F.isEmpty()) {
        ui::message(QStringLiteral("最適化するデータを指定してください。"), kTitle);
        return;
    }
    // Declining returns without closing, so another company can be chosen.
    if (!ui::ask(QStringLiteral("『%1』を最適化します。").arg(F), kTitle, ui::Icon::None)) return;

    ui::setFormWaitCursor(this);
    const QStringList present = company::presentDatabaseFiles(F);
    // Each file reports its own outcome; a failure of one does not stop the others.
    for (const QString& path : present) company::CompactDatabaseFile(path);
    ui::restoreFormCursor(this);
    if (present.isEmpty())
        ui::message(QStringLiteral("『%1』には最適化するデータベースがありません。").arg(F), kTitle);
    // Closes the form however the files fared, and also when the folder held none.
    accept();
}

void CompactionForm::Command1_Click() { reject(); }

void CompactionForm::Command2_Click() { help::showTopic(this, help::HelpArea::Personnel, 6); }
