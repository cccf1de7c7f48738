#include "wage/person/screens/continuousAmountForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"

#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using frame::twips;
using namespace wage::person;

namespace {

enum Column { NameColumn, CodeColumn, AmountColumn };

// The amount of a box: its digits, grouping commas ignored; nullopt when empty.
std::optional<Money> amountOf(const QLineEdit* box) {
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
    validator_->onClick(updateButton, [this] { update(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &ContinuousAmountForm::showHelp);
    frame::install(this);
    load();
}

void ContinuousAmountForm::setupUi() {
    setObjectName(QStringLiteral("frmCRenzoku_01"));
    setWindowTitle(QStringLiteral("連続入力"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    frame::setMenuSize(this);
    validator_ = new fields::Validator(this);

    heading = new QLabel(this);
    heading->setObjectName(QStringLiteral("Label1"));
    heading->setGeometry(twips(120), twips(60), twips(4755), twips(255));
    heading->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
    auto* note = new QLabel(QStringLiteral("0～99,999,999円を入力してください"), this);
    note->setObjectName(QStringLiteral("Label5"));
    note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    note->setGeometry(twips(1800), twips(480), twips(3255), twips(255));

    list = new QTableWidget(0, 3, this);
    list->setObjectName(QStringLiteral("Picture1"));
    list->setGeometry(twips(1080), twips(780), twips(4215), twips(3225));
    list->setHorizontalHeaderLabels({QStringLiteral("氏　　名"), QString(), QStringLiteral("金　　額")});
    list->horizontalHeader()->setStyleSheet(QStringLiteral("QHeaderView::section { background: rgb(0, 0, 255); color: white; }"));
    list->verticalHeader()->hide();
    list->setColumnWidth(NameColumn, twips(1400));
    list->setColumnWidth(CodeColumn, twips(900));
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
    fields::Validator::noValidation(cancelButton);
    fields::Validator::noValidation(helpButton);
    fields::enterMovesOn(this);
}

void ContinuousAmountForm::load() {
    heading->setText(headingOf(mode_, itemName_));
    try {
        ui::BusyCursor busy(this);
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
        auto* box = new QLineEdit(r.amount.format(QStringLiteral("##,##0")));
        box->setObjectName(QStringLiteral("Text1(%1)").arg(k));
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        fields::digitsOnly(box, 11);  // room for the grouped 100,000,000
        fields::selectAllOnFocus(box);
        box->installEventFilter(this);  // after the select-all: runs first, so the digits are selected
        list->setCellWidget(k, AmountColumn, box);
        validator_->add(box, [this, k] { return leaveAmount(k); });
        if (previous) QWidget::setTabOrder(previous, box);
        previous = box;
        amountEdits.push_back(box);
    }
    if (previous) {
        QWidget::setTabOrder(previous, updateButton);
        QWidget::setTabOrder(updateButton, cancelButton);
    }
    updateButton->setEnabled(!rows_.empty());
}

bool ContinuousAmountForm::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::FocusIn) {
        // The box holds plain digits while it is typed in, and its row is brought into view.
        auto* box = static_cast<QLineEdit*>(watched);
        box->setText(box->text().remove(QChar(u',')));
        for (int k = 0; k < int(amountEdits.size()); ++k)
            if (amountEdits[std::size_t(k)] == box) list->scrollTo(list->model()->index(k, AmountColumn));
    }
    return QDialog::eventFilter(watched, e);
}

bool ContinuousAmountForm::leaveAmount(int row) {
    QLineEdit* box = amountEdits[std::size_t(row)];
    const std::optional<Money> amount = amountOf(box);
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

void ContinuousAmountForm::update() {
    std::vector<ContinuousInputRow> rows = rows_;
    for (std::size_t k = 0; k < rows.size(); ++k) {
        QLineEdit* box = amountEdits[k];
        const std::optional<Money> amount = amountOf(box);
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
    rows_ = std::move(rows);
    accept();
}

void ContinuousAmountForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4201); }
