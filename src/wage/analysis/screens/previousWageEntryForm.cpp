/*
 * Edits one employee's previous monthly wage, overtime and bonuses, and shows the totals that
 * follow from them. load() puts the stored row into the boxes, and from then on the boxes are the
 * only holders of the amounts: amounts() parses them whenever totals are shown or the row is
 * stored. acceptAmount() checks a single box, both as its validator and in the sweep
 * storeAmounts() makes before writing. Boxes, names and totals are found by index, so the amount
 * and total enumerations tie the layout, the checks and the stored row together.
 */
#include "wage/analysis/screens/previousWageEntryForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace wage::analysis {

namespace {

const QString kHeadStyle = QStringLiteral("color: #FFFF00; background-color: #0000FF;");
const QString kTotalStyle = QStringLiteral("color: #C000C0;");
const QString kUnusedStyle = QStringLiteral("color: #FFFFFF;");
// Rows lie 300 twips apart and are 270 high, which leaves 30 between them: the third basic item, i
// = 2, sits at 780 + 600 = 1380.
constexpr int kRow = 300;
constexpr int kHeight = 270;

// The text an amount box shows: plain digits, a stored fraction as it is.
QString amountText(Money m) { return m.toVariant().toString(); }

}  // namespace

PreviousWageEntryForm::PreviousWageEntryForm(const QString& employeeCode, QWidget* parent)
    : QDialog(parent), employeeCode_(employeeCode) {
    setupUi();
    // Each box gets a check that carries its own index, captured by value, so that a refusal can
    // name the right item.
    for (int i = 0; i < PreviousWageAmountCount; ++i)
        validator_->add(amountEdits[std::size_t(i)], [this, i] { return acceptAmount(i); });
    validator_->onClick(updateButton, [this] { storeAmounts(); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &PreviousWageEntryForm::showHelp);
    frame::install(this);
    load();
}

void PreviousWageEntryForm::setupUi() {
    setObjectName(QStringLiteral("frmCJDounyuugi"));
    setWindowTitle(QStringLiteral("従前1ヶ月賃金の入力"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(9315), twips(4395));
    // Created here, ahead of the widgets, because the constructor registers the boxes and the
    // update button with it as soon as setupUi() returns.
    validator_ = new fields::Validator(this);

    auto label = [this](const QString& name, const QString& text, int left, int top, int width) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(twips(left), twips(top), twips(width), twips(kHeight));
        return l;
    };
    auto head = [&](const QString& name, const QString& text, int left, int top, int width) {
        QLabel* l = label(name, text, left, top, width);
        l->setAlignment(Qt::AlignCenter);
        l->setStyleSheet(kHeadStyle);
        return l;
    };
    // Files the label under its Total value, the index by which showTotals() finds it again. A
    // Total without a label here would leave showTotals() with a null pointer, as it writes to all
    // TotalCount entries.
    auto total = [&](Total t, const char* name, int left, int top, int width = 1260) {
        QLabel* l = label(QString::fromLatin1(name), QStringLiteral("0"), left, top, width);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setStyleSheet(kTotalStyle);
        totalLabels[t] = l;
    };
    auto amountBox = [&](int amount, const QString& name, int left, int top, int width = 1260) {
        auto* box = new QLineEdit(this);
        box->setObjectName(name);
        box->setGeometry(twips(left), twips(top), twips(width), twips(kHeight));
        box->setAlignment(Qt::AlignRight);
        fields::digitsOnly(box, 9);
        fields::selectAllOnFocus(box);
        amountEdits[std::size_t(amount)] = box;
    };

    label(QStringLiteral("Label1"), QStringLiteral("社員Code"), 120, 120, 840);
    codeLabel = label(QStringLiteral("lblCode"), {}, 1020, 120, 900);
    label(QStringLiteral("Label3"), QStringLiteral("氏名"), 2040, 120, 480);
    nameLabel = label(QStringLiteral("lblShimei"), {}, 2580, 120, 2700);
    for (QLabel* l : {codeLabel, nameLabel}) l->setStyleSheet(QStringLiteral("color: #FF8000;"));

    // Basic pay, left.
    head(QStringLiteral("Label5(0)"), QStringLiteral("基　本　給"), 120, 480, 1080);
    head(QStringLiteral("Label6(0)"), QStringLiteral("金　　　　額"), 1200, 480, 1260);
    for (int i = 0; i < kBasicItemCount; ++i) {
        const int top = 780 + kRow * i;
        // Names and amounts share one numbering: the basic items come first, and allowance j
        // follows at kBasicItemCount + j. itemName() depends on this when it looks up a name by
        // the number of an amount.
        itemNameLabels[std::size_t(i)] = label(QStringLiteral("lblKihonmei(%1)").arg(i), {}, 120, top, 1080);
        amountBox(FirstBasicAmount + i, QStringLiteral("Text1(%1)").arg(i), 1200, top);
    }
    // The total's row is a fixed 5, giving 780 + 1500 = 2280, and does not follow kBasicItemCount.
    // The allowance total likewise stands at row 10, or 3780. More items would need these moved by
    // hand.
    label(QStringLiteral("Label7"), QStringLiteral("基本給計"), 120, 780 + kRow * 5, 1080);
    total(BasicTotal, "lblKihonTotal", 1200, 780 + kRow * 5);

    // Allowances, middle.
    head(QStringLiteral("Label5(1)"), QStringLiteral("手　　　　当"), 2520, 480, 1140);
    head(QStringLiteral("Label6(1)"), QStringLiteral("金　　　　額"), 3660, 480, 1260);
    for (int j = 0; j < kAllowanceItemCount; ++j) {
        const int top = 780 + kRow * j;
        itemNameLabels[std::size_t(kBasicItemCount + j)] = label(QStringLiteral("lblTeatemei(%1)").arg(j), {}, 2520, top, 1140);
        amountBox(FirstAllowanceAmount + j, QStringLiteral("Text2(%1)").arg(j), 3660, top);
    }
    label(QStringLiteral("Label8"), QStringLiteral("手　当　計"), 2520, 780 + kRow * 10, 1140);
    total(AllowanceTotal, "lblTeateTotal", 3660, 780 + kRow * 10);

    // The scheduled wage, the overtime and the monthly total; the bonuses; the yearly incomes.
    head(QStringLiteral("Label5(2)"), QStringLiteral("所定内賃金"), 5040, 480, 1200);
    total(ScheduledTotal, "lblSyoteinai", 6240, 480, 1560);
    head(QStringLiteral("Label6(3)"), QStringLiteral("時間外手当"), 5040, 780, 1200);
    amountBox(OvertimeAmount, QStringLiteral("Text3"), 6240, 780, 1560);
    head(QStringLiteral("Label6(2)"), QStringLiteral("賃　金　計"), 5040, 1080, 1200);
    total(MonthlyTotal, "lblTotal", 6240, 1080, 1560);
    head(QStringLiteral("Label6(4)"), QStringLiteral("賞        与"), 5040, 1440, 2760);
    const QString rounds[] = {QStringLiteral("１回目"), QStringLiteral("２回目"), QStringLiteral("３回目")};
    for (int k = 0; k < 3; ++k) {
        label(QStringLiteral("Label2(%1)").arg(k), rounds[k], 5040, 1740 + kRow * k, 1200);
        amountBox(FirstBonusAmount + k, QStringLiteral("Text7(%1)").arg(k), 6240, 1740 + kRow * k, 1560);
    }
    label(QStringLiteral("Label4"), QStringLiteral("賞与計"), 5040, 2640, 1200);
    total(BonusTotal, "lblSyouyoTotal", 6240, 2640, 1560);
    head(QStringLiteral("Label6(5)"), QStringLiteral("年　　　　収"), 5040, 3000, 2760);
    label(QStringLiteral("Label10"), QStringLiteral("残業含まない"), 5040, 3300, 1200);
    total(YearlyWithoutOvertime, "lblNensyuuZannashi", 6240, 3300, 1560);
    label(QStringLiteral("Label11"), QStringLiteral("残業含む"), 5040, 3600, 1200);
    total(Yearly, "lblNensyuu", 6240, 3600, 1560);

    helpButton = menus::makeHelpButton(this, 8220, 2160, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command1"));
    updateButton = new QPushButton(QStringLiteral("更新(&U)"), this);
    updateButton->setObjectName(QStringLiteral("Command2"));
    updateButton->setGeometry(twips(7920), twips(2940), twips(1275), twips(435));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command3"));
    cancelButton->setGeometry(twips(7920), twips(3480), twips(1275), twips(435));
    for (QPushButton* b : {updateButton, cancelButton}) b->setAutoDefault(false);
    fields::Validator::noValidation(cancelButton);
    fields::enterMovesOn(this);

    // Focus: the monthly amounts, the overtime, the buttons, then the bonuses and round again.
    QList<QWidget*> order;
    // Runs up to and including OvertimeAmount, which takes in the basic items and allowances
    // numbered before it. The bonuses are left for the second loop, after the buttons. Each
    // setTabOrder() call links just two neighbours, so the pairs must be set in sequence.
    for (int i = 0; i <= OvertimeAmount; ++i) order << amountEdits[std::size_t(i)];
    order << helpButton << updateButton << cancelButton;
    for (int k = 0; k < 3; ++k) order << amountEdits[std::size_t(FirstBonusAmount + k)];
    for (int i = 1; i < order.size(); ++i) setTabOrder(order[i - 1], order[i]);
    amountEdits[FirstBasicAmount]->setFocus();
}

void PreviousWageEntryForm::load() {
    PreviousWageEntry entry;
    // After a failed read the boxes are still empty. Updating must be barred, since acceptAmount()
    // would turn each empty box into 0 and the stored row could be overwritten with zeros.
    if (!ui::attempt([&] { entry = readPreviousWage(company::connection(), employeeCode_); })) {
        updateButton->setEnabled(false);
        return;
    }
    codeLabel->setText(entry.employeeCode);
    nameLabel->setText(entry.employeeName);
    for (int i = 0; i < PreviousWageAmountCount; ++i) amountEdits[std::size_t(i)]->setText(amountText(entry.amounts[std::size_t(i)]));
    for (int i = 0; i < kNamedItemCount; ++i) {
        QLabel* l = itemNameLabels[std::size_t(i)];
        l->setText(entry.itemNames[std::size_t(i)]);
        // An unused item is recognised by its name alone. Only the colour of the label changes:
        // its text stays for itemName() to read, and its amount box remains open to input.
        if (entry.itemNames[std::size_t(i)] == unusedItemName()) l->setStyleSheet(kUnusedStyle);
    }
    showTotals();
}

// Gives the name a refusal message uses. Named items take the text on screen, so load() must have
// filled the labels; the bonuses count from FirstBonusAmount, so FirstBonusAmount + 1 gives 賞与２.
// An index past the third bonus would run off the array.
QString PreviousWageEntryForm::itemName(int amount) const {
    if (amount < kNamedItemCount) return itemNameLabels[std::size_t(amount)]->text();
    if (amount == OvertimeAmount) return QStringLiteral("時間外手当");
    const QString bonuses[] = {QStringLiteral("賞与１"), QStringLiteral("賞与２"), QStringLiteral("賞与３")};
    return bonuses[amount - FirstBonusAmount];
}

// An empty box is first filled with 0, so leaving it blank is accepted as zero unless
// amountRefusal() objects. A refusal shows its message and returns false with the totals as they
// were; an accepted amount refreshes them all.
bool PreviousWageEntryForm::acceptAmount(int amount) {
    QLineEdit* box = amountEdits[std::size_t(amount)];
    if (box->text().isEmpty()) box->setText(QStringLiteral("0"));
    if (const std::optional<QString> refusal = amountRefusal(box->text(), itemName(amount))) {
        ui::message(*refusal, amountRefusalTitle(), ui::Icon::Critical);
        return false;
    }
    showTotals();
    return true;
}

// Text that does not parse counts as zero here, without a message. That lets the totals be shown
// while other boxes are still unchecked; before storing, storeAmounts() puts each box through
// acceptAmount() first.
PreviousWageAmounts PreviousWageEntryForm::amounts() const {
    PreviousWageAmounts a{};
    for (int i = 0; i < PreviousWageAmountCount; ++i)
        a[std::size_t(i)] = Money::parse(amountEdits[std::size_t(i)]->text()).value_or(Money());
    return a;
}

void PreviousWageEntryForm::showTotals() {
    const PreviousWageTotals t = previousWageTotals(amounts());
    // Listed in the order of the Total enumeration, since the loop pairs values[i] with
    // totalLabels[i]. A new total needs its place in both.
    const Money values[TotalCount] = {t.basic, t.allowances, t.scheduled, t.monthly, t.bonuses, t.yearlyWithoutOvertime, t.yearly};
    for (int i = 0; i < TotalCount; ++i) totalLabels[std::size_t(i)]->setText(values[i].format());
}

void PreviousWageEntryForm::storeAmounts() {
    // A box left for the help button was not checked: every amount is checked before the row
    // is written, so no refused or empty amount is stored.
    for (int i = 0; i < PreviousWageAmountCount; ++i) {
        // Stops at the first refused box and puts the focus there, so the user sees one message at
        // a time and nothing has been written yet.
        if (!acceptAmount(i)) {
            amountEdits[std::size_t(i)]->setFocus();
            return;
        }
    }
    ui::BusyCursor busy(this);
    // Taken once, so the amounts behind the question are the very ones stored.
    const PreviousWageAmounts a = amounts();
    // A yearly total of zero, as when the boxes all hold 0, changes the question to say that 0円
    // will be registered.
    const QString lead = previousWageTotals(a).yearly == Money() ? QStringLiteral("従前賃金を0円で登録します。")
                                                                 : QStringLiteral("従前賃金を登録します。");
    // Declining, or a store that fails on the next line, leaves the dialog open with the typed
    // amounts in place. Only a completed store reaches accept(), so an accepted result tells the
    // caller that the row was written.
    if (!ui::ask(lead + QStringLiteral("\nよろしいですか。"), QStringLiteral("登録の確認"))) return;
    if (!ui::attempt([&] { storePreviousWage(company::connection(), employeeCode_, a); }, &busy)) return;
    accept();
}

void PreviousWageEntryForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4004); }

}  // namespace wage::analysis
