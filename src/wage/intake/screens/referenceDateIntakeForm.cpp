/*
 * Runs the dialog that settles the reference date of the current wage work, moving between an
 * initial state, the entry of a new date and the list of registered dates. A new date is checked
 * box by box and taken in with its snapshot; an existing one is read again from the registry and
 * its snapshot rebuilt. Both paths put the calculation dates into wage::work(), keep the reference
 * date in chosenDate_ and end in handOver, which publishes it, closes the dialog and opens the
 * mode's menu. Deleting stays in the list state and reloads it. The mode is read once at
 * construction, so wage::work().mode must be set beforehand.
 */
#include "wage/intake/screens/referenceDateIntakeForm.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/intake/dateDeletion.h"
#include "company/snapshot.h"
#include "company/companyState.h"
#include "platform/mainWindowState.h"
#include "platform/screens/navigation.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using frame::twips;
using wage::WorkMode;
namespace intake = wage::intake;

namespace {

const QColor kModeButton(192, 192, 255);
// The registry column of each date box, named in the box's messages.
const char* const kColumns[ReferenceDateIntakeForm::DateBoxCount] = {"基準日", "年齢算出年月日", "勤続年数算出年月日",
                                                                     "家族年齢算出年月日"};
const QString kDateTitle = QStringLiteral("基準日指定の確認");

// The index is a DateBox value and must be below DateBoxCount; the names are decoded from UTF-8.
QString column(int index) { return QString::fromUtf8(kColumns[index]); }

}  // namespace

namespace wage::intake {

// Only the three modes listed have a menu to open here; any other mode falls through to default
// and nothing happens.
void showModeMenu(WorkMode mode, QWidget* parent) {
    using navigation::Screen;
    switch (mode) {
    case WorkMode::Diagnosis: navigation::open(Screen::DiagnosisMenu, parent); break;
    case WorkMode::AddChange: navigation::open(Screen::AddChangeMenu, parent); break;
    case WorkMode::PerPerson: navigation::open(Screen::PerPersonMenu, parent); break;
    default: break;
    }
}

// The text is a chain of yes/no questions for the user: no employees registered, no transfer
// history, no history up to the reference date. The entry holding one space makes the empty line
// after the opening sentence.
QString noEmployeeWarning() {
    return QStringList{
        QStringLiteral("この基準日で取り込むことができる人事データはありません。"),
        QStringLiteral(" "),
        QStringLiteral("①社員データを登録していない。"),
        QStringLiteral("　は　い → 社員データを登録してください"),
        QStringLiteral("　いいえ → ②へ"),
        QStringLiteral("②各社員の異動履歴が作成されていない"),
        QStringLiteral("　は　い → 異動履歴を作成してください（初登録）"),
        QStringLiteral("　いいえ → ③へ"),
        QStringLiteral("③基準日以前の異動履歴を持つ社員が一人もいない"),
        QStringLiteral("　は　い → 基準日を変更してください"),
        QStringLiteral("　いいえ → お問い合わせください"),
    }
        .join(QLatin1Char('\n'));
}

}  // namespace wage::intake

// setupUi must run before the connections, as it creates the buttons and the validator. Only
// taking in goes through the validator, because reading and deleting use the list and not the date
// boxes. Both cancel buttons lead back to the initial state, which is also set at the end here,
// since setupUi leaves the widgets of all states unhidden.
ReferenceDateIntakeForm::ReferenceDateIntakeForm(QWidget* parent) : QDialog(parent), mode_(wage::work().mode) {
    setupUi();
    connect(newDateButton, &QToolButton::clicked, this, &ReferenceDateIntakeForm::startNewDate);
    connect(existingDateButton, &QToolButton::clicked, this, &ReferenceDateIntakeForm::startExistingDate);
    connect(newDateCancelButton, &QPushButton::clicked, this, &ReferenceDateIntakeForm::showInitialState);
    connect(existingDateCancelButton, &QPushButton::clicked, this, &ReferenceDateIntakeForm::showInitialState);
    validator_->onClick(takeInButton, [this] { takeInNewDate(); });
    connect(readButton, &QPushButton::clicked, this, &ReferenceDateIntakeForm::readExistingDate);
    connect(helpButton, &QToolButton::clicked, this, &ReferenceDateIntakeForm::showHelp);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(deleteButton, &QPushButton::clicked, this, &ReferenceDateIntakeForm::deleteSelectedDate);
    frame::install(this);
    showInitialState();
}

