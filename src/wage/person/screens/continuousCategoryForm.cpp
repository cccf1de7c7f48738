#include "wage/person/screens/continuousCategoryForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using frame::twips;
using namespace wage::person;

namespace {
enum Column { NameColumn, CodeColumn, CategoryColumn, AmountColumn };
}  // namespace

ContinuousCategoryForm::ContinuousCategoryForm(ContinuousInputMode mode, const QString& item, const QString& itemName,
                                               const QDate& referenceDate, QWidget* parent)
    : QDialog(parent), mode_(mode), item_(item), itemName_(itemName), referenceDate_(referenceDate) {
    setupUi();
    connect(updateButton, &QPushButton::clicked, this, &ContinuousCategoryForm::update);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &ContinuousCategoryForm::showHelp);
    frame::install(this);
    load();
}

void ContinuousCategoryForm::setupUi() {
    setObjectName(QStringLiteral("frmCRenzoku_02"));
    setWindowTitle(QStringLiteral("連続入力"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    frame::setMenuSize(this);

    heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setGeometry(twips(120), twips(60), twips(4755), twips(255));
    heading->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
    auto* note = new QLabel(QStringLiteral("区分を指定してください"), this);
    note->setObjectName(QStringLiteral("Label5"));
    note->setGeometry(twips(2520), twips(480), twips(3195), twips(255));

    list = new QTableWidget(0, 4, this);
    list->setObjectName(QStringLiteral("Picture1"));
    list->setGeometry(twips(300), twips(780), twips(5955), twips(3225));
    list->setHorizontalHeaderLabels({QStringLiteral("氏　　名"), QString(), QStringLiteral("区　　分"), QStringLiteral("金　　額")});
    list->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(0, 0, 255); color: white; }"));
    list->verticalHeader()->hide();
    list->setColumnWidth(NameColumn, twips(1400));
    list->setColumnWidth(CodeColumn, twips(900));
    list->setColumnWidth(CategoryColumn, twips(1800));
    list->horizontalHeader()->setStretchLastSection(true);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::NoSelection);
    list->setFocusPolicy(Qt::NoFocus);
    list->setTabKeyNavigation(false);  // Tab and Enter go from box to box

    updateButton = new QPushButton(QStringLiteral("更新(&U)"), this);
    updateButton->setObjectName(QStringLiteral("Command1"));
    updateButton->setGeometry(twips(6360), twips(3120), twips(1215), twips(555));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    cancelButton->setGeometry(twips(6360), twips(3720), twips(1215), twips(555));
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    fields::enterMovesOn(this);
}

void ContinuousCategoryForm::load() {
    const bool basic = sideOf(mode_) == PaySide::BasicPay;
    heading->setText((basic ? QStringLiteral("基本給：") : QStringLiteral("手当：")) + itemName_);
    try {
        ui::BusyCursor busy(this);
        categories_ = Pricer(company::connection(), referenceDate_).categories(sideOf(mode_), item_);
        rows_ = continuousInputRows(company::connection(), mode_, item_, referenceDate_);
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
    list->setRowCount(int(rows_.size()));
    QWidget* previous = nullptr;
    for (int k = 0; k < int(rows_.size()); ++k) {
        const ContinuousInputRow& r = rows_[std::size_t(k)];
        list->setItem(k, NameColumn, new QTableWidgetItem(r.name));
        auto* code = new QTableWidgetItem(r.employeeCode);
        code->setBackground(QColor(192, 255, 192));
        list->setItem(k, CodeColumn, code);
        auto* box = new QComboBox;
        box->setObjectName(QStringLiteral("DataCombo1(%1)").arg(k));
        for (const Category& c : categories_) box->addItem(c.name, c.code);
        // The stored category when the version holds it; the amount shown is the stored one.
        box->setCurrentIndex(r.categoryCode.isEmpty() ? -1 : box->findData(r.categoryCode));
        list->setCellWidget(k, CategoryColumn, box);
        auto* amount = new QTableWidgetItem(r.amount.format(QStringLiteral("##,##0")));
        amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        list->setItem(k, AmountColumn, amount);
        connect(box, &QComboBox::currentIndexChanged, this, [this, k] { showCategoryAmount(k); });
        if (previous) QWidget::setTabOrder(previous, box);
        previous = box;
        categoryBoxes.push_back(box);
    }
    if (previous) {
        QWidget::setTabOrder(previous, updateButton);
        QWidget::setTabOrder(updateButton, cancelButton);
    }
    updateButton->setEnabled(!rows_.empty());
}

QString ContinuousCategoryForm::shownAmount(int row) const { return list->item(row, AmountColumn)->text(); }

void ContinuousCategoryForm::showCategoryAmount(int row) {
    const int chosen = categoryBoxes[std::size_t(row)]->currentIndex();
    const Money amount = chosen < 0 ? Money() : categories_[std::size_t(chosen)].amount.value_or(Money());
    list->item(row, AmountColumn)->setText(amount.format(QStringLiteral("##,##0")));
}

void ContinuousCategoryForm::update() {
    std::vector<ContinuousInputRow> rows = rows_;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        QComboBox* box = categoryBoxes[k];
        if (box->currentIndex() < 0) {
            ui::critical(QStringLiteral("未入力ヶ所があります"), QStringLiteral("未入力"));
            box->setFocus();
            return;
        }
        rows[k].categoryCode = box->currentData().toString();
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
