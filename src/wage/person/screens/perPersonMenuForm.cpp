/*
 * Runs the menu for deciding wages person by person: selection by group or pattern, entry for one
 * employee, wage lists, the spreadsheet, statements, recalculation and the deletion of unneeded
 * rows. The handlers read the dates from wage::work() at the moment of the press and give them to
 * the screen or function they start, so the menu keeps no copy of its own. Four buttons share
 * openRoad, which differs only by its two flags. The deletion can start from its button or from
 * closing the menu, and both go through the same helper.
 */
#include "wage/person/screens/perPersonMenuForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/intake/screens/perPersonEmployeeSearchForm.h"
#include "wage/intake/wageState.h"
#include "wage/person/screens/groupKeyForm.h"
#include "wage/person/screens/payPatternSelectionForm.h"
#include "wage/person/perPersonCleanup.h"
#include "wage/person/screens/continuousInputSelectionForm.h"
#include "wage/person/screens/recalculationForm.h"
#include "wage/person/screens/wageListFlow.h"
#include "wage/person/screens/wageStatementOptionsForm.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QRadioButton>
#include <QToolButton>

#include <optional>

using frame::twips;
using namespace wage::person;

namespace {
// The colours mark the kind of work: selections, one-person entry and wage lists share the road
// colour, while deletion and recalculation share the data colour.
const QColor kRoadButton(192, 192, 255);
const QColor kDataButton(128, 128, 255);
const QColor kStatementButton(192, 255, 255);
const QColor kSpreadsheetButton(192, 255, 192);
using menus::kReturnButton;

// Asks with the question, then deletes the unneeded per-person rows up to the reference date in
// one transaction, with the form's hourglass: the number of employee-and-date pairs deleted, or
// none when the user says no or the deletion fails (reported, nothing deleted).
std::optional<int> deleteUnneededRowsAsked(QWidget* form, const QString& question, const QString& title) {
    // The question comes before the connection is asked for and before the hourglass, so a no
    // touches no data.
    if (!ui::ask(question, title, ui::Icon::None, true)) return std::nullopt;
    ui::BusyCursor busy(form);
    try {
        return deleteUnneededRows(company::connection(), wage::work().referenceDate);
    } catch (const Error& e) {
        // The hourglass ends before the report, which waits for the user.
        busy.release();
        ui::reportRolledBack(e);
        return std::nullopt;
    }
}
}  // namespace

PerPersonMenuForm::PerPersonMenuForm(QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(groupButton, &QToolButton::clicked, this, &PerPersonMenuForm::selectByGroup);
    connect(patternButton, &QToolButton::clicked, this, &PerPersonMenuForm::selectByPattern);
    connect(onePersonButton, &QToolButton::clicked, this, &PerPersonMenuForm::processOnePerson);
    connect(groupListButton, &QToolButton::clicked, this, &PerPersonMenuForm::listGroup);
    connect(patternListButton, &QToolButton::clicked, this, &PerPersonMenuForm::listPattern);
    connect(allListButton, &QToolButton::clicked, this, &PerPersonMenuForm::listAllEmployees);
    connect(spreadsheetButton, &QToolButton::clicked, this, &PerPersonMenuForm::sendToSpreadsheet);
    connect(cleanupButton, &QToolButton::clicked, this, &PerPersonMenuForm::deleteUnneededData);
    connect(statementButton, &QToolButton::clicked, this, &PerPersonMenuForm::showStatementOptions);
    connect(recalculationButton, &QToolButton::clicked, this, &PerPersonMenuForm::showRecalculation);
    // Not wired straight to reject, because this way back also clears the caption in the main
    // window.
    connect(returnButton, &QToolButton::clicked, this, &PerPersonMenuForm::returnToWageMenu);
    connect(helpButton, &QToolButton::clicked, this, &PerPersonMenuForm::showHelp);
    frame::install(this);
}