void ReferenceDateIntakeForm::setupUi() {
    setObjectName(QStringLiteral("frmCDatatorikomi"));
    setWindowTitle(QStringLiteral("人事データ取込"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4365));

    newDateButton = menus::makeButton(this, QStringLiteral("新規取込ﾃﾞｰﾀ(&N)"), 540, 600, 1095, 1095, kModeButton,
                                      QStyle::SP_FileDialogNewFolder);
    newDateButton->setObjectName(QStringLiteral("Command1"));
    newDateNote = new QLabel(QStringLiteral("新しい日付でデータを取り込みます。"), this);
    newDateNote->setObjectName(QStringLiteral("Label1"));
    newDateNote->setGeometry(twips(1800), twips(780), twips(2100), twips(600));
    newDateNote->setWordWrap(true);
    existingDateButton = menus::makeButton(this, QStringLiteral("既存ﾃﾞｰﾀ　読込(&R)"), 540, 2100, 1095, 1095,
                                           kModeButton, QStyle::SP_DialogOpenButton);
    existingDateButton->setObjectName(QStringLiteral("Command2"));
    existingDateNote = new QLabel(QStringLiteral("既存取込データの日付一覧から選択します。"), this);
    existingDateNote->setObjectName(QStringLiteral("Label2"));
    existingDateNote->setGeometry(twips(1800), twips(2280), twips(2100), twips(600));
    existingDateNote->setWordWrap(true);

    instructionLabel = new QLabel(this);
    instructionLabel->setObjectName(QStringLiteral("Label4"));
    instructionLabel->setGeometry(twips(3960), twips(840), twips(3615), twips(560));
    instructionLabel->setWordWrap(true);
    instructionLabel->setStyleSheet(QStringLiteral("color: blue;"));

    validator_ = new fields::Validator(this);
    for (int i = 0; i < DateBoxCount; ++i) {
        // The four boxes start at 1440, 1800, 2160 and 2520 twips. The list of registered dates
        // covers the same area, from 1440 to 2760, so boxes and list must not be shown together.
        const int top = 1440 + i * 360;
        auto* label = new QLabel(column(i) + QLatin1Char(':'), this);
        label->setObjectName(QStringLiteral("Label3(%1)").arg(i));
        label->setGeometry(twips(3915), twips(top + 60), twips(1800), twips(285));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        dateLabels[i] = label;
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1(%1)").arg(i));
        box->setGeometry(twips(5820), twips(top), twips(1695), twips(285));
        fields::dateBox(box);
        fields::selectAllOnFocus(box);
        // The index is captured by value, because the check runs long after the loop variable is
        // gone.
        validator_->add(box, [this, i] { return isDateBoxValid(DateBox(i)); });
        dateEdits[i] = box;
    }
    registeredDatesList = new QListWidget(this);
    registeredDatesList->setObjectName(QStringLiteral("DataList1"));
    registeredDatesList->setGeometry(twips(4020), twips(1440), twips(3555), twips(1320));
    fields::choiceList(registeredDatesList);

    newDateCancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    newDateCancelButton->setObjectName(QStringLiteral("Command3(0)"));
    existingDateCancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    existingDateCancelButton->setObjectName(QStringLiteral("Command3(1)"));
    // Both cancel buttons take the same place, and so do the take-in and read buttons below. The
    // show methods decide which one of each pair is visible.
    for (QPushButton* cancel : {newDateCancelButton, existingDateCancelButton}) {
        cancel->setGeometry(twips(4980), twips(3060), twips(1215), twips(555));
        fields::Validator::noValidation(cancel);
    }
    takeInButton = new QPushButton(QStringLiteral("ﾃﾞｰﾀ取込(&I)"), this);
    takeInButton->setObjectName(QStringLiteral("Command4(0)"));
    readButton = new QPushButton(QStringLiteral("ﾃﾞｰﾀ読込(&I)"), this);
    readButton->setObjectName(QStringLiteral("Command4(1)"));
    for (QPushButton* b : {takeInButton, readButton}) b->setGeometry(twips(6300), twips(3060), twips(1215), twips(555));
    closeButton = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    closeButton->setObjectName(QStringLiteral("Command6"));
    closeButton->setGeometry(twips(6300), twips(3720), twips(1215), twips(555));
    fields::Validator::noValidation(closeButton);
    deleteButton = new QPushButton(QStringLiteral("削除(&D)"), this);
    deleteButton->setObjectName(QStringLiteral("Command7"));
    // Same place as the close button: the initial state shows close, the list state shows delete,
    // and the entry of a new date shows neither.
    deleteButton->setGeometry(twips(6300), twips(3720), twips(1215), twips(555));
    helpButton = menus::makeHelpButton(this, 6840, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command5"));

    QWidget* order[] = {newDateButton,
                        existingDateButton,
                        newDateCancelButton,
                        dateEdits[ReferenceDateBox],
                        dateEdits[AgeDateBox],
                        dateEdits[ServiceDateBox],
                        dateEdits[FamilyAgeDateBox],
                        takeInButton,
                        registeredDatesList,
                        helpButton,
                        readButton,
                        closeButton,
                        existingDateCancelButton,
                        deleteButton};
    // One chain of neighbouring pairs serves all states, since Qt passes over hidden widgets when
    // Tab is pressed. The 14 widgets make 13 pairs, hence the start at 1.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    fields::enterMovesOn(this);
}

// Serves as the start and as the way back from either state, also after an intake that found no
// employee. chosenDate_ is not reset, as both ways to handOver set it anew.
void ReferenceDateIntakeForm::showInitialState() {
    // Switches off the registry check of the reference date in isDateBoxValid.
    enteringNewDate_ = false;
    registryRows_.clear();
    // Outstanding checks are dropped first, as the boxes they concern are emptied and hidden
    // below.
    validator_->clearPending();
    for (QWidget* w : std::initializer_list<QWidget*>{instructionLabel, registeredDatesList, newDateCancelButton,
                                                       existingDateCancelButton, takeInButton, readButton,
                                                       deleteButton})
        w->hide();
    for (int i = 0; i < DateBoxCount; ++i) {
        dateEdits[i]->hide();
        dateEdits[i]->clear();
        dateLabels[i]->hide();
    }
    registeredDatesList->clear();
    newDateButton->setEnabled(true);
    existingDateButton->setEnabled(true);
    closeButton->show();
}

void ReferenceDateIntakeForm::showNewDate() {
    // From here on isDateBoxValid also checks the reference date against the registry.
    enteringNewDate_ = true;
    newDateButton->setEnabled(false);
    existingDateButton->setEnabled(false);
    closeButton->hide();
    deleteButton->hide();
    const bool familyShown = intake::registryOf(mode_).familyDateShown;
    for (int i = 0; i < DateBoxCount; ++i) {
        dateEdits[i]->clear();
        // The first three boxes are shown in every mode. The family-age box depends on the
        // registry, and its being hidden is what takeInNewDate later goes by.
        dateEdits[i]->setVisible(i != FamilyAgeDateBox || familyShown);
        dateLabels[i]->setVisible(i != FamilyAgeDateBox || familyShown);
    }
    instructionLabel->setText(QStringLiteral("年月日（入力例：2000/4/1）を入力し、ﾃﾞｰﾀ取込ボタンを押してください。"));
    instructionLabel->show();
    newDateCancelButton->show();
    takeInButton->show();
    // The focus is set last, when the box has been made visible and can take it.
    dateEdits[ReferenceDateBox]->setFocus();
}

void ReferenceDateIntakeForm::showExistingDate() {
    // The query comes before any change to the widgets, so if it throws, the form stays in the
    // state it was in. The method is also the reload after a deletion, which is why the list is
    // cleared before it is filled.
    registryRows_ = intake::offeredDates(company::connection(), mode_);
    newDateButton->setEnabled(false);
    existingDateButton->setEnabled(false);
    closeButton->hide();
    deleteButton->show();
    instructionLabel->setText(QStringLiteral("読み込むﾃﾞｰﾀの基準日を選択し、ﾃﾞｰﾀ読込ボタンを押してください。"));
    instructionLabel->show();
    registeredDatesList->clear();
    for (const intake::RegisteredDate& r : registryRows_) {
        auto* item = new QListWidgetItem(dates::slash(r.reference), registeredDatesList);
        // The date itself travels with the item, so selectedDate need not parse the displayed
        // text.
        item->setData(Qt::UserRole, r.reference);
    }
    // The rows come oldest first, so the oldest date is preselected. With no rows there is no
    // current item, and selectedDate returns an invalid date.
    if (registeredDatesList->count() > 0) registeredDatesList->setCurrentRow(0);
    registeredDatesList->show();
    existingDateCancelButton->show();
    readButton->show();
    registeredDatesList->setFocus();
}

// An invalid date means that nothing is selected; reading and deleting both test for it before
// they go on.
QDate ReferenceDateIntakeForm::selectedDate() const {
    const QListWidgetItem* item = registeredDatesList->currentItem();
    return item ? item->data(Qt::UserRole).toDate() : QDate();
}

void ReferenceDateIntakeForm::startNewDate() {
    ui::BusyCursor busy(this);
    showNewDate();
}

void ReferenceDateIntakeForm::startExistingDate() {
    ui::BusyCursor busy(this);
    // showExistingDate can throw from its query, and an exception must not leave a slot.
    ui::attempt([&] { showExistingDate(); });
}

void ReferenceDateIntakeForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4002); }

