/*
 * Lets the user choose a category for each stored row and writes category and amount back
 * together. load reads the categories in force and the rows, and builds one combo box per row with
 * its entries in the order of categories_, so a combo index is also an index into that vector. A
 * changed choice puts the category's amount into the row's amount cell, and storeEntries reads the
 * amount from that cell, so the table itself holds the amounts waiting to be stored.
 */
#include "wage/person/screens/continuousCategoryForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
#include "wage/person/screens/continuousInputList.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace wage::person;

namespace {
// Columns 0 and 1 are filled by setEmployeeCells, so the form's own columns start at 2 and the
// amount is column 3.
enum Column { CategoryColumn = 2, AmountColumn };
}  // namespace

ContinuousCategoryForm::ContinuousCategoryForm(ContinuousInputMode mode, const QString& item, const QString& itemName,
                                               const QDate& referenceDate, QWidget* parent)
    : QDialog(parent), mode_(mode), item_(item), itemName_(itemName), referenceDate_(referenceDate) {
    setupUi();
    connect(updateButton, &QPushButton::clicked, this, &ContinuousCategoryForm::storeEntries);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &ContinuousCategoryForm::showHelp);
    frame::install(this);
    load();
}

void ContinuousCategoryForm::setupUi() {
    const continuous::EntryControls c = continuous::makeEntryForm(
        this, QStringLiteral("frmCRenzoku_02"), QStringLiteral("区分を指定してください"), 2520, 300, 5955,
        {QStringLiteral("氏　　名"), QString(), QStringLiteral("区　　分"), QStringLiteral("金　　額")}, {1400, 900, 1800});
    heading = c.heading;
    list = c.list;
    updateButton = c.updateButton;
    cancelButton = c.cancelButton;
    helpButton = c.helpButton;
}

void ContinuousCategoryForm::load() {
    const bool basic = sideOf(mode_) == PaySide::BasicPay;
    heading->setText((basic ? QStringLiteral("基本給：") : QStringLiteral("手当：")) + itemName_);
    ui::attempt([&] {
        ui::BusyCursor busy(this);
        categories_ = Pricer(company::connection(), referenceDate_).categories(sideOf(mode_), item_);
        rows_ = continuousInputRows(company::connection(), mode_, item_, referenceDate_);
    });
    list->setRowCount(int(rows_.size()));
    for (int k = 0; k < int(rows_.size()); ++k) {
        const ContinuousInputRow& r = rows_[std::size_t(k)];
        continuous::setEmployeeCells(list, k, r.name, r.employeeCode);
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("DataCombo1(%1)").arg(k));
        // Keep this order and leave no category out: showCategoryAmount looks the amount up in
        // categories_ by the combo index.
        for (const Category& c : categories_) box->addItem(c.name, c.code);
        // The stored category when the version holds it; the amount shown is the stored one.
        box->setCurrentIndex(r.categoryCode.isEmpty() ? -1 : box->findData(r.categoryCode));
        list->setCellWidget(k, CategoryColumn, box);
        auto* amount = new QTableWidgetItem(r.amount.format(QStringLiteral("##,##0")));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        list->setItem(k, AmountColumn, amount);
        // Connected after the stored category is set, so loading leaves the stored amount alone. A
        // row stored at 50,000 whose category now has 52,000 shows 50,000 until another category
        // is chosen; going back to the old one then gives 52,000.
        connect(box, &QComboBox::currentIndexChanged, this, [this, k] { showCategoryAmount(k); });
        categoryBoxes.push_back(box);
    }
    continuous::chainTabOrder({categoryBoxes.begin(), categoryBoxes.end()}, updateButton, cancelButton);
    updateButton->setEnabled(!rows_.empty());
}

QString ContinuousCategoryForm::shownAmount(int row) const { return list->item(row, AmountColumn)->text(); }

void ContinuousCategoryForm::showCategoryAmount(int row) {
    const int chosen = categoryBoxes[std::size_t(row)]->currentIndex();
    // The negative index has to be ruled out before the vector is read; a category without an
    // amount gives 0 as well.
    const Money amount = chosen < 0 ? Money() : categories_[std::size_t(chosen)].amount.value_or(Money());
    list->item(row, AmountColumn)->setText(amount.format(QStringLiteral("##,##0")));
}

void ContinuousCategoryForm::storeEntries() {
    std::vector<ContinuousInputRow> rows = rows_;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        QComboBox* box = categoryBoxes[k];
        // The index is also -1 when the version in force lacks the stored category, so such a row
        // needs a new choice before anything is stored.
        if (box->currentIndex() < 0) {
            ui::critical(QStringLiteral("未入力ヶ所があります"), QStringLiteral("未入力"));
            box->setFocus();
            return;
        }
        rows[k].categoryCode = box->currentData().toString();
        // Takes the amount shown, not the category's, so an untouched row is written back with the
        // amount it was loaded with.
        rows[k].amount = Money::parse(shownAmount(int(k))).value_or(Money());
    }
    try {
        ui::BusyCursor busy(this);
        storeContinuousInput(company::connection(), mode_, item_, referenceDate_, rows);
    } catch (const Error& e) {
        ui::reportRolledBack(e);
        return;
    }
    rows_ = std::move(rows);
    accept();
}

void ContinuousCategoryForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4203); }
