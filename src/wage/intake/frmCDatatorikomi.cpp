/*
 * Runs the dialog that sets the reference date of the current wage work, from a newly entered date
 * or a registered one, and that also deletes registered dates. One form has three states, set by
 * showInitial, showNewDate and showExistingDate, which show and hide widgets lying over each
 * other. Both ways of choosing a date rebuild the employee snapshot, store the dates in the wage
 * globals and end in handOver, which closes the dialog and opens the mode's menu. Deletion passes
 * the date to deleteReferenceDate and then fills the list again.
 */
#include "wage/intake/frmCDatatorikomi.h"

#include "platform/dates.h"
#include "platform/db.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/help.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"
#include "wage/intake/dateDeletion.h"
#include "company/snapshot.h"
#include "company/companyState.h"
#include "platform/mainWindowState.h"
#include "platform/navigation.h"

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
// The index is also that of the boxes in Text1 and the labels in Label3: 0 reference, 1 age, 2
// service, 3 family age. The names serve as labels and in the input errors, so the order must not
// change on its own.
const char* const kColumns[4] = {"基準日", "年齢算出年月日", "勤続年数算出年月日", "家族年齢算出年月日"};
const QString kDateTitle = QStringLiteral("基準日指定の確認");

QString column(int index) { return QString::fromUtf8(kColumns[index]); }

}  // namespace