// Runs as the validator's check of a box and again for each shown box in takeInNewDate. It reports
// the problem itself, so callers only need the result. All boxes must hold a readable date; the
// reference date must also pass the registry's rules while a new date is being entered.
bool ReferenceDateIntakeForm::isDateBoxValid(DateBox box) {
    const QString text = dateEdits[box]->text().trimmed();
    if (text.isEmpty()) {
        ui::message(QStringLiteral("未入力は許されません。･･･") + column(box), QStringLiteral("入力エラー"),
                    ui::Icon::Critical);
        return false;
    }
    const std::optional<QDate> date = dates::parse(text);
    if (!date) {
        ui::message(QStringLiteral("日付の入力が正しくありません。･･･") + column(box), QStringLiteral("入力エラー"),
                    ui::Icon::Critical);
        return false;
    }
    // The other three dates are free: only the reference date identifies a registration.
    if (box != ReferenceDateBox || !enteringNewDate_) return true;
    intake::NewDateCheck check;
    try {
        check = intake::checkNewDate(company::connection(), mode_, *date);
    } catch (const Error& e) {
        ui::reportFailure(e);
        // If the registry cannot be read, the date counts as not valid, so the intake does not go
        // on with an unchecked date.
        return false;
    }
    switch (check) {
    // Design and AddChange share one table, so a day registered by one of them is taken for the
    // other too.
    case intake::NewDateCheck::AlreadyRegistered:
        ui::message(QStringLiteral("基準日が重複しています。"), QStringLiteral("入力エラー"), ui::Icon::Critical);
        return false;
    case intake::NewDateCheck::NoEarlierDesign:
        chosenDate_ = *date;
        ui::message(QStringLiteral("基準日より前の賃金設計がありません。"), kDateTitle, ui::Icon::Critical);
        return false;
    case intake::NewDateCheck::Taken: break;
    }
    chosenDate_ = *date;
    return true;
}

