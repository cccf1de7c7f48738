/*
 * Opens the application's forms one at a time, each in a named state, on the data of the open
 * company. allViews() returns the list: a class name, a view name and a function that builds the
 * form when called. The helpers behind those functions prepare data, build the form, bring it into
 * its state and pass it through shown(); where the company has nothing to open a form on,
 * refusedAt() gives null instead, so a caller must expect an empty pointer. They share the
 * company's database and wage::work(), which therefore have to be set before a form that reads
 * them is built. formClassesIn() works apart from this: it reads source text and lists the form
 * classes by the same bare names the views carry.
 */
#include "formViews.h"

#include "company/screens/backupForm.h"
#include "company/screens/compactionForm.h"
#include "company/screens/companyInfoForm.h"
#include "company/screens/companySelectionForm.h"
#include "company/companyState.h"
#include "company/screens/deleteCompanyForm.h"
#include "company/snapshot.h"
#include "company/screens/newCompanyForm.h"
#include "masters/screens/categoryMasterForm.h"
#include "masters/screens/freeMasterForm.h"
#include "masters/screens/masterEditorForm.h"
#include "masters/screens/masterMenuForm.h"
#include "personnel/screens/employeeRecordForm.h"
#include "personnel/screens/familyForm.h"
#include "personnel/screens/inputItemSettingsForm.h"
#include "personnel/screens/personnelMenu.h"
#include "personnel/screens/personnelRecordsMenu.h"
#include "personnel/screens/personnelSearchForm.h"
#include "personnel/personnelMode.h"
#include "personnel/screens/qualificationsForm.h"
#include "personnel/screens/retireeSearchForm.h"
#include "personnel/screens/retirementForm.h"
#include "personnel/screens/retirementMenu.h"
#include "personnel/screens/transferHistoryForm.h"
#include "platform/screens/codeCombo.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "shell/screens/aboutForm.h"
#include "shell/screens/mainMenuForm.h"
#include "shell/screens/mainWindow.h"
#include "shell/screens/splashForm.h"
#include "wage/analysis/screens/analysisMenu.h"
#include "wage/analysis/screens/diagnosisMenu.h"
#include "wage/analysis/screens/chartWindow.h"
#include "wage/analysis/screens/diagnosisQuestionnaireForm.h"
#include "wage/analysis/screens/allowanceRatioForm.h"
#include "wage/analysis/screens/previousWageDeletionForm.h"
#include "wage/analysis/screens/previousWageEntryForm.h"
#include "wage/analysis/screens/previousWageItemNamesForm.h"
#include "wage/analysis/screens/previousWageMenu.h"
#include "wage/analysis/screens/statisticRegistrationForm.h"
#include "wage/analysis/screens/statisticTitleForm.h"
#include "wage/analysis/screens/statisticsMenu.h"
#include "wage/analysis/screens/wageDistributionForm.h"
#include "wage/design/screens/ageServiceTableForm.h"
#include "wage/design/screens/allowanceChoiceForm.h"
#include "wage/design/screens/allowanceSettingsForm.h"
#include "wage/design/screens/allowanceTableForm.h"
#include "wage/design/screens/designChangeMenu.h"
#include "wage/design/designItems.h"
#include "wage/design/gradeDesign.h"
#include "wage/design/screens/gradeTableEditor.h"
#include "wage/design/screens/gradeTableSelector.h"
#include "wage/design/screens/payTableUsersForm.h"
#include "wage/intake/screens/perPersonEmployeeSearchForm.h"
#include "wage/intake/screens/previousWageEmployeeSearchForm.h"
#include "wage/intake/screens/referenceDateIntakeForm.h"
#include "wage/intake/screens/wageMenu.h"
#include "wage/intake/wageState.h"
#include "wage/person/screens/groupKeyForm.h"
#include "wage/person/screens/groupSelectionForm.h"
#include "wage/person/screens/payPatternSelectionForm.h"
#include "wage/person/screens/perPersonMenuForm.h"
#include "wage/person/screens/perPersonWageForm.h"
#include "wage/person/screens/personSelectionForm.h"
#include "wage/person/screens/continuousAmountForm.h"
#include "wage/person/screens/continuousCategoryForm.h"
#include "wage/person/screens/continuousInputSelectionForm.h"
#include "wage/person/screens/recalculationForm.h"
#include "wage/person/selectionChoice.h"
#include "wage/person/statementOptions.h"
#include "wage/person/screens/wageStatementOptionsForm.h"
#include "wage/tables/screens/gradeTableForm.h"
#include "wage/tables/screens/wageTableCatalogueForm.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

