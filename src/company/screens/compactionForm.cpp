/*
 * Lets the user pick one company folder and compacts its database files one after another, with a
 * message box for each. The constructor fills the list; a click on the compact button runs
 * compactChosenCompany, which gathers the paths and hands them singly to
 * company::compactDatabaseFile. That function turns the result of compactDatabase into text and
 * needs nothing from the form, only a path. The only state kept outside the form is the last
 * chosen folder name, stored through company::setLastCompactedFolder.
 */
#include "company/screens/compactionForm.h"

#include "company/compaction.h"
#include "company/companyFolders.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
#include "company/companyState.h"

#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using frame::twips;

namespace {
const QString kCompactionTitle = QStringLiteral("データ最適化の確認");
}

CompactionForm::CompactionForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(compactButton, &QPushButton::clicked, this, &CompactionForm::compactChosenCompany);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QPushButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Personnel, 6); });
    frame::install(this, frame::Kind::Positioned);

    // Form_Load
    ui::attempt([&] { companyList->addItems(company::companyFolders(company::dataFolder())); });
    showPrompt();
}

void CompactionForm::setupUi() {
    setObjectName(QStringLiteral("frmSaiteki"));
    setWindowTitle(QStringLiteral("データベース最適化"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    messageLabel = new QLabel(this);
    messageLabel->setObjectName(QStringLiteral("メッセージ"));
    QFont bold = messageLabel->font();
    bold.setBold(true);
    messageLabel->setFont(bold);
    companyList = new QListWidget(this);
    companyList->setObjectName(QStringLiteral("List1"));
    fields::choiceList(companyList);
    compactButton = new QPushButton(QStringLiteral("最適化"), this);
    compactButton->setObjectName(QStringLiteral("最適化"));
    compactButton->setDefault(true);
    cancelButton = new QPushButton(QStringLiteral("ｷｬﾝｾﾙ"), this);
    cancelButton->setObjectName(QStringLiteral("Command1"));
    helpButton = new QPushButton(QStringLiteral("ヘルプ(&H)"), this);
    helpButton->setObjectName(QStringLiteral("Command2"));

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(compactButton);
    buttons->addWidget(cancelButton);
    buttons->addWidget(helpButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(messageLabel);
    layout->addWidget(companyList);
    layout->addLayout(buttons);
    setFixedSize(twips(4200), twips(4290));
}

// Form_Activate
void CompactionForm::showPrompt() { messageLabel->setText(QStringLiteral("データベースを最適化します。")); }

// Qt sends ActivationChange both when the window gains and when it loses activation;
// isActiveWindow() keeps only the gain. The event still goes on to QDialog in either case.
void CompactionForm::changeEvent(QEvent* e) {
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) showPrompt();
    QDialog::changeEvent(e);
}

void CompactionForm::compactChosenCompany() {
    // Asks for the selected lines, not the current one: a Qt list can have a current line that is
    // not selected.
    const QList<QListWidgetItem*> chosen = companyList->selectedItems();
    const QString folder = chosen.isEmpty() ? QString() : chosen.front()->text();
    // Stored before the checks below, so a press without a choice stores an empty name, and
    // answering no to the question still leaves the new folder stored.
    company::setLastCompactedFolder(folder);
    if (folder.isEmpty()) {
        ui::message(QStringLiteral("最適化するデータを指定してください。"), kCompactionTitle);
        return;
    }
    if (!ui::ask(QStringLiteral("『%1』を最適化します。").arg(folder), kCompactionTitle, ui::Icon::None)) return;

    // Declared outside the block because it is read again after the busy cursor has gone out of
    // scope.
    QStringList present;
    {
        ui::BusyCursor busy(this);
        present = company::presentDatabaseFiles(folder);
        // Each file reports its own outcome; a failure of one does not stop the others.
        for (const QString& path : present) company::compactDatabaseFile(path);
    }
    // With no files the loop above ran zero times and showed nothing, so this is the only message
    // the user gets.
    if (present.isEmpty())
        ui::message(QStringLiteral("『%1』には最適化するデータベースがありません。").arg(folder), kCompactionTitle);
    // Reached whatever the outcomes were, also with no files or failed ones: an accepted dialog
    // does not mean that the files were compacted.
    accept();
}

namespace company {

// Reports by message box alone and returns nothing, so a caller cannot tell success from failure.
void compactDatabaseFile(const QString& path) {
    const CompactResult r = compactDatabase(path);
    // For display only: on Windows C:/Data/a becomes C:\Data\a. The compaction and the work file
    // name use the path as it came.
    const QString shownPath = QDir::toNativeSeparators(path);
    // There is no default branch, so an outcome added to CompactOutcome shows no message until it
    // gets its own case here.
    switch (r.outcome) {
    case CompactOutcome::Compacted:
        ui::message(shownPath + QStringLiteral("の最適化に成功しました。"), QStringLiteral("データ最適化の確認"));
        break;
    case CompactOutcome::WorkFileExists:
        // Names the work file, not the database, since its presence is what stopped the work.
        ui::message(QDir::toNativeSeparators(compactionWorkFile(path)) +
                        QStringLiteral(" (ﾜｰｸﾌｧｲﾙ) があるので処理できません。"),
                    QStringLiteral("処理の中止"), ui::Icon::Critical);
        break;
    case CompactOutcome::InUse:
        ui::message(shownPath + QStringLiteral("は処理中のため最適化できません。開いている画面を閉じてから、もう一度最適化してください。"),
                    QStringLiteral("データ最適化失敗"), ui::Icon::Warning);
        break;
    case CompactOutcome::HeldElsewhere:
        ui::message(shownPath + QStringLiteral("は最適化できません。\n") + r.text, QStringLiteral("データ最適化失敗"),
                    ui::Icon::Warning);
        break;
    case CompactOutcome::Busy:
        ui::message(shownPath + QStringLiteral("は別のプログラムが書き込み中のため最適化できません。\nしばらくしてからやり直してください。"),
                    QStringLiteral("データ最適化失敗"), ui::Icon::Warning);
        break;
    case CompactOutcome::ReadOnly:
        ui::message(shownPath + QStringLiteral("は読み取り専用のため最適化できません。"), QStringLiteral("データ最適化失敗"),
                    ui::Icon::Warning);
        break;
    case CompactOutcome::Failed: {
        // The cause and what to do follow the file; the engine's text is in the details.
        QString text = QStringLiteral("最適化に失敗しました。もう一度やり直してください。\n") + shownPath;
        // The cause is optional here: the line break is added only together with it, so an empty
        // cause leaves no blank last line.
        if (!r.text.isEmpty()) text += QStringLiteral("\n") + r.text;
        ui::reportFailure(Failure(text, r.detail, QStringLiteral("データ最適化失敗"), ui::Icon::None));
        break;
    }
    }
}

}  // namespace company