// Checks the boxes, takes the row in and publishes the calculation dates only once that has
// succeeded. A failure returns early and leaves the form in the entry state.
void ReferenceDateIntakeForm::takeInNewDate() {
    // Every shown box is checked again: one never entered may still be empty or wrong.
    for (int i = 0; i < DateBoxCount; ++i) {
        // isHidden() tells whether the box itself was hidden, whatever the state of its window.
        // Without this the family-age box, left empty in modes that do not ask for it, would be
        // refused as missing.
        if (dateEdits[i]->isHidden()) continue;
        if (!isDateBoxValid(DateBox(i))) {
            dateEdits[i]->setFocus();
            return;
        }
    }
    ui::BusyCursor busy(this);
    // The family-age date defaults to today (the diagnosis work does not ask for it).
    QLineEdit* familyAge = dateEdits[FamilyAgeDateBox];
    if (familyAge->isHidden() || familyAge->text().trimmed().isEmpty())
        familyAge->setText(dates::slash(QDate::currentDate()));
    intake::RegisteredDate row;
    row.reference = *dates::parse(dateEdits[ReferenceDateBox]->text());
    row.age = *dates::parse(dateEdits[AgeDateBox]->text());
    row.service = *dates::parse(dateEdits[ServiceDateBox]->text());
    row.familyAge = *dates::parse(familyAge->text());
    chosenDate_ = row.reference;
    // Zero has its own meaning, so success is told by done and not by this count: a failed intake
    // returns at once, while a successful one with 0 employees leads to the warning.
    int found = 0;
    const bool done = ui::attempt([&] { found = intake::takeInNewDate(company::connection(), mode_, row); }, &busy);
    if (!done) return;
    wage::work().ageDate = row.age;
    wage::work().serviceDate = row.service;
    wage::work().familyAgeDate = row.familyAge;
    // Nothing has been registered in this case, so there is no date to hand over and the form
    // starts again from the beginning.
    if (found == 0) {
        ui::message(intake::noEmployeeWarning(), kDateTitle, ui::Icon::Warning);
        busy.release();
        showInitialState();
        return;
    }
    // The cursor is released before the hand-over, which may open the next menu; otherwise it
    // would stay busy until this method returns.
    busy.release();
    handOver();
}

