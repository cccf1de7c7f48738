/*
 * Fills a table with one amount box per stored row and writes all rows back together. The
 * constructor builds the widgets, then load reads the rows; from there a row's number k is its
 * place in rows_, in the table and in amountEdits alike, and that shared index ties box, check and
 * stored row together. Entering a box strips its commas, leaving it runs leaveAmount, and the
 * update button leads to storeEntries, which checks every box again before it stores.
 */
#include "wage/person/screens/continuousAmountForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/ui.h"
#include "wage/person/screens/continuousInputList.h"

#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using namespace wage::person;

namespace {

constexpr int AmountEditColumn = 2;

// The amount of a box: its digits, grouping commas ignored; nullopt when empty.
std::optional<Money> amountOf(const QLineEdit* box) {
    // A box holding only spaces counts as empty, and a text for which parse gives no value reaches
    // the callers as the same nullopt.
    const QString text = box->text().trimmed();
    if (text.isEmpty()) return std::nullopt;
    return Money::parse(text);
}

QString headingOf(ContinuousInputMode mode, const QString& itemName) {
    switch (mode) {
    case ContinuousInputMode::BasicPayAmount: return QStringLiteral("基本給：") + itemName;
    case ContinuousInputMode::AllowanceAmount: return QStringLiteral("手当：") + itemName;
    default: return QStringLiteral("調整給");
    }
}

const QString kLimitText = QStringLiteral("1～99,999,999円を入力してください。");
const QString kLimitTitle = QStringLiteral("入力エラー");

}  // namespace

ContinuousAmountForm::ContinuousAmountForm(ContinuousInputMode mode, const QString& item, const QString& itemName,
                                           const QDate& referenceDate, QWidget* parent)
    : QDialog(parent), mode_(mode), item_(item), itemName_(itemName), referenceDate_(referenceDate) {
    setupUi();
    validator_->onClick(updateButton, [this] { storeEntries(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &ContinuousAmountForm::showHelp);
    frame::install(this);
    load();
}

void ContinuousAmountForm::setupUi() {
    validator_ = new fields::Validator(this);
    const continuous::EntryControls c = continuous::makeEntryForm(
        this, QStringLiteral("frmCRenzoku_01"), QStringLiteral("0～99,999,999円を入力してください"), 1800, 1080, 4215,
        {QStringLiteral("氏　　名"), QString(), QStringLiteral("金　　額")}, {1400, 900});
    heading = c.heading;
    list = c.list;
    updateButton = c.updateButton;
    cancelButton = c.cancelButton;
    helpButton = c.helpButton;
}

void ContinuousAmountForm::load() {
    heading->setText(headingOf(mode_, itemName_));
    // If the read fails, rows_ stays empty, so the table gets no rows and the update button ends
    // up disabled.
    ui::attempt([&] {
        ui::BusyCursor busy(this);
        rows_ = continuousInputRows(company::connection(), mode_, item_, referenceDate_);
    });
    list->setRowCount(int(rows_.size()));
    for (int k = 0; k < int(rows_.size()); ++k) {
        const ContinuousInputRow& r = rows_[std::size_t(k)];
        continuous::setEmployeeCells(list, k, r.name, r.employeeCode);
        auto* box = new QLineEdit(r.amount.format(QStringLiteral("##,##0")));
        box->setObjectName(QStringLiteral("Text1(%1)").arg(k));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fields::digitsOnly(box, 11);  // room for the grouped 100,000,000
        fields::selectAllOnFocus(box);
        box->installEventFilter(this);  // after the select-all: runs first, so the digits are selected
        list->setCellWidget(k, AmountEditColumn, box);
        // The lambda keeps the row number, not the box; this holds because rows are not added,
        // removed or sorted after load.
        validator_->add(box, [this, k] { return leaveAmount(k); });
        amountEdits.push_back(box);
    }
    // The iterator pair builds a new vector of QWidget pointers, as a vector of QLineEdit pointers
    // does not convert to one.
    continuous::chainTabOrder({amountEdits.begin(), amountEdits.end()}, updateButton, cancelButton);
    updateButton->setEnabled(!rows_.empty());
}

// load puts this filter on the amount boxes, and the static cast relies on that: a widget of
// another kind must not get it. On entry 1,234,567 becomes 1234567; leaveAmount puts the commas
// back.
bool ContinuousAmountForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // The box holds plain digits while it is typed in, and its row is brought into view.
        auto* box = static_cast<QLineEdit*>(watched);
        // Set only when it changes: the focus given back by the box's menu keeps the cursor.
        if (const QString digits = box->text().remove(QChar(u',')); digits != box->text()) box->setText(digits);
        for (int k = 0; k < int(amountEdits.size()); ++k)
            if (amountEdits[std::size_t(k)] == box) list->scrollTo(list->model()->index(k, AmountEditColumn));
    }
    return QDialog::eventFilter(watched, e);
}

bool ContinuousAmountForm::leaveAmount(int row) {
    QLineEdit* box = amountEdits[std::size_t(row)];
    const std::optional<Money> amount = amountOf(box);
    // An empty box is refused once: the 0 put in here passes the next time the box is left.
    if (!amount) {
        ui::info(QStringLiteral("空欄なので0にします。"), QStringLiteral("空欄0表示"));
        box->setText(QStringLiteral("0"));
        return false;
    }
    if (*amount > kContinuousInputCeiling) {
        ui::critical(kLimitText, kLimitTitle);
        return false;
    }
    box->setText(amount->format(QStringLiteral("##,##0")));
    return true;
}

void ContinuousAmountForm::storeEntries() {
    // Works on a copy, so rows_ keeps the loaded amounts until the store has succeeded.
    std::vector<ContinuousInputRow> rows = rows_;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        QLineEdit* box = amountEdits[k];
        const std::optional<Money> amount = amountOf(box);
        // Stops at the first bad box from the top and gives it the focus; nothing has been written
        // by then.
        if (!amount || *amount > kContinuousInputCeiling) {
            if (!amount) ui::critical(QStringLiteral("未入力ヶ所があります"), QStringLiteral("未入力"));
            else ui::critical(kLimitText, kLimitTitle);
            box->setFocus();
            return;
        }
        rows[k].amount = *amount;
    }
    try {
        ui::BusyCursor busy(this);
        storeContinuousInput(company::connection(), mode_, item_, referenceDate_, rows);
    } catch (const Error& e) {
        ui::reportRolledBack(e);
        return;
    }
    // Reached only after a successful store; on an Error the form stays open with the typed
    // amounts still in the boxes.
    rows_ = std::move(rows);
    accept();
}

void ContinuousAmountForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4201); }