namespace formviews {
namespace {

using personnel::PersonnelMode;
using wage::GradeTableType;
using wage::WorkMode;
using wage::person::SelectionGoal;
using wage::design::AllowanceKind;

// The one date for all wage views. The snapshot, the work state and the forms are all given this
// value, so what one helper takes in is what the next form looks up.
const QDate kReferenceDate(2024, 4, 1);  // the sample company's designs and decisions
const wage::intake::SearchDates kSearchDates{kReferenceDate, kReferenceDate, kReferenceDate};

// Shows the form as the program does, active, with its pending events handled.
template <class Form>
std::unique_ptr<QWidget> shown(std::unique_ptr<Form> form) {
    // Goes from form to bare widget: the returned pointer owns it as a QWidget, whose virtual
    // destructor still destroys the whole form. Events posted while the form was built and shown
    // are handled before the caller gets it, so the caller sees it settled.
    form->show();
    QApplication::setActiveWindow(form.get());
    QApplication::processEvents();
    return form;
}

// For forms that need no arguments. An instance such as plain<BackupForm> has no parameters
// either, so it can stand in the view list as it is, without a lambda around it.
template <class Form>
std::unique_ptr<QWidget> plain() {
    return shown(std::make_unique<Form>());
}

// Where the company holds nothing to open a form on, the program does not open it: the step
// that would (a search, a selection, the catalogue) says so when the user goes on. The view
// shows that step, goes on, and is null.
template <class Step>
std::unique_ptr<QWidget> refusedAt(std::unique_ptr<Step> step, const std::function<void(Step&)>& goOn) {
    // Taken before the move below, which empties the pointer but leaves the object where it is;
    // goOn needs the step by its own type, and shown() returns a plain QWidget.
    Step& s = *step;
    // Keeps the step alive while goOn works on it. It is destroyed on return, so nothing of the
    // step reaches the caller, only the null.
    const std::unique_ptr<QWidget> shownStep = shown(std::move(step));
    goOn(s);
    return nullptr;
}

// The first employee of the open company (or the first in service), as the record form shows
// him to its sub-forms; nobody when there is none.
personnel::ShownEmployee firstEmployee(bool inService = false) {
    // Codes are stored as text, so the cast is what puts 9 before 10. A null retirement flag
    // counts as 0, that is, as in service. Without inService retired employees take part too, and
    // the first one may be retired.
    QSqlQuery q = sql::exec(company::connection(),
                            QStringLiteral("SELECT 社員Code, 氏名, 生年月日, 入社日 FROM 履歴書テーブル ") +
                                (inService ? QStringLiteral("WHERE COALESCE(退職フラグ, 0) = 0 ") : QString()) +
                                QStringLiteral("ORDER BY CAST(社員Code AS INTEGER) LIMIT 1"));
    // The empty result has an empty code, which is what storePreviousWage() and retirement() test
    // for.
    if (!q.next()) return {};
    return {q.value(0).toString(), q.value(1).toString(), dates::fromStored(q.value(2)), dates::fromStored(q.value(3))};
}

// The reference date of the sample company's wage work, in the mode.
void wageWork(WorkMode mode) {
    // This state is shared by the whole program and outlives the view that set it. A view that
    // depends on the mode has to call this itself before building its form, or it runs with
    // whatever an earlier view left behind.
    wage::work().mode = mode;
    wage::work().referenceDate = wage::work().ageDate = wage::work().serviceDate = wage::work().familyAgeDate = kReferenceDate;
}

// The employees taken in at the reference date, as the intake leaves them.
void takeIn() {
    // Uses the same date for the reference day and for age, service and family age. The per-person
    // screen, the charts and the pay-table users call this before they build their form, because
    // those views show people taken in.
    company::snapshot::build(company::connection(), {.referenceDate = kReferenceDate, .ageDate = kReferenceDate,
                                                     .serviceDate = kReferenceDate, .familyAgeDate = kReferenceDate});
}

// The per-person screen on the first employee of the data taken in at the reference date; with
// nobody taken in, the person selection has nobody to go on with.
std::unique_ptr<QWidget> perPersonWage() {
    // The order matters: the mode and dates first, then the snapshot, and only then the query,
    // which reads the employees the snapshot has just produced.
    wageWork(WorkMode::PerPerson);
    takeIn();
    // Picks from the people taken in and not from the employee records, so someone without a place
    // in the snapshot is not chosen. The cast again orders the codes as numbers.
    QSqlQuery q = sql::exec(company::connection(), QStringLiteral("SELECT 社員Code FROM IdoChuusyutsuMax2 ORDER BY CAST(社員Code AS INTEGER) LIMIT 1"));
    if (!q.next())
        return refusedAt<PersonSelectionForm>(
            std::make_unique<PersonSelectionForm>(wage::person::GroupChoice{}, kReferenceDate),
            [](PersonSelectionForm& f) { f.nextButton->click(); });
    return shown(std::make_unique<PerPersonWageForm>(q.value(0).toString(), kReferenceDate));
}

// A previous wage of the first employee in service, with the largest amounts in every box; the
// employee's code. Nothing is stored when nobody is in service (empty code).
QString storePreviousWage() {
    // Only someone in service qualifies. The empty code returned otherwise is the sign
    // previousWageEntry() uses to show the refusal instead of the entry form.
    const QString code = firstEmployee(true).code;
    if (code.isEmpty()) return code;
    wage::analysis::PreviousWageAmounts amounts{};
    // Counts down from 99,999,999 by one yen a box: box 0 gets 99,999,999, box 1 gets 99,999,998.
    // The amounts stay at full width, and as no two are equal a value shown in the wrong box can
    // be noticed.
    for (int i = 0; i < wage::analysis::PreviousWageAmountCount; ++i) amounts[size_t(i)] = Money::yen(99'999'999 - i);
    wage::analysis::storePreviousWage(company::connection(), code, amounts);
    return code;
}

// The diagnosis questionnaire of the reference date, on one of its pages.
std::unique_ptr<QWidget> questionnaire(int page) {
    auto form = std::make_unique<wage::analysis::DiagnosisQuestionnaireForm>(kReferenceDate, QStringLiteral("サンプル会社"));
    // The page is turned before the form is shown, so the first page is not displayed on the way
    // to another.
    form->showPage(page);
    return shown(std::move(form));
}

// A record form browsing its rows, or editing the current one.
std::unique_ptr<QWidget> recordForm(std::unique_ptr<RecordFormBase> form, bool editing) {
    // Enters editing through the form's own button, so the same handler runs as for a user.
    // QAbstractButton::click() does nothing on a disabled button; the form would then be shown
    // browsing.
    if (editing) form->editButton->click();
    return shown(std::move(form));
}

// A sub-form of the record form on the first employee.
template <class Form>
std::unique_ptr<QWidget> subForm(bool editing) {
    // When the company has no employees the form is still built, on an empty ShownEmployee; there
    // is no refusal step here as there is for retirement().
    return recordForm(std::make_unique<Form>(firstEmployee()), editing);
}

// The intake in its first view, or after one of its two buttons.
std::unique_ptr<QWidget> intake(WorkMode mode, QToolButton* ReferenceDateIntakeForm::*button) {
    // The mode and dates are set before the form is constructed. The button is passed as a pointer
    // to a member, so one function serves both buttons, and null means that neither is pressed.
    wageWork(mode);
    auto form = std::make_unique<ReferenceDateIntakeForm>();
    auto shownForm = shown(std::move(form));
    // shown() has given the form back as a QWidget, so it is cast to its real type, which is
    // certain because it was made just above. The click comes after showing, so the form reacts as
    // an open window.
    if (button) (static_cast<ReferenceDateIntakeForm*>(shownForm.get())->*button)->click();
    return shownForm;
}

// The grade-table editor on the first basic-pay item of the type.
std::unique_ptr<QWidget> gradeTableEditor(GradeTableType type) {
    // Only items in use whose table kind belongs to this grade type are considered. If there are
    // none, an empty item with no code or name goes to the editor, which is opened all the same;
    // gradeTable() below refuses instead.
    const auto items = wage::design::itemsInUse(company::connection(), {wage::design::tableKindOf(type)});
    const wage::design::PayItem item = items.isEmpty() ? wage::design::PayItem{} : items.first();
    return shown(std::make_unique<wage::design::GradeTableEditor>(wage::PayTableChoice{item.code, item.name, type},
                                                                    kReferenceDate, WorkMode::AddChange));
}

// The grade-table form on the sample company's item of the type, at its design date; without
// such an item the catalogue, which opens the form, has none to show or send.
std::unique_ptr<QWidget> gradeTable(GradeTableType type, wage::tables::GradeOutput output) {
    using wage::tables::WageTableCatalogueForm;
    // The item decides between two outcomes: with one, the grade-table form opens directly;
    // without one, the catalogue is shown and its export or print button pressed, whichever fits
    // the output. The two casts there give both branches of the conditional one common type.
    const auto items = wage::design::itemsInUse(company::connection(), {wage::design::tableKindOf(type)});
    if (items.isEmpty())
        return refusedAt<WageTableCatalogueForm>(
            std::make_unique<WageTableCatalogueForm>(wage::tables::CatalogueMode::Full),
            [output](WageTableCatalogueForm& f) {
                (output == wage::tables::GradeOutput::Export ? static_cast<QAbstractButton*>(f.exportButton)
                                                             : static_cast<QAbstractButton*>(f.printButton))
                    ->click();
            });
    // Refers into the local list, which lives until the function returns; the form's reference is
    // filled from it before that.
    const wage::design::PayItem& item = items.first();
    return shown(std::make_unique<wage::tables::GradeTableForm>(
        wage::tables::GradeTableRef{item.code, item.name, type, kReferenceDate}, output));
}

// The catalogue in its mode, on the side, with the first item chosen and its dates listed.
std::unique_ptr<QWidget> catalogue(wage::tables::CatalogueMode mode, bool allowances) {
    // The steps build on each other: the side is switched first, then an item of that side is
    // chosen, and only then is the date list looked at, since its dates are those of the chosen
    // item.
    auto form = std::make_unique<wage::tables::WageTableCatalogueForm>(mode);
    if (allowances) form->allowanceOption->click();
    // Each side has its own list. Taking the wrong one would choose an item on the side that is
    // not switched on.
    QListWidget* items = allowances ? form->allowanceList : form->basicPayList;
    // An empty list is left without a choice; the catalogue is then shown with nothing selected
    // and not refused. The same holds for the dates below.
    if (items->count() > 0) items->setCurrentRow(0);
    if (form->dateList->count() > 0) form->dateList->setCurrentRow(0);
    return shown(std::move(form));
}

// Needs no item, as the user picks one on this form, so it opens even when the company has no
// table of the type.
std::unique_ptr<QWidget> gradeTableSelector(GradeTableType type) {
    return shown(std::make_unique<wage::design::GradeTableSelector>(type, kReferenceDate, WorkMode::AddChange));
}

// A search form of the personnel menus in the mode, with its list of everyone found.
template <class Form>
std::unique_ptr<QWidget> personnelSearch(PersonnelMode mode, bool searched) {
    // The search runs before the form is shown, so a found view appears with its list already
    // filled. Without it the form stands as it opens, with the search conditions still to be
    // entered.
    auto form = std::make_unique<Form>(mode);
    if (searched) form->search();
    return shown(std::move(form));
}

// The retirement of the first employee in service; with nobody in service, the search that
// opens it finds nobody.
std::unique_ptr<QWidget> retirement() {
    // The code alone is passed on, and the retirement form works from that. The refusal runs the
    // search in Retire mode, the way to this form from the menus.
    const QString code = firstEmployee(true).code;
    if (code.isEmpty())
        return refusedAt<PersonnelSearchForm>(std::make_unique<PersonnelSearchForm>(PersonnelMode::Retire),
                                              [](PersonnelSearchForm& f) { f.search(); });
    return shown(std::make_unique<RetirementForm>(code));
}

// The work state is set ahead of the constructor so that the form is built in AddChange mode;
// pressing the edit button is the only difference between the two views.
std::unique_ptr<QWidget> allowanceSettings(bool editing) {
    wageWork(WorkMode::AddChange);
    auto form = std::make_unique<wage::design::AllowanceSettingsForm>();
    if (editing) form->editButton->click();
    return shown(std::move(form));
}

// The mode goes in as an argument here, so the shared work state is neither read nor changed by
// this helper.
std::unique_ptr<QWidget> allowanceChoice(WorkMode mode) {
    return shown(std::make_unique<wage::design::AllowanceChoiceForm>(kReferenceDate, mode));
}

// The design screen of the kind on the first allowance in use of that kind.
std::unique_ptr<QWidget> allowanceTable(AllowanceKind kind) {
    // Stays empty when no allowance of the kind is in use; the design screen is then opened on an
    // item without code or name.
    wage::design::PayItem allowance;
    QSqlQuery q = sql::exec(company::connection(),
                            QStringLiteral("SELECT Code, 手当名称, 表種区分 FROM C手当設定テーブル WHERE 表利用の有無 <> 0 "
                                           "ORDER BY CAST(Code AS INTEGER)"));
    while (q.next()) {
        using wage::design::PaySide;
        // The stored text of 表種区分 is turned into a table kind and then into an allowance kind
        // before it is compared, so the choice cannot be made in the SQL. The rows come in numeric
        // order of their Code and the first match ends the loop.
        if (wage::design::allowanceKindOf(wage::design::tableKindOf(PaySide::Allowance, q.value(2).toString())) != kind)
            continue;
        allowance = {q.value(0).toString(), q.value(1).toString()};
        break;
    }
    return shown(std::make_unique<wage::design::AllowanceTableForm>(kind, allowance, kReferenceDate));
}

// The title editor browsing its titles, or editing the current one.
std::unique_ptr<QWidget> statisticTitles(bool editing) {
    // Editing is entered before the form is shown, through the button, so the form's own handler
    // picks the title to edit.
    auto form = std::make_unique<wage::analysis::StatisticTitleForm>();
    if (editing) form->editButton->click();
    return shown(std::move(form));
}

// The registration showing the rows of its first statistic, where there is one.
std::unique_ptr<QWidget> statisticRegistration() {
    auto form = std::make_unique<wage::analysis::StatisticRegistrationForm>();
    // Without any statistic the registration is shown as it opens. Otherwise the index has to be
    // set before chooseStatistic() is called, as that call brings up the rows of the statistic
    // then current.
    if (form->statisticCombo->count() > 0) {
        form->statisticCombo->setCurrentIndex(0);
        form->chooseStatistic();
    }
    return shown(std::move(form));
}

// A chart window on the data taken in at the reference date: choosing, with the items of the
// divisions offered, or drawn for the first category, statistic and the divisions. A company
// without a category stays choosing.
enum class ChartStep { Choosing, ItemsOffered, Drawn };
std::unique_ptr<QWidget> chartWindow(wage::analysis::charts::ChartKind kind, ChartStep step) {
    // Both the work state and the snapshot must be ready before the window is constructed, because
    // it opens on the people taken in at this date.
    wageWork(WorkMode::Diagnosis);
    takeIn();
    auto form = std::make_unique<wage::analysis::charts::ChartWindow>(kind, wage::analysis::charts::ChartContext{kReferenceDate, kReferenceDate});
    auto shownForm = shown(std::move(form));
    auto* w = static_cast<wage::analysis::charts::ChartWindow*>(shownForm.get());
    // Lowers the step and does not refuse: a request for Drawn on a company without categories
    // becomes Choosing, so both blocks below are skipped and draw() is not called with nothing
    // chosen. The window is returned as it opened.
    if (w->categoryCombo->count() == 0) step = ChartStep::Choosing;
    if (step != ChartStep::Choosing) {
        w->categoryCombo->setCurrentIndex(0);
        // Not every kind of chart has this box or the classification box, so each pointer is
        // tested before use.
        if (w->statisticCombo) w->statisticCombo->setCurrentIndex(0);
        if (w->classificationCombo) {
            // Position 3 is the divisions' place in the classification list; if the order of that
            // list changes, this index has to follow.
            w->classificationCombo->setCurrentIndex(3);
            // Setting the index in code does not move the focus, so the step that follows when a
            // user leaves the box is called directly. It offers the items, and it must come before
            // draw().
            w->leaveClassification();
        }
    }
    if (step == ChartStep::Drawn) w->draw();
    // Lets the changes made since shown() take effect, the drawing included, before the window is
    // handed over.
    QApplication::processEvents();
    return shownForm;
}

// The users of the pay tables as the window opens: the allowances' tab, no item chosen.
std::unique_ptr<QWidget> payTableUsersOpened() {
    // Differs from payTableUsers() in touching nothing after construction, so it keeps the state
    // the window itself opens in. The snapshot comes first here too, since the users are people
    // taken in.
    takeIn();
    return shown(std::make_unique<wage::design::PayTableUsersForm>(kReferenceDate));
}

// The users of the pay tables on one tab, the users of its first item that has some listed.
std::unique_ptr<QWidget> payTableUsers(wage::design::PaySide side) {
    takeIn();
    auto form = std::make_unique<wage::design::PayTableUsersForm>(kReferenceDate);
    // Basic pay is tab 0 and the allowances are tab 1. The same side is used for form->tab() and
    // showUsers(), so all three must agree.
    form->tabs->setCurrentIndex(side == wage::design::PaySide::BasicPay ? 0 : 1);
    auto& tab = form->tab(side);
    // Row r of the table shows entry r of the usage list, so the index found in one serves for the
    // other. With users only at entry 2, entries 0 and 1 are passed over and row 2 is made
    // current. If no item has users, nothing is chosen and the tab is shown as it is.
    for (int r = 0; r < tab.usage.size(); ++r) {
        if (tab.usage[r].users.isEmpty()) continue;
        tab.items->setCurrentCell(r, 0);
        // Called directly after the cell is made current, because it lists the users of the item
        // then chosen on that side.
        form->showUsers(side);
        break;
    }
    return shown(std::move(form));
}

// The dialogs of the analysis tables at the reference date, their lists chosen as a run takes them.
std::unique_ptr<QWidget> wageDistribution() {
    // The three dates of the analysis are all the reference date. They are passed in, so the form
    // does not need wageWork() to have run.
    auto form = std::make_unique<wage::analysis::WageDistributionForm>(
        wage::analysis::TableDates{kReferenceDate, kReferenceDate, kReferenceDate});
    // The choices are made by position, not by text: a new entry or another order in one of these
    // lists changes what the view shows without an error here.
    form->wageKindButtons[1]->setChecked(true);
    form->categoryCombo->setCurrentIndex(0);
    form->columnList->setCurrentIndex(0);
    form->rowList->setCurrentIndex(8);
    return shown(std::move(form));
}

std::unique_ptr<QWidget> allowanceRatio() {
    auto form = std::make_unique<wage::analysis::AllowanceRatioForm>(
        wage::analysis::TableDates{kReferenceDate, kReferenceDate, kReferenceDate});
    form->categoryCombo->setCurrentIndex(0);
    // Chosen by position as well, so it depends on the order of the classification list.
    form->classificationList->setCurrentIndex(4);
    return shown(std::move(form));
}

// The previous-wage entry of the first employee in service; with nobody in service, the
// employee search that opens it finds nobody.
std::unique_ptr<QWidget> previousWageEntry() {
    // Storing comes first so that the entry form opens on a wage that exists, with an amount in
    // each box. The returned code tells at the same time whom to open it for.
    const QString code = storePreviousWage();
    if (code.isEmpty())
        return refusedAt<PreviousWageEmployeeSearchForm>(std::make_unique<PreviousWageEmployeeSearchForm>(true, kSearchDates),
                                                         [](PreviousWageEmployeeSearchForm& f) { f.listButton->click(); });
    return shown(std::make_unique<wage::analysis::PreviousWageEntryForm>(code));
}

// One form serves both kinds of statement; the kind is passed to it, while the work state is set
// beforehand.
std::unique_ptr<QWidget> statementOptions(wage::person::StatementKind kind) {
    wageWork(WorkMode::PerPerson);
    return shown(std::make_unique<WageStatementOptionsForm>(kind, kReferenceDate));
}

// A continuous-input entry form on the first item of the mode (none for the adjustment pay).
template <class Form>
std::unique_ptr<QWidget> continuousInput(wage::person::ContinuousInputMode mode) {
    wageWork(WorkMode::PerPerson);
    // Asks for the items the mode offers. Where there are none, as for the adjustment pay, the
    // form gets an empty code and name and is opened without an item, not refused.
    const auto items = wage::person::continuousInputItems(company::connection(), mode);
    const wage::person::ContinuousInputItem item = items.empty() ? wage::person::ContinuousInputItem{} : items.front();
    return shown(std::make_unique<Form>(mode, item.code, item.name, kReferenceDate));
}

// The editor of each of the thirteen masters that one editor keeps: browsing, editing its first
// row and adding one.
std::vector<View> masterEditorViews() {
    using masters::Master;
    // The second value names the view, so it must be different for each master; a new master kept
    // by this editor needs only a line here to get its three views.
    const std::pair<Master, const char*> editors[] = {
        {Master::Division, "division"},         {Master::Section, "section"},
        {Master::Position, "position"},         {Master::JobType, "jobType"},
        {Master::Course, "course"},             {Master::TransferReason, "transferReason"},
        {Master::Housing, "housing"},           {Master::Education, "education"},
        {Master::Hiring, "hiring"},             {Master::Qualification, "qualification"},
        {Master::RelationshipGroup, "relationshipGroup"}, {Master::Relationship, "relationship"},
        {Master::Birthplace, "birthplace"},
    };
    std::vector<View> views;
    for (const auto& [master, name] : editors) {
        const QString view = QString::fromLatin1(name);
        // A function that makes functions: given a button, or null for browsing, it returns the
        // one that will open the editor. Master and button are captured by value, because the
        // result is called long after this loop and its variables are gone.
        const auto open = [master](QPushButton* RecordFormBase::*button) {
            return [master, button] {
                auto form = std::make_unique<masters::MasterEditorForm>(master);
                // Pressed before the form is shown. The button is a member of the base
                // RecordFormBase, so the pointer applies to the editor derived from it.
                if (button) (form.get()->*button)->click();
                return shown(std::move(form));
            };
        };
        // Three views for each pair, 39 in all; for the first master they are division,
        // division-editing and division-adding.
        views.push_back({"MasterEditorForm", view, open(nullptr)});
        views.push_back({"MasterEditorForm", view + QStringLiteral("-editing"), open(&RecordFormBase::editButton)});
        views.push_back({"MasterEditorForm", view + QStringLiteral("-adding"), open(&RecordFormBase::addButton)});
    }
    return views;
}

}  // namespace

// Calling this opens no form and touches no data; that happens when a view's function is called.
// Some of those write to the open company: allFreeMasters renames free masters, and the
// previous-wage entry and deletion views store a wage. What they write is still there for views
// opened afterwards on the same company.
std::vector<View> allViews() {
    using wage::person::StatementKind;
    // Each entry is the class name without its namespace, the name of the view, and the function.
    // An empty name marks a class's basic view; the pair of class and name tells the entries
    // apart, so a new entry must not repeat one.
    std::vector<View> views{
        // shell
        {"MainWindow", "", plain<MainWindow>},
        {"SplashForm", "", plain<SplashForm>},
        {"MainMenuForm", "", plain<MainMenuForm>},
        {"AboutForm", "", plain<AboutForm>},
        // company
        {"CompanySelectionForm", "", plain<CompanySelectionForm>},
        {"NewCompanyForm", "", plain<NewCompanyForm>},
        {"CompanyInfoForm", "", plain<CompanyInfoForm>},
        {"BackupForm", "", plain<BackupForm>},
        {"CompactionForm", "", plain<CompactionForm>},
        {"DeleteCompanyForm", "", plain<DeleteCompanyForm>},
        // masters
        {"MasterMenuForm", "", plain<masters::MasterMenuForm>},
        {"MasterMenuForm", "allFreeMasters", [] {
             // Names free masters 3 to 5 before the menu is built, so the menu is constructed with
             // these names already in the table.
             sql::exec(company::connection(), QStringLiteral("UPDATE 会社テーブル SET 自由マスタ3 = '通勤手段区分', "
                                                             "自由マスタ4 = '資格手当区分', 自由マスタ5 = '勤務形態'"));
             return plain<masters::MasterMenuForm>();
         }},
        {"CategoryMasterForm", "", plain<masters::CategoryMasterForm>},
        {"CategoryMasterForm", "editing", [] {
             auto form = std::make_unique<masters::CategoryMasterForm>();
             form->editButton->click();
             return shown(std::move(form));
         }},
        {"FreeMasterForm", "", [] { return shown(std::make_unique<masters::FreeMasterForm>(1)); }},
        {"FreeMasterForm", "editing", [] {
             // Editing is shown on free master 2, while the plain view above opens number 1, so
             // the two views together cover both masters.
             auto form = std::make_unique<masters::FreeMasterForm>(2);
             form->editButton->click();
             return shown(std::move(form));
         }},
    };
    // The vector returned by the call lives until the loop ends, so its views can be moved out of
    // it one by one.
    for (View& v : masterEditorViews()) views.push_back(std::move(v));
    views.insert(views.end(), {
        // personnel
        {"PersonnelMenu", "", plain<PersonnelMenu>},
        {"PersonnelRecordsMenu", "", plain<PersonnelRecordsMenu>},
        {"RetirementMenu", "", plain<RetirementMenu>},
        {"InputItemSettingsForm", "", plain<InputItemSettingsForm>},
        {"EmployeeRecordForm", "", [] { return recordForm(std::make_unique<EmployeeRecordForm>(personnel::RecordSource::AllInService), false); }},
        {"EmployeeRecordForm", "editing", [] { return recordForm(std::make_unique<EmployeeRecordForm>(personnel::RecordSource::AllInService), true); }},
        {"TransferHistoryForm", "", [] { return subForm<TransferHistoryForm>(false); }},
        {"TransferHistoryForm", "editing", [] { return subForm<TransferHistoryForm>(true); }},
        {"FamilyForm", "", [] { return subForm<FamilyForm>(false); }},
        {"FamilyForm", "editing", [] { return subForm<FamilyForm>(true); }},
        {"QualificationsForm", "", [] { return subForm<QualificationsForm>(false); }},
        {"QualificationsForm", "editing", [] { return subForm<QualificationsForm>(true); }},
        {"PersonnelSearchForm", "", [] { return personnelSearch<PersonnelSearchForm>(PersonnelMode::EditSelected, false); }},
        {"PersonnelSearchForm", "found", [] { return personnelSearch<PersonnelSearchForm>(PersonnelMode::EditSelected, true); }},
        {"RetireeSearchForm", "", [] { return personnelSearch<RetireeSearchForm>(PersonnelMode::RetiredList, false); }},
        {"RetireeSearchForm", "found", [] { return personnelSearch<RetireeSearchForm>(PersonnelMode::RetiredList, true); }},
        {"RetirementForm", "", retirement},
        // wage: intake
        {"WageMenu", "", plain<WageMenu>},
        {"ReferenceDateIntakeForm", "", [] { return intake(WorkMode::PerPerson, nullptr); }},
        {"ReferenceDateIntakeForm", "newDate",
         [] { return intake(WorkMode::PerPerson, &ReferenceDateIntakeForm::newDateButton); }},
        {"ReferenceDateIntakeForm", "existingDate",
         [] { return intake(WorkMode::PerPerson, &ReferenceDateIntakeForm::existingDateButton); }},
        {"PerPersonEmployeeSearchForm", "", [] { return shown(std::make_unique<PerPersonEmployeeSearchForm>(true, kSearchDates)); }},
        {"PreviousWageEmployeeSearchForm", "",
         [] { return shown(std::make_unique<PreviousWageEmployeeSearchForm>(true, kSearchDates)); }},
        // wage: design
        {"DesignChangeMenu", "", [] { wageWork(WorkMode::AddChange); return plain<wage::design::DesignChangeMenu>(); }},
        {"AgeServiceTableForm", "", [] { return shown(std::make_unique<wage::design::AgeServiceTableForm>(kReferenceDate, WorkMode::AddChange)); }},
        {"GradeTableSelector", "", [] { return gradeTableSelector(GradeTableType::PayStepsNoEvaluation); }},
        {"GradeTableEditor", "noEvaluation", [] { return gradeTableEditor(GradeTableType::PayStepsNoEvaluation); }},
        {"GradeTableEditor", "cumulativeEvaluation",
         [] { return gradeTableEditor(GradeTableType::PayStepsCumulativeEvaluation); }},
        {"GradeTableEditor", "evaluationPitch", [] { return gradeTableEditor(GradeTableType::EvaluationPitch); }},
        {"AllowanceSettingsForm", "", [] { return allowanceSettings(false); }},
        {"AllowanceSettingsForm", "editing", [] { return allowanceSettings(true); }},
        {"AllowanceChoiceForm", "", [] { return allowanceChoice(WorkMode::AddChange); }},
        {"AllowanceChoiceForm", "design", [] { return allowanceChoice(WorkMode::Design); }},
        {"AllowanceTableForm", "flat", [] { return allowanceTable(AllowanceKind::Flat); }},
        {"AllowanceTableForm", "category", [] { return allowanceTable(AllowanceKind::Category); }},
        {"AllowanceTableForm", "matrix", [] { return allowanceTable(AllowanceKind::Matrix); }},
        {"AllowanceTableForm", "family", [] { return allowanceTable(AllowanceKind::Family); }},
        {"AllowanceTableForm", "qualification", [] { return allowanceTable(AllowanceKind::Qualification); }},
        {"PayTableUsersForm", "", [] { return payTableUsers(wage::design::PaySide::Allowance); }},
        {"PayTableUsersForm", "basicPay", [] { return payTableUsers(wage::design::PaySide::BasicPay); }},
        {"PayTableUsersForm", "opened", payTableUsersOpened},
        // wage: per person
        {"PerPersonMenuForm", "", [] { wageWork(WorkMode::PerPerson); return plain<PerPersonMenuForm>(); }},
        {"PerPersonWageForm", "", perPersonWage},
        {"GroupKeyForm", "", [] { return shown(std::make_unique<GroupKeyForm>(SelectionGoal::PersonSelection, kReferenceDate)); }},
        {"GroupSelectionForm", "",
         [] { return shown(std::make_unique<GroupSelectionForm>(SelectionGoal::PersonSelection, kReferenceDate)); }},
        {"PayPatternSelectionForm", "",
         [] { return shown(std::make_unique<PayPatternSelectionForm>(SelectionGoal::PersonSelection, kReferenceDate)); }},
        {"PersonSelectionForm", "",
         [] { return shown(std::make_unique<PersonSelectionForm>(wage::person::GroupChoice{}, kReferenceDate)); }},
        {"RecalculationForm", "", [] { return shown(std::make_unique<RecalculationForm>(kReferenceDate)); }},
        {"ContinuousInputSelectionForm", "",
         [] { wageWork(WorkMode::PerPerson); return shown(std::make_unique<ContinuousInputSelectionForm>(kReferenceDate)); }},
        {"ContinuousAmountForm", "", [] { return continuousInput<ContinuousAmountForm>(wage::person::ContinuousInputMode::BasicPayAmount); }},
        {"ContinuousAmountForm", "adjustmentPay",
         [] { return continuousInput<ContinuousAmountForm>(wage::person::ContinuousInputMode::AdjustmentPay); }},
        {"ContinuousCategoryForm", "",
         [] { return continuousInput<ContinuousCategoryForm>(wage::person::ContinuousInputMode::AllowanceCategory); }},
        {"WageStatementOptionsForm", "", [] { return statementOptions(StatementKind::PersonalWage); }},
        {"WageStatementOptionsForm", "payRaise", [] { return statementOptions(StatementKind::PayRaise); }},
        // wage: analysis
        {"PreviousWageMenu", "", [] { return shown(std::make_unique<wage::analysis::PreviousWageMenu>(false)); }},
        {"PreviousWageItemNamesForm", "", plain<wage::analysis::PreviousWageItemNamesForm>},
        {"PreviousWageEntryForm", "", previousWageEntry},
        {"DiagnosisMenu", "",
         [] { return shown(std::make_unique<wage::analysis::DiagnosisMenu>(kReferenceDate, QStringLiteral("サンプル会社"))); }},
        {"AnalysisMenu", "", plain<wage::analysis::AnalysisMenu>},
        {"DiagnosisQuestionnaireForm", "", [] { return questionnaire(0); }},
        {"DiagnosisQuestionnaireForm", "question2", [] { return questionnaire(2); }},
        {"DiagnosisQuestionnaireForm", "question8", [] { return questionnaire(8); }},
        {"DiagnosisQuestionnaireForm", "question11", [] { return questionnaire(11); }},
        {"DiagnosisQuestionnaireForm", "question12", [] { return questionnaire(12); }},
        {"DiagnosisQuestionnaireForm", "closing", [] { return questionnaire(13); }},
        {"PreviousWageDeletionForm", "", [] { storePreviousWage(); return plain<wage::analysis::PreviousWageDeletionForm>(); }},
        {"StatisticsMenu", "", plain<wage::analysis::StatisticsMenu>},
        {"StatisticTitleForm", "", [] { return statisticTitles(false); }},
        {"StatisticTitleForm", "editing", [] { return statisticTitles(true); }},
        {"StatisticRegistrationForm", "", statisticRegistration},
        {"ChartWindow", "statistics", [] { return chartWindow(wage::analysis::charts::ChartKind::StatisticsComparison, ChartStep::Choosing); }},
        {"ChartWindow", "statistics-drawn", [] { return chartWindow(wage::analysis::charts::ChartKind::StatisticsComparison, ChartStep::Drawn); }},
        {"ChartWindow", "category", [] { return chartWindow(wage::analysis::charts::ChartKind::CategoryComparison, ChartStep::Choosing); }},
        {"ChartWindow", "category-items", [] { return chartWindow(wage::analysis::charts::ChartKind::CategoryComparison, ChartStep::ItemsOffered); }},
        {"ChartWindow", "category-drawn", [] { return chartWindow(wage::analysis::charts::ChartKind::CategoryComparison, ChartStep::Drawn); }},
        {"ChartWindow", "plot", [] { return chartWindow(wage::analysis::charts::ChartKind::Plot, ChartStep::Choosing); }},
        {"ChartWindow", "plot-items", [] { return chartWindow(wage::analysis::charts::ChartKind::Plot, ChartStep::ItemsOffered); }},
        {"ChartWindow", "plot-drawn", [] { return chartWindow(wage::analysis::charts::ChartKind::Plot, ChartStep::Drawn); }},
        {"WageDistributionForm", "", wageDistribution},
        {"AllowanceRatioForm", "", allowanceRatio},
        // wage: tables
        {"WageTableCatalogueForm", "", [] { return catalogue(wage::tables::CatalogueMode::Full, false); }},
        {"GradeTableForm", "", [] { return gradeTable(GradeTableType::PayStepsNoEvaluation, wage::tables::GradeOutput::Print); }},
        {"GradeTableForm", "cumulativeEvaluation",
         [] { return gradeTable(GradeTableType::PayStepsCumulativeEvaluation, wage::tables::GradeOutput::Print); }},
        {"GradeTableForm", "evaluationPitch",
         [] { return gradeTable(GradeTableType::EvaluationPitch, wage::tables::GradeOutput::Print); }},
        {"GradeTableForm", "export", [] { return gradeTable(GradeTableType::PayStepsNoEvaluation, wage::tables::GradeOutput::Export); }},
        {"GradeTableForm", "exportEvaluationPitch",
         [] { return gradeTable(GradeTableType::EvaluationPitch, wage::tables::GradeOutput::Export); }},
        {"WageTableCatalogueForm", "viewAndPrint",
         [] { wageWork(WorkMode::AddChange); return catalogue(wage::tables::CatalogueMode::ViewAndPrint, true); }},
    });
    return views;
}

// Works on the text of the sources alone, in three steps: collect which class derives from which,
// follow the derivations from the Qt window classes, and keep those from which nothing derives. A
// class that reaches none of the three starting classes, such as one derived from QPushButton, is
// not listed.
QStringList formClassesIn(const QString& sourceFolder) {
    // class Name : public Base  (also "final", and the first of several bases)
    static const QRegularExpression declaration(
        QStringLiteral(R"(\bclass\s+(\w+)\s*(?:final\s*)?:\s*public\s+([\w:]+))"));
    // A multimap because one base usually has several derived classes; insert() on it adds an
    // entry and does not replace the earlier one.
    QMultiMap<QString, QString> derived;  // base -> classes
    QDirIterator it(sourceFolder, {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        // A file that cannot be opened is passed over without a word, and the classes declared in
        // it are missing from the result.
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = declaration.globalMatch(text); m.hasNext();) {
            const auto match = m.next();
            // Only the last part of a qualified base is kept, so that it matches the bare name
            // after the word class. For "class EntryForm final : public ui::FormBase, public
            // Listener" the entry is FormBase -> EntryForm; the second base is not recorded.
            derived.insert(match.captured(2).section(QStringLiteral("::"), -1), match.captured(1));
        }
    }
    // Every class reached from the Qt form classes; a class that others derive from is their
    // frame and is checked through them.
    QStringList forms;
    // The bases still to be followed. Each form found is added as well, so derivation through
    // several levels is reached.
    QStringList open = {QStringLiteral("QWidget"), QStringLiteral("QDialog"), QStringLiteral("QMainWindow")};
    while (!open.isEmpty()) {
        const QString base = open.takeFirst();
        for (const QString& c : derived.values(base)) {
            // A name already found is not queued again. This keeps the list free of duplicates,
            // and it also makes the loop end if bare names from different namespaces happen to
            // form a circle.
            if (forms.contains(c)) continue;
            forms << c;
            open << c;
        }
    }
    QStringList leaves;
    // If FormBase derives from QDialog and EntryForm from FormBase, both are in forms, but
    // FormBase is a key of the map and drops out; only EntryForm is returned.
    for (const QString& c : forms)
        if (!derived.contains(c)) leaves << c;
    // The directory walk promises no order of files, so sorting is what makes the result the same
    // from run to run.
    leaves.sort();
    return leaves;
}

}  // namespace formviews