void ReferenceDateIntakeForm::readExistingDate() {
    ui::BusyCursor busy(this);
    const QDate date = selectedDate();
    if (!date.isValid()) {
        ui::message(QStringLiteral("基準日を指定してください。"), kDateTitle);
        return;
    }
    // Any answer other than Yes ends the action with the list and the work state unchanged.
    if (ui::message(QStringLiteral("『") + dates::slash(date) + QStringLiteral("』でデータを取り込みます。"),
                    QStringLiteral("データ取込日の確認"), ui::Icon::None, ui::Buttons::YesNo) != ui::Answer::Yes)
        return;
    const bool done = ui::attempt([&] {
        // The row is read again instead of taken from registryRows_, because the date may have
        // been deleted since the list was filled.
        const QVector<intake::RegisteredDate> rows = intake::rowsOn(company::connection(), mode_, date);
        // Thrown inside the attempt, this ends the reading like a database failure does: done is
        // false and nothing is handed over.
        if (rows.isEmpty()) throw Refusal(QStringLiteral("『%1』は登録されていません。").arg(dates::slash(date)));
        const intake::RegisteredDate& row = rows.first();
        // The snapshot is built before the assignments below, so a failed build leaves chosenDate_
        // and the work state as they were. The cutoff depends on the mode: for a date of 2000/4/1
        // the revision work takes transfers before that day, the others also those of the day
        // itself.
        company::snapshot::build(company::connection(), {date, wage::intake::cutoffOf(mode_), row.age, row.service,
                                                row.familyAge, company::snapshot::AllTables});
        chosenDate_ = date;
        wage::work().ageDate = row.age;
        wage::work().serviceDate = row.service;
        wage::work().familyAgeDate = row.familyAge;
    }, &busy);
    if (!done) return;
    busy.release();
    handOver();
}

