/*
 * Puts a category chooser and a classification list on the frame inherited from TableDialog and
 * turns the two choices into a report. The constructor builds the controls and registers the
 * classification's check; run repeats both checks, gathers the choices with the reference date,
 * and hands preview a function that reads the table and lays out the report.
 */
#include "wage/analysis/screens/allowanceRatioForm.h"

#include "company/companyState.h"
#include "platform/screens/codeCombo.h"
#include "platform/screens/fields.h"

#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

namespace wage::analysis {

AllowanceRatioForm::AllowanceRatioForm(const TableDates& dates, QWidget* parent) : TableDialog(dates, 4091, parent) {
    setupFrame(QStringLiteral("frmCSyoteatewariai"), QStringLiteral("諸手当割合表"), QStringLiteral("諸手当\u200B割合表(&Y)"));
    addCaption("Label2", QStringLiteral("社員区分："), 720, 1320, 1575, 255);
    placeCategoryList(2340, 1260, 3015);
    addCaption("Label3", QStringLiteral("分類："), 660, 1680, 1635, 255);
    QStringList words;
    for (Classification c : kClassifications) words << classificationWord(c);
    classificationList = addWordList("Combo1", words, 2340, 1620, 3015);
    QWidget* order[] = {runButton, categoryCombo, classificationList, cancelButton, helpButton};
    // Links each control to the one before it, so the array's order is the Tab order.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);

    validator->add(classificationList, [this] { return isClassificationChosen(); });
    finishSetup();
}

bool AllowanceRatioForm::isClassificationChosen() {
    return refuseIfEmpty(classificationList, QStringLiteral("分類を選択してください。"), QStringLiteral("分類の選択"));
}

void AllowanceRatioForm::run() {
    // The category is checked first; when it is refused, the classification is not checked.
    if (!checkAtRun(categoryCombo, isCategoryChosen()) || !checkAtRun(classificationList, isClassificationChosen()))
        return;
    const AllowanceRatioTerms terms{
        .categoryCode = categoryCombo->chosenCode(),
        .classification = classificationOf(classificationList->currentText()).value_or(Classification::Age),
        .referenceDate = dates().reference};
    preview([&]() -> std::optional<report::Report> {
        const AllowanceRatioTable table = allowanceRatio(company::connection(), terms);
        // An empty table yields nullopt, so no report is built from it.
        if (table.empty()) return std::nullopt;
        return allowanceRatioReport(table, heading());
    });
}

}  // namespace wage::analysis
