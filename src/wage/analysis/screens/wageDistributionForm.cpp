/*
 * Collects the terms of a wage distribution table and shows the table as a report. The choices
 * live in the controls alone: three radio buttons, the category list of the base and two word
 * lists. run reads them once into a DistributionTerms, after all three list checks have passed,
 * and the base's preview then builds the report from it. The words in the lists come from
 * classificationWord, and classificationOf turns the chosen ones back into values.
 */
#include "wage/analysis/screens/wageDistributionForm.h"

#include "company/companyState.h"
#include "platform/screens/codeCombo.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/ui.h"

#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using frame::twips;

namespace wage::analysis {

// The order matters: setupUi creates the lists that the two checks are attached to, and
// finishSetup comes last because it works on the finished set of controls.
WageDistributionForm::WageDistributionForm(const TableDates& dates, QWidget* parent)
    : TableDialog(dates, 4001, parent) {
    setupUi();
    validator->add(columnList, [this] { return isColumnChosen(); });
    validator->add(rowList, [this] { return isRowChosen(); });
    finishSetup();
}

void WageDistributionForm::setupUi() {
    // The caption holds U+200B, a zero-width space, which permits a line break there without a
    // visible gap.
    setupFrame(QStringLiteral("frmCChinginbunpu"), QStringLiteral("賃金分布表"), QStringLiteral("賃金\u200B分布表(&X)"));

    addCaption("Label2", QStringLiteral("賃金区分："), 900, 1320, 1335, 255);
    wageKindFrame = new QFrame(this);
    wageKindFrame->setObjectName(QStringLiteral("Frame1"));
    wageKindFrame->setFrameShape(QFrame::StyledPanel);
    wageKindFrame->setGeometry(twips(2340), twips(1140), twips(3735), twips(435));
    const struct {
        WageKind kind;
        int left, width;
    } buttons[] = {{WageKind::BasicPay, 120, 1020}, {WageKind::ScheduledPay, 1200, 1440}, {WageKind::AnnualIncome, 2760, 840}};
    // The kind's number is both the index in wageKindButtons and the number in the object name, so
    // the kinds must stay within 0 to 2. Sharing one parent makes the radio buttons exclude each
    // other; none is checked here.
    for (const auto& b : buttons) {
        auto* option = new QRadioButton(wageKindCaption(b.kind), wageKindFrame);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(int(b.kind)));
        option->setGeometry(twips(b.left), twips(60), twips(b.width), twips(315));
        wageKindButtons[size_t(b.kind)] = option;
    }

    addCaption("Label3", QStringLiteral("社員区分："), 900, 1680, 1335, 255);
    placeCategoryList(2340, 1620, 3735);
    addCaption("Label4", QStringLiteral("列分類："), 900, 2280, 1335, 255);
    // The columns offer just the two classifications that are grouped in bands of years, while the
    // rows offer every one.
    columnList = addWordList("Combo1(0)", {classificationWord(Classification::Age), classificationWord(Classification::Service)},
                             2340, 2220, 3735);
    addCaption("Label5", QStringLiteral("行分類："), 900, 2640, 1335, 255);
    QStringList words;
    for (Classification c : kClassifications) words << classificationWord(c);
    rowList = addWordList("Combo1(1)", words, 2340, 2580, 3735);

    QWidget* order[] = {runButton, wageKindButtons[0], wageKindButtons[1], wageKindButtons[2], cancelButton,
                        helpButton, categoryCombo, columnList, rowList};
    // setTabOrder links one pair at a time, so the pairs are set from front to back to form one
    // chain.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
}

WageKind WageDistributionForm::wageKind() const {
    if (wageKindButtons[size_t(WageKind::BasicPay)]->isChecked()) return WageKind::BasicPay;
    if (wageKindButtons[size_t(WageKind::ScheduledPay)]->isChecked()) return WageKind::ScheduledPay;
    return WageKind::AnnualIncome;
}

bool WageDistributionForm::isColumnChosen() {
    return refuseIfEmpty(columnList, QStringLiteral("列分類を選択してください。"), QStringLiteral("列分類の選択"));
}

// The row must also differ from the column: 年齢 in both lists is refused. The column's own check
// does not compare the two, so a column changed afterwards to equal the row is caught when run
// calls this check again.
bool WageDistributionForm::isRowChosen() {
    if (!refuseIfEmpty(rowList, QStringLiteral("行分類を選択してください。"), QStringLiteral("行分類の選択"))) return false;
    if (rowList->currentText() != columnList->currentText()) return true;
    ui::critical(QStringLiteral("列分類と同じものは選択できません。"), QStringLiteral("行分類の選択"));
    return false;
}

void WageDistributionForm::run() {
    // The || stops at the first refusal, so the user gets one message and the focus stays on that
    // list.
    if (!checkAtRun(categoryCombo, isCategoryChosen()) || !checkAtRun(columnList, isColumnChosen()) ||
        !checkAtRun(rowList, isRowChosen()))
        return;
    const DistributionTerms terms{.categoryCode = categoryCombo->chosenCode(),
                                  .wageKind = wageKind(),
                                  .columns = classificationOf(columnList->currentText()).value_or(Classification::Age),
                                  .rows = classificationOf(rowList->currentText()).value_or(Classification::Service),
                                  .referenceDate = dates().reference};
    // The query runs inside preview, under its busy cursor and error handling. An empty table
    // becomes nullopt, which preview reports as no matching data.
    preview([&]() -> std::optional<report::Report> {
        const DistributionTable table = wageDistribution(company::connection(), terms);
        if (table.empty()) return std::nullopt;
        return wageDistributionReport(table, heading());
    });
}

}  // namespace wage::analysis