// Both callers must have set chosenDate_ and the calculation dates in wage::work() before this.
void ReferenceDateIntakeForm::handOver() {
    wage::work().referenceDate = chosenDate_;
    registryRows_.clear();
    accept();
    const QString caption = intake::registryOf(mode_).caption;
    // A registry without a caption has no menu either; the dialog then just closes as accepted,
    // and its caller carries on.
    if (caption.isEmpty()) return;
    mainWindow::setReferenceCaption(caption + dates::longDate(wage::work().referenceDate));
    // The menu gets this dialog's parent, because the dialog itself has just been closed by
    // accept().
    intake::showModeMenu(mode_, parentWidget());
}

// Works in the order look up, confirm, delete, report, reload. Each outcome after the date was
// looked up ends with a fresh list, except a failure, which leaves the displayed list alone.
void ReferenceDateIntakeForm::deleteSelectedDate() {
    ui::BusyCursor busy(this);
    const QDate date = selectedDate();
    if (!date.isValid()) {
        ui::message(QStringLiteral("基準日を指定してください。"), kDateTitle);
        return;
    }
    const QString shown = dates::slash(date);
    // Reloading can fail on its own, so it has its own attempt, apart from the try blocks around
    // the lookup and the deletion. It also makes the oldest date current again, whatever was
    // selected before.
    auto reload = [this] {
        ui::attempt([&] { showExistingDate(); });
    };
    try {
        // Looked up before asking, so that the user is not asked to confirm the deletion of a date
        // that is already gone.
        if (intake::rowsOn(company::connection(), mode_, date).isEmpty()) {
            ui::message(QStringLiteral("『") + shown + QStringLiteral("』は登録されていません。"), kDateTitle,
                        ui::Icon::Critical);
            reload();
            return;
        }
    } catch (const Error& e) {
        ui::reportFailure(e);
        return;
    }
    if (ui::message(QStringLiteral(" ") + shown + QStringLiteral(" を削除しますか？"), QStringLiteral("削除の確認"),
                    ui::Icon::None, ui::Buttons::YesNo) != ui::Answer::Yes) {
        reload();
        return;
    }
    // Only the revision work offers to keep the transfers. Every other mode passes true without a
    // question, and in the revision work any answer but Yes keeps them.
    bool transfersToo = true;
    if (mode_ == WorkMode::Revision) {
        transfersToo = ui::message(QStringLiteral("基準日（") + shown + QStringLiteral("）の異動データを削除しますか？\n") +
                                       QStringLiteral("異動データを削除すると改定情報が失われます。\n"
                                                      "異動データを残す場合は「いいえ」を押してください。\n"
                                                      "「いいえ」を押すと改定作業用ファイルのみ削除します"),
                                   QStringLiteral("削除の確認"), ui::Icon::Information,
                                   ui::Buttons::YesNo) == ui::Answer::Yes;
    }
    intake::DeletionResult result;
    try {
        result = intake::deleteReferenceDate(company::connection(), mode_, date, transfersToo);
    } catch (const Error& e) {
        ui::reportRolledBack(e);
        return;
    }
    // The date can disappear while the questions are open, so the deletion reports again whether
    // it found the registration.
    if (!result.registered) {
        ui::message(QStringLiteral("『") + shown + QStringLiteral("』は登録されていません。"), kDateTitle,
                    ui::Icon::Critical);
        reload();
        return;
    }
    QStringList lines{QStringLiteral("基準日 ") + shown + QStringLiteral(" のデータを削除しました。")};
    // Tables that lost no rows are left out: counts of 3 and 0 give one line, ending in "3件".
    for (const intake::DeletedRows& t : result.tables)
        if (t.rows > 0) lines << QStringLiteral("　%1: %2件").arg(t.table).arg(t.rows);
    ui::message(lines.join(QLatin1Char('\n')), QStringLiteral("削除完了"), ui::Icon::Information);
    reload();
}