namespace wage::intake {

// Design, Revision and None have no case here, so for them no menu is opened.
void showModeMenu(WorkMode mode, QWidget* parent) {
    using navigation::Screen;
    switch (mode) {
    case WorkMode::Diagnosis: navigation::open(Screen::DiagnosisMenu, parent); break;
    case WorkMode::AddChange: navigation::open(Screen::AddChangeMenu, parent); break;
    case WorkMode::PerPerson: navigation::open(Screen::PerPersonMenu, parent); break;
    default: break;
    }
}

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

// The mode is copied once, so the dialog keeps working for the mode it was opened in even if the
// global changes.
frmCDatatorikomi::frmCDatatorikomi(QWidget* parent) : QDialog(parent), mode_(wage::gWorkMode) {
    // Must come before the connections, since it creates the buttons and the validator they use.
    setupUi();
    connect(Command1, &QToolButton::clicked, this, &frmCDatatorikomi::Command1_Click);
    connect(Command2, &QToolButton::clicked, this, &frmCDatatorikomi::Command2_Click);
    connect(Command3[0], &QPushButton::clicked, this, [this] { Command3_Click(0); });
    connect(Command3[1], &QPushButton::clicked, this, [this] { Command3_Click(1); });
    validator_->onClick(Command4[0], [this] { Command4_Click(0); });
    connect(Command4[1], &QPushButton::clicked, this, [this] { Command4_Click(1); });
    connect(Command5, &QToolButton::clicked, this, &frmCDatatorikomi::Command5_Click);
    connect(Command6, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command7, &QPushButton::clicked, this, &frmCDatatorikomi::Command7_Click);
    frame::install(this);
    showInitial();
}

// Builds the widgets of all states at once. Command6 and Command7 share one place, as do the two
// cancel buttons, the two Command4 buttons, and roughly the date boxes and the list; the show
// functions see to it that only one of each is visible.
void frmCDatatorikomi::setupUi() {
    setObjectName(QStringLiteral("frmCDatatorikomi"));
    setWindowTitle(QStringLiteral("人事データ取込"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4365));

    Command1 = menus::makeButton(this, QStringLiteral("新規取込ﾃﾞｰﾀ(&N)"), 540, 600, 1095, 1095, kModeButton,
                                 QStyle::SP_FileDialogNewFolder);
    Label1 = new QLabel(QStringLiteral("新しい日付でデータを取り込みます。"), this);
    Label1->setGeometry(twips(1800), twips(780), twips(2100), twips(600));
    Label1->setWordWrap(true);
    Command2 = menus::makeButton(this, QStringLiteral("既存ﾃﾞｰﾀ　読込(&R)"), 540, 2100, 1095, 1095, kModeButton,
                                 QStyle::SP_DialogOpenButton);
    Label2 = new QLabel(QStringLiteral("既存取込データの日付一覧から選択します。"), this);
    Label2->setGeometry(twips(1800), twips(2280), twips(2100), twips(600));
    Label2->setWordWrap(true);

    Label4 = new QLabel(this);
    Label4->setGeometry(twips(3960), twips(840), twips(3615), twips(560));
    Label4->setWordWrap(true);
    Label4->setStyleSheet(QStringLiteral("color: blue;"));

    validator_ = new fields::Validator(this);
    for (int i = 0; i < 4; ++i) {
        // Rows are 360 twips apart: box 0 starts at 1440, box 3 at 1440 + 3 * 360 = 2520, with its
        // label 60 lower at 2580.
        const int top = 1440 + i * 360;
        auto* label = new QLabel(column(i) + QLatin1Char(':'), this);
        label->setGeometry(twips(3915), twips(top + 60), twips(1800), twips(285));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label3 << label;
        auto* box = new QLineEdit(this);
        box->setGeometry(twips(5820), twips(top), twips(1695), twips(285));
        fields::selectAllOnFocus(box);
        // CheckInputError answers true for an error while the validator is given true for a good
        // entry, hence the negation. The index is captured by value because the loop variable is
        // gone when the check runs.
        validator_->add(box, [this, i] { return !CheckInputError(i); });
        Text1 << box;
    }
    DataList1 = new QListWidget(this);
    DataList1->setGeometry(twips(4020), twips(1440), twips(3555), twips(1320));

    for (int i = 0; i < 2; ++i) {
        auto* cancel = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
        cancel->setGeometry(twips(4980), twips(3060), twips(1215), twips(555));
        // Cancelling must stay possible while a box holds a wrong date.
        fields::Validator::noValidation(cancel);
        Command3 << cancel;
    }
    Command4 << new QPushButton(QStringLiteral("ﾃﾞｰﾀ取込(&I)"), this)
             << new QPushButton(QStringLiteral("ﾃﾞｰﾀ読込(&I)"), this);
    for (QPushButton* b : Command4) b->setGeometry(twips(6300), twips(3060), twips(1215), twips(555));
    Command6 = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    Command6->setGeometry(twips(6300), twips(3720), twips(1215), twips(555));
    fields::Validator::noValidation(Command6);
    Command7 = new QPushButton(QStringLiteral("削除(&D)"), this);
    Command7->setGeometry(twips(6300), twips(3720), twips(1215), twips(555));
    Command5 = menus::makeHelpButton(this, 6840, 120, 675, 675);

    QWidget* order[] = {Command1, Command2,    Command3[0], Text1[0],    Text1[1], Text1[2],    Text1[3],
                        Command4[0], DataList1, Command5,    Command4[1], Command6, Command3[1], Command7};
    // Links each widget to the one before it, so the tab order is exactly the order of the array.
    for (size_t i = 1; i < std::size(order); ++i) setTabOrder(order[i - 1], order[i]);
    fields::enterMovesOn(this);
}

// Both the starting state and the target of the cancel buttons. The other two states disable
// Command1 and Command2, so this is the way from one to the other, and it must undo whatever
// either of them showed.
void frmCDatatorikomi::showInitial() {
    mEnteringNewDate = false;
    mRegistryRows.clear();
    validator_->clearPending();
    for (QWidget* w : std::initializer_list<QWidget*>{Label4, DataList1, Command3[0], Command3[1], Command4[0],
                                                       Command4[1], Command7})
        w->hide();
    for (int i = 0; i < 4; ++i) {
        Text1[i]->hide();
        Text1[i]->clear();
        Label3[i]->hide();
    }
    DataList1->clear();
    Command1->setEnabled(true);
    Command2->setEnabled(true);
    Command6->show();
}

void frmCDatatorikomi::showNewDate() {
    // Switches on the registry checks that CheckInputError makes for the reference date.
    mEnteringNewDate = true;
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command6->hide();
    Command7->hide();
    // The first three boxes are shown in every mode, the family-age date only where the mode's
    // registry asks for it. A box left hidden here is skipped by the checks and filled with
    // today's date in takeInNewDate.
    const bool familyShown = intake::registryOf(mode_).familyDateShown;
    for (int i = 0; i < 4; ++i) {
        Text1[i]->clear();
        Text1[i]->setVisible(i < 3 || familyShown);
        Label3[i]->setVisible(i < 3 || familyShown);
    }
    Label4->setText(QStringLiteral("年月日（入力例：2000/4/1）を入力し、ﾃﾞｰﾀ取込ボタンを押してください。"));
    Label4->show();
    Command3[0]->show();
    Command4[0]->show();
    Text1[0]->setFocus();
}

void frmCDatatorikomi::showExistingDate() {
    // Read before any widget is changed, so a failing query leaves the form in its present state.
    // The function is also called again after a deletion, which is why the list is cleared before
    // it is filled.
    mRegistryRows = intake::offeredDates(company::connection(), mode_);
    Command1->setEnabled(false);
    Command2->setEnabled(false);
    Command6->hide();
    Command7->show();
    Label4->setText(QStringLiteral("読み込むﾃﾞｰﾀの基準日を選択し、ﾃﾞｰﾀ読込ボタンを押してください。"));
    Label4->show();
    DataList1->clear();
    for (const intake::RegisteredDate& r : mRegistryRows) {
        auto* item = new QListWidgetItem(dates::slash(r.reference), DataList1);
        // The date itself is kept with the item, so selectedDate need not parse the displayed
        // text.
        item->setData(Qt::UserRole, r.reference);
    }
    // The first date is preselected so that reading and deleting have a target at once; with no
    // registered date nothing is selected.
    if (DataList1->count() > 0) DataList1->setCurrentRow(0);
    DataList1->show();
    Command3[1]->show();
    Command4[1]->show();
    DataList1->setFocus();
}

// Gives an invalid date when no item is current, so callers must test isValid before using it.
QDate frmCDatatorikomi::selectedDate() const {
    const QListWidgetItem* item = DataList1->currentItem();
    return item ? item->data(Qt::UserRole).toDate() : QDate();
}

void frmCDatatorikomi::Command1_Click() {
    ui::setFormWaitCursor(this);
    showNewDate();
    ui::restoreFormCursor(this);
}

void frmCDatatorikomi::Command2_Click() {
    ui::setFormWaitCursor(this);
    // Filling the list reads the database. The error is caught here so that the cursor is restored
    // after success and failure alike.
    try {
        showExistingDate();
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
    ui::restoreFormCursor(this);
}

// The argument is ignored: both cancel buttons lead back to the start.
void frmCDatatorikomi::Command3_Click(int) { showInitial(); }

void frmCDatatorikomi::Command5_Click() { help::showTopic(this, help::HelpArea::Wage, 4002); }

// Returns true when the entry is wrong, after telling the user why, so callers only have to stop.
// An empty box and an unreadable date are errors in any box; the reference date of a new intake
// must also pass the registry checks.
bool frmCDatatorikomi::CheckInputError(int index) {
    const QString text = Text1[index]->text().trimmed();
    if (text.isEmpty()) {
        ui::message(QStringLiteral("未入力は許されません。･･･") + column(index), QStringLiteral("入力エラー"),
                    ui::Icon::Critical);
        return true;
    }
    const std::optional<QDate> date = dates::parse(text);
    if (!date) {
        ui::message(QStringLiteral("日付の入力が正しくありません。･･･") + column(index), QStringLiteral("入力エラー"),
                    ui::Icon::Critical);
        return true;
    }
    // The age, service and family-age dates may repeat freely; only box 0 is compared with the
    // registry.
    if (index != 0 || !mEnteringNewDate) return false;
    try {
        if (intake::isRegistered(company::connection(), mode_, *date)) {
            ui::message(QStringLiteral("基準日が重複しています。"), QStringLiteral("入力エラー"), ui::Icon::Critical);
            return true;
        }
        mChosenDate = *date;
        // The database is asked for an earlier design only in modes whose registry requires one.
        if (intake::registryOf(mode_).needsEarlierDesign && !intake::hasEarlierDesignDate(company::connection(), *date)) {
            ui::restoreFormCursor(this);
            ui::message(QStringLiteral("基準日より前の賃金設計がありません。"), kDateTitle, ui::Icon::Critical);
            return true;
        }
    } catch (const Error& e) {
        ui::reportFailure(e);
        // A date that could not be checked counts as wrong, so it is not taken in.
        return true;
    }
    return false;
}

void frmCDatatorikomi::Command4_Click(int index) {
    if (index == 0)
        takeInNewDate();
    else
        readExistingDate();
}

void frmCDatatorikomi::takeInNewDate() {
    // Every shown box is checked again: one never entered may still be empty or wrong.
    for (int i = 0; i < 4; ++i) {
        // isHidden tells whether the box itself was hidden, whatever the state of the window
        // around it. Without this test an unused family-age box would fail as empty.
        if (Text1[i]->isHidden()) continue;
        if (CheckInputError(i)) {
            Text1[i]->setFocus();
            return;
        }
    }
    ui::setFormWaitCursor(this);
    // The family-age date defaults to today (the diagnosis work does not ask for it).
    if (Text1[3]->isHidden() || Text1[3]->text().trimmed().isEmpty()) Text1[3]->setText(dates::slash(QDate::currentDate()));
    intake::RegisteredDate row;
    row.reference = *dates::parse(Text1[0]->text());
    row.age = *dates::parse(Text1[1]->text());
    row.service = *dates::parse(Text1[2]->text());
    row.familyAge = *dates::parse(Text1[3]->text());
    mChosenDate = row.reference;
    // Declared outside the try block because the count decides how to go on after the commit.
    int found = 0;
    try {
        // The snapshot and the registration stand or fall together.
        sql::Transaction tx(company::connection());
        // The cutoff comes from the mode, so the same date can draw on different transfer rows in
        // different modes.
        company::snapshot::build(company::connection(), {row.reference, wage::intake::cutoffOf(mode_), row.age, row.service,
                                                row.familyAge, company::snapshot::AllTables});
        found = company::snapshot::inForceCount(company::connection());
        // With nobody in force the date is not registered, but the commit still keeps the rebuilt
        // snapshot.
        if (found > 0) intake::registerDate(company::connection(), mode_, row);
        tx.commit();
    } catch (const Error& e) {
        ui::restoreFormCursor(this);
        ui::reportFailure(e);
        return;
    }
    wage::gAgeDate = row.age;
    wage::gServiceDate = row.service;
    wage::gFamilyAgeDate = row.familyAge;
    // The dialog stays open and returns to its start so that another date can be tried; handOver
    // is not reached and gReferenceDate keeps its value.
    if (found == 0) {
        ui::message(intake::noEmployeeWarning(), kDateTitle, ui::Icon::Warning);
        ui::restoreFormCursor(this);
        showInitial();
        return;
    }
    handOver();
}

// Reopens a registered date with the age, service and family-age dates stored for it, so the
// snapshot is built again as of the same days.
void frmCDatatorikomi::readExistingDate() {
    ui::setFormWaitCursor(this);
    const QDate date = selectedDate();
    if (!date.isValid()) {
        ui::message(QStringLiteral("基準日を指定してください。"), kDateTitle);
        ui::restoreFormCursor(this);
        return;
    }
    if (ui::message(QStringLiteral("『") + dates::slash(date) + QStringLiteral("』でデータを取り込みます。"),
                    QStringLiteral("データ取込日の確認"), ui::Icon::None, ui::Buttons::YesNo) != ui::Answer::Yes) {
        ui::restoreFormCursor(this);
        return;
    }
    try {
        // Read anew instead of taken from mRegistryRows, since the row may have been deleted after
        // the list was filled. If several rows carry the date, the first one counts.
        const QVector<intake::RegisteredDate> rows = intake::rowsOn(company::connection(), mode_, date);
        if (rows.isEmpty()) throw Refusal(QStringLiteral("『%1』は登録されていません。").arg(dates::slash(date)));
        const intake::RegisteredDate& row = rows.first();
        company::snapshot::build(company::connection(), {date, wage::intake::cutoffOf(mode_), row.age, row.service,
                                                row.familyAge, company::snapshot::AllTables});
        // Set only after the snapshot was built, so a failure leaves the chosen date and the
        // globals as they were.
        mChosenDate = date;
        wage::gAgeDate = row.age;
        wage::gServiceDate = row.service;
        wage::gFamilyAgeDate = row.familyAge;
    } catch (const Error& e) {
        ui::restoreFormCursor(this);
        ui::reportFailure(e);
        return;
    }
    handOver();
}

// Last step of both ways in, to be called once mChosenDate and the other date globals are set. The
// reference date is stored first because the caption below is made from it.
void frmCDatatorikomi::handOver() {
    wage::gReferenceDate = mChosenDate;
    mRegistryRows.clear();
    ui::restoreFormCursor(this);
    accept();
    const QString caption = intake::registryOf(mode_).caption;
    // A mode without a caption ends here: the main window's caption stays and no menu opens.
    if (caption.isEmpty()) return;
    mainWindow::setReferenceCaption(caption + dates::longDate(wage::gReferenceDate));
    // The menu gets this dialog's parent, since the dialog itself has just been closed by
    // accept().
    intake::showModeMenu(mode_, parentWidget());
}

// Deletes the selected date after up to two questions. Each way out restores the cursor, either
// directly or through reload, which also reads the list again.
void frmCDatatorikomi::Command7_Click() {
    ui::setFormWaitCursor(this);
    const QDate date = selectedDate();
    if (!date.isValid()) {
        ui::message(QStringLiteral("基準日を指定してください。"), kDateTitle);
        ui::restoreFormCursor(this);
        return;
    }
    const QString shown = dates::slash(date);
    auto reload = [this] {
        try {
            showExistingDate();
        } catch (const Error& e) {
            ui::reportFailure(e);
        }
        ui::restoreFormCursor(this);
    };
    try {
        // Asked before the confirmation so that the user is not questioned about a date already
        // gone. deleteReferenceDate checks once more in its own transaction, for a row that
        // vanishes while the questions are open.
        if (intake::rowsOn(company::connection(), mode_, date).isEmpty()) {
            ui::message(QStringLiteral("『") + shown + QStringLiteral("』は登録されていません。"), kDateTitle,
                        ui::Icon::Critical);
            reload();
            return;
        }
    } catch (const Error& e) {
        ui::reportFailure(e);
        ui::restoreFormCursor(this);
        return;
    }
    if (ui::message(QStringLiteral(" ") + shown + QStringLiteral(" を削除しますか？"), QStringLiteral("削除の確認"),
                    ui::Icon::None, ui::Buttons::YesNo) != ui::Answer::Yes) {
        reload();
        return;
    }
    // Stays true for the other modes, where deleteReferenceDate does not look at it. In the
    // revision work a No spares the tables of datedTables, while the revision's own tables and the
    // registry rows still go.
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
    } catch (const Error&) {
        ui::message(QStringLiteral("処理中にエラーが発生しました。処理を取り消します。"), QStringLiteral("取消"),
                    ui::Icon::Information);
        ui::restoreFormCursor(this);
        return;
    }
    // Not an error but a refusal: no row was deleted, so the list is only brought up to date.
    if (!result.registered) {
        ui::message(QStringLiteral("『") + shown + QStringLiteral("』は登録されていません。"), kDateTitle,
                    ui::Icon::Critical);
        reload();
        return;
    }
    QStringList lines{QStringLiteral("基準日 ") + shown + QStringLiteral(" のデータを削除しました。")};
    // Tables that held nothing for the day are left out, which keeps the message short with the
    // long table lists. The registry rows are counted apart in registryRows and do not appear
    // here.
    for (const intake::DeletedRows& t : result.tables)
        if (t.rows > 0) lines << QStringLiteral("　%1: %2件").arg(t.table).arg(t.rows);
    ui::message(lines.join(QLatin1Char('\n')), QStringLiteral("削除完了"), ui::Icon::Information);
    // Takes the deleted date off the list and selects the first of those left, so several dates
    // can be deleted in a row.
    reload();
}
