/*
 * Lists the stored previous wages and deletes the rows of the employees the user selects. load()
 * fills the table when the dialog opens and again after each successful deletion, so the dialog
 * stays open for further rounds. deleteChosen() takes the codes from chosenCodes(), which reads
 * them back from the table's first column; no separate list of the rows is kept.
 */
#include "wage/analysis/screens/previousWageDeletionForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/frame.h"
#include "platform/screens/ui.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using frame::twips;

namespace wage::analysis {

PreviousWageDeletionForm::PreviousWageDeletionForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(deleteButton, &QPushButton::clicked, this, &PreviousWageDeletionForm::deleteChosen);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    frame::install(this);
    load();
}

void PreviousWageDeletionForm::setupUi() {
    setObjectName(QStringLiteral("PreviousWageDeletionForm"));
    setWindowTitle(QStringLiteral("従前賃金 個人別データ削除"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    auto* note = new QLabel(QStringLiteral("登録データを削除する人を選択してください。（複数選択できます）"), this);
    note->setObjectName(QStringLiteral("Label1"));
    list = new QTableWidget(0, 3, this);
    list->setObjectName(QStringLiteral("List1"));
    list->setHorizontalHeaderLabels({QStringLiteral("社員Code"), QStringLiteral("氏名"), QStringLiteral("年収")});
    list->verticalHeader()->hide();
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnWidth(0, twips(1200));
    list->setColumnWidth(1, twips(2400));
    list->horizontalHeader()->setStretchLastSection(true);
    list->setFixedSize(twips(5400), twips(3600));
    deleteButton = new QPushButton(QStringLiteral("削除(&D)"), this);
    deleteButton->setObjectName(QStringLiteral("Command1"));
    closeButton = new QPushButton(QStringLiteral("閉じる(&B)"), this);
    closeButton->setObjectName(QStringLiteral("Command2"));
    for (QPushButton* b : {deleteButton, closeButton}) {
        b->setMinimumSize(twips(1335), twips(435));
        b->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(deleteButton);
    buttons->addWidget(closeButton);
    auto* main = new QVBoxLayout(this);
    main->addWidget(note);
    main->addWidget(list);
    main->addLayout(buttons);
    main->setSizeConstraint(QLayout::SetFixedSize);
}

// Empties the table before reading, so a failed read shows no outdated rows. The delete button is
// then disabled, and nothing enables it again while this dialog lives.
void PreviousWageDeletionForm::load() {
    list->setRowCount(0);
    QVector<StoredPreviousWage> rows;
    if (!ui::attempt([&] { rows = storedPreviousWages(company::connection()); })) {
        deleteButton->setEnabled(false);
        return;
    }
    // The rows must exist before setItem() is called, as the table does not take an item for a
    // cell outside its bounds.
    list->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        list->setItem(r, 0, new QTableWidgetItem(rows[r].employeeCode));
        list->setItem(r, 1, new QTableWidgetItem(rows[r].employeeName));
        auto* yearly = new QTableWidgetItem(rows[r].yearly.format());
        yearly->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        list->setItem(r, 2, yearly);
    }
}

// Looking at column 0 is enough because the table selects whole rows, and load() gives each row an
// item there, so item() is not null. The codes come in table order, not in the order of clicking.
QStringList PreviousWageDeletionForm::chosenCodes() const {
    QStringList codes;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->item(r, 0)->isSelected()) codes << list->item(r, 0)->text();
    return codes;
}

// The codes are read once, before the question, so the number the user confirms is the number of
// codes passed on: three selected rows ask about 3人.
void PreviousWageDeletionForm::deleteChosen() {
    const QStringList codes = chosenCodes();
    if (codes.isEmpty()) {
        ui::message(QStringLiteral("削除する人を選択してください。"), QStringLiteral("選択エラー"), ui::Icon::Critical);
        return;
    }
    if (!ui::ask(QStringLiteral("選択した%1人の従前賃金の登録データを削除します。\nよろしいですか。").arg(codes.size()),
                 QStringLiteral("削除の確認"), ui::Icon::Question, true))
        return;
    // The busy cursor lives inside the lambda and is gone before the success message appears.
    // After a failure the table is not reloaded, so the selection remains for another try.
    const bool done = ui::attempt([&] {
        ui::BusyCursor busy(this);
        deletePreviousWages(company::connection(), codes);
    });
    if (!done) return;
    ui::message(QStringLiteral("従前賃金の登録データを削除しました。"), QStringLiteral("削除"), ui::Icon::Information);
    load();
}

}  // namespace wage::analysis