void PerPersonMenuForm::setupUi() {
    setObjectName(QStringLiteral("frmMenuCKojinbetsu"));
    menus::setupMenuForm(this, QStringLiteral("個人別賃金決定メニュー"));
    using menus::makeButton;
    // Fixes the width of 1455 twips for all the menu's buttons and adds the object name; only
    // place, height, colour and icon vary.
    auto button = [](QWidget* parent, const char* name, const QString& caption, int left, int top, int height,
                         const QColor& colour, QStyle::StandardPixmap icon) {
        QToolButton* b = makeButton(parent, caption, left, top, 1455, height, colour, icon);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    groupButton = button(this, "Command1", QStringLiteral("条件別グループ設定(&G)"), 600, 480, 1095, kRoadButton,
                         QStyle::SP_FileDialogDetailedView);
    patternButton = button(this, "Command2", QStringLiteral("基本給ﾊﾟﾀｰﾝ別\u200B処理(&P)"), 2400, 480, 1095, kRoadButton,
                           QStyle::SP_FileDialogListView);

    // The one-person button stands in the frame of its options; places relative to the frame.
    processingFrame = new QGroupBox(this);
    processingFrame->setObjectName(QStringLiteral("Frame1"));
    processingFrame->setGeometry(twips(4140), twips(300), twips(1635), twips(2535));
    processingFrame->setStyleSheet(QStringLiteral("QGroupBox { background: white; }"));
    // Child coordinates count from the frame, so its origin is subtracted from the place on the
    // form: 4200 - 4140 = 60 and 480 - 300 = 180 twips.
    onePersonButton = button(processingFrame, "Command3", QStringLiteral("個人別処理(&K)"), 4200 - 4140, 480 - 300, 1095,
                             kRoadButton, QStyle::SP_FileDialogContentsView);
    auto* options = new QButtonGroup(this);
    const QString captions[ProcessingCount] = {QStringLiteral("通常"), QStringLiteral("残業込"), QStringLiteral("連続入力")};
    // The loop index is at once the button id, the number in the object name and the index in
    // processingOptions, so the captions must stand in the order of the enum. The tops are 1500,
    // 1800 and 2100 twips; the last option ends at 2400, inside the frame's height of 2535.
    for (int i = 0; i < ProcessingCount; ++i) {
        auto* option = new QRadioButton(captions[i], processingFrame);
        option->setObjectName(QStringLiteral("Option1(%1)").arg(i));
        option->setGeometry(twips(180), twips(1500 + 300 * i), twips(1275), twips(300));
        options->addButton(option, i);
        processingOptions[size_t(i)] = option;
    }
    // One option is checked from the start and the group is exclusive, so processOnePerson need
    // not handle the case of no choice.
    processingOptions[Normal]->setChecked(true);

    groupListButton = button(this, "Command10", QStringLiteral("　 個人別賃金 　　　　一覧表　　　（条件別ｸﾞﾙｰﾌﾟ）"), 600,
                             1620, 1095, kRoadButton, QStyle::SP_FileDialogInfoView);
    patternListButton = button(this, "Command11", QStringLiteral("　 個人別賃金 　      一覧表　　　(基本給ﾊﾟﾀｰﾝ別)"), 2400,
                               1620, 1095, kRoadButton, QStyle::SP_FileDialogInfoView);
    cleanupButton = button(this, "Command8", QStringLiteral("　 個人別不要　 データ削除(&D)"), 6000, 1200, 840, kDataButton,
                           QStyle::SP_TrashIcon);
    statementButton = button(this, "Command9", QStringLiteral("個人別\u200B賃金明細(&M)"), 6000, 2085, 840, kStatementButton,
                             QStyle::SP_FileIcon);
    allListButton = button(this, "Command12", QStringLiteral("　 個人別賃金 　       一覧表　 　　（全対象者一括）"), 600,
                           3120, 1095, kRoadButton, QStyle::SP_FileDialogInfoView);
    recalculationButton = button(this, "Command6", QStringLiteral("データ再計算(&D)"), 2400, 3120, 1095, kDataButton,
                                 QStyle::SP_BrowserReload);
    spreadsheetButton = button(this, "Command5", QStringLiteral("Excel　にデータを送る"), 4200, 3120, 1095,
                               kSpreadsheetButton, QStyle::SP_DialogSaveButton);
    returnButton = button(this, "Command4", QStringLiteral("賃金体系ﾒﾆｭｰに戻る(&B)"), 6000, 3120, 1095, kReturnButton,
                          QStyle::SP_ArrowBack);
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command7"));
    fields::Validator::noValidation(returnButton);
}

// byGroup picks the first dialog, wageList the end of the road. listPattern, for example, passes
// (false, true): the pattern selection opens with the WageList goal, shows Report on its button
// and leads to the list instead of the person selection. On the group road GroupKeyForm hands the
// goal on unchanged to the group selection.
void PerPersonMenuForm::openRoad(bool byGroup, bool wageList) {
    const SelectionGoal goal = wageList ? SelectionGoal::WageList : SelectionGoal::PersonSelection;
    ui::BusyCursor busy(this);
    if (byGroup) {
        GroupKeyForm keys(goal, wage::work().referenceDate, this);
        ui::showModal(keys);
    } else {
        PayPatternSelectionForm patterns(goal, wage::work().referenceDate, this);
        ui::showModal(patterns);
    }
}

void PerPersonMenuForm::selectByGroup() { openRoad(true, false); }
void PerPersonMenuForm::selectByPattern() { openRoad(false, false); }
void PerPersonMenuForm::listGroup() { openRoad(true, true); }
void PerPersonMenuForm::listPattern() { openRoad(false, true); }

void PerPersonMenuForm::processOnePerson() {
    // Continuous input has a form of its own, so it is sorted out first. Of the two options left,
    // the state of Normal alone tells them apart: the search form gets true for 通常 and false for
    // 残業込.
    if (processingOptions[ContinuousInput]->isChecked()) {
        ContinuousInputSelectionForm selection(wage::work().referenceDate, this);
        ui::showModal(selection);
        return;
    }
    ui::BusyCursor busy(this);
    PerPersonEmployeeSearchForm search(processingOptions[Normal]->isChecked(),
                                       {wage::work().referenceDate, wage::work().ageDate, wage::work().serviceDate}, this);
    ui::showModal(search);
}

void PerPersonMenuForm::listAllEmployees() {
    // No selection dialog is needed here; the filter for all employees goes straight to the same
    // preview that the group and pattern roads end in.
    previewWageList(wage::work().referenceDate, WageListFilter::allEmployees(), QStringLiteral("■全対象者一括"));
}

void PerPersonMenuForm::sendToSpreadsheet() { sendWageListToSpreadsheet(this, wage::work().referenceDate); }

void PerPersonMenuForm::deleteUnneededData() {
    // The condition tests whether there is a count, not whether it is above zero: a deletion that
    // found nothing is still reported with 0, while a no or a failure shows no completion message.
    if (const std::optional<int> deleted = deleteUnneededRowsAsked(this, deletionQuestion(), deletionTitle()))
        ui::message(deletionDoneText(*deleted), deletionTitle(), ui::Icon::Information);
}

// The result is dropped on purpose of the flow: closing goes on in the same way after a yes, a no
// or a failure, and the helper has already reported the failure.
void PerPersonMenuForm::offerCleanup() { deleteUnneededRowsAsked(this, cleanupQuestion(), cleanupTitle()); }

void PerPersonMenuForm::showStatementOptions() {
    WageStatementOptionsForm options(StatementKind::PersonalWage, wage::work().referenceDate, this);
    ui::showModal(options);
}
void PerPersonMenuForm::showRecalculation() {
    RecalculationForm form(wage::work().referenceDate, this);
    ui::showModal(form);
}

void PerPersonMenuForm::returnToWageMenu() {
    // Cleared first, because reject() runs into done() below and would put the cleanup question to
    // the user before the caption is gone.
    mainWindow::clearReferenceCaption();
    reject();
}

// QDialog brings accept(), reject(), Escape and the window's close box together in this virtual
// method, so the offer is made whichever way the menu is closed. It has to come before
// QDialog::done, which hides the form, as the deletion shows its hourglass on it. The answer never
// keeps the menu open.
void PerPersonMenuForm::done(int result) {
    offerCleanup();
    QDialog::done(result);
}

void PerPersonMenuForm::showHelp() { help::showTopic(this, help::HelpArea::Menu, 1011); }
