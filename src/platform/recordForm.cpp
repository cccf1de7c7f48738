/*
 * Runs a dialog that browses, adds, edits and deletes the records of one record set. Moves of the
 * record set emit moveComplete, which onMoveComplete answers by writing the position and calling
 * showCurrent, so the navigation code moves the record set and leaves the fields alone. isEditing
 * and isAdding hold the mode: while either is set, navigation keys, closing and deleting are
 * refused and the arrow buttons are disabled, until update or cancel leads back through
 * endEditing. setupFrame has to run before refreshButtons or an editing method, because it creates
 * the buttons they use.
 */
#include "platform/recordForm.h"

#include "platform/db.h"
#include "platform/frame.h"
#include "platform/menuButtons.h"
#include "platform/ui.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

using frame::twips;

void reportRolledBack(const QString& error) {
    ui::message(QStringLiteral("処理中にエラーが発生しました。処理を取り消します。\n") + error, QStringLiteral("取消"),
                ui::Icon::Critical);
}

// The record set is connected here, before it can hold rows, so that opening it already shows its
// first record. The key filter sits on the application and is therefore called for other windows'
// events too; eventFilter sorts those out. Qt removes the filter when the form is destroyed.
RecordFormBase::RecordFormBase(QWidget* parent, help::HelpArea helpArea, int helpTopic)
    : QDialog(parent), helpArea_(helpArea), helpTopic_(helpTopic) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    content_ = new QWidget(this);
    connect(&adoPrimaryRS, &Recordset::moveComplete, this, &RecordFormBase::onMoveComplete);
    frame::install(this);
    // The form sees every key before the control that has the focus.
    qApp->installEventFilter(this);
}

// Splits the height into three strips: with 6000 twips the content takes 0 to 5400, the buttons
// 5400 to 5700 and the status strip 5700 to 6000. The form's own inputs therefore have 600 twips
// less than the height passed in.
void RecordFormBase::setupFrame(int widthTwips, int heightTwips) {
    setFixedSize(twips(widthTwips), twips(heightTwips));
    content_->setGeometry(0, 0, twips(widthTwips), twips(heightTwips - 600));

    picButtons = new QWidget(this);
    picButtons->setGeometry(0, twips(heightTwips - 600), twips(widthTwips), twips(300));
    auto button = [this](const char* caption, int left) {
        auto* b = new QPushButton(QString::fromUtf8(caption), picButtons);
        b->setGeometry(twips(left), 0, twips(1095), twips(300));
        // Without this, Enter in an input could press one of these buttons, as QDialog does with
        // auto-default buttons.
        b->setAutoDefault(false);
        return b;
    };
    cmdAdd = button("追加(&A)", 290);
    cmdEdit = button("編集(&E)", 1675);
    cmdDelete = button("削除(&D)", 3060);
    cmdClose = button("閉じる(&C)", 4445);
    // Update and cancel lie exactly on add and edit (290 and 1675), so the two groups must not be
    // visible together; ToggleEditButtons swaps them.
    cmdUpdate = button("更新(&U)", 290);
    cmdCancel = button("ｷｬﾝｾﾙ(&C)", 1675);
    cmdUpdate->setVisible(false);
    cmdCancel->setVisible(false);

    picStatBox = new QWidget(this);
    picStatBox->setGeometry(0, twips(heightTwips - 300), twips(widthTwips), twips(300));
    auto nav = [this](QStyle::StandardPixmap icon, int left) {
        auto* b = new QToolButton(picStatBox);
        b->setIcon(style()->standardIcon(icon));
        b->setGeometry(twips(left), 0, twips(345), twips(300));
        // An arrow takes no focus, so clicking it leaves the focus in the control that had it.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    cmdFirst = nav(QStyle::SP_MediaSkipBackward, 0);
    cmdPrevious = nav(QStyle::SP_MediaSeekBackward, 345);
    lblStatus = new QLabel(picStatBox);
    lblStatus->setGeometry(twips(690), 0, twips(3360), twips(285));
    lblStatus->setFrameStyle(QFrame::Box | QFrame::Plain);
    lblStatus->setAutoFillBackground(true);
    QPalette p = lblStatus->palette();
    p.setColor(QPalette::Window, QColor(255, 224, 192));
    lblStatus->setPalette(p);
    cmdNext = nav(QStyle::SP_MediaSeekForward, 4200);
    cmdLast = nav(QStyle::SP_MediaSkipForward, 4545);

    Command1 = new QToolButton(content_);
    Command1->setIcon(menus::helpIcon());
    Command1->setIconSize(QSize(28, 28));
    Command1->setGeometry(twips(widthTwips - 675 - 150), twips(60), twips(675), twips(675));

    // Close, cancel and help never run the check of the field being left.
    fields::Validator::noValidation(cmdClose);
    fields::Validator::noValidation(cmdCancel);
    fields::Validator::noValidation(Command1);
    for (QToolButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast}) b->setProperty("noValidation", true);

    connect(cmdFirst, &QToolButton::clicked, this, &RecordFormBase::cmdFirst_Click);
    connect(cmdPrevious, &QToolButton::clicked, this, &RecordFormBase::cmdPrevious_Click);
    connect(cmdNext, &QToolButton::clicked, this, &RecordFormBase::cmdNext_Click);
    connect(cmdLast, &QToolButton::clicked, this, &RecordFormBase::cmdLast_Click);
    connect(cmdClose, &QPushButton::clicked, this, &RecordFormBase::cmdClose_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &RecordFormBase::cmdCancel_Click);
    connect(Command1, &QToolButton::clicked, this, &RecordFormBase::Command1_Click);
    validator.onClick(cmdAdd, [this] { cmdAdd_Click(); });
    validator.onClick(cmdEdit, [this] { cmdEdit_Click(); });
    validator.onClick(cmdDelete, [this] { cmdDelete_Click(); });
    validator.onClick(cmdUpdate, [this] { cmdUpdate_Click(); });
    layoutStatusStrip();
}

// --- navigation ----------------------------------------------------------------------------------

void RecordFormBase::onMoveComplete() {
    // Shows "Record: 0" when the position is off the rows. The label is tested because the record
    // set may move before setupFrame has made it.
    if (lblStatus) lblStatus->setText(QStringLiteral("Record: %1").arg(adoPrimaryRS.absolutePosition()));
    showCurrent();
}

// afterEndMove follows the moves that are meant to land on the first or last record, and a step
// that was turned back at an end; an ordinary step to a neighbouring record does not call it.
void RecordFormBase::cmdFirst_Click() {
    if (adoPrimaryRS.isEmpty()) return;
    adoPrimaryRS.moveFirst();
    afterEndMove();
}

void RecordFormBase::cmdLast_Click() {
    if (adoPrimaryRS.isEmpty()) return;
    adoPrimaryRS.moveLast();
    afterEndMove();
}

// Stepping past the last record is allowed for a moment and then taken back: with 5 rows at index
// 4, moveNext goes to 5, the beep sounds and moveLast returns to 4. Both moves emit moveComplete,
// so showCurrent also runs once with no current row and must cope with null values.
void RecordFormBase::cmdNext_Click() {
    if (adoPrimaryRS.isEmpty() || adoPrimaryRS.eof()) return;
    adoPrimaryRS.moveNext();
    if (adoPrimaryRS.eof()) {
        ui::beep();
        adoPrimaryRS.moveLast();
        afterEndMove();
    }
}

void RecordFormBase::cmdPrevious_Click() {
    if (adoPrimaryRS.isEmpty() || adoPrimaryRS.bof()) return;
    adoPrimaryRS.movePrevious();
    if (adoPrimaryRS.bof()) {
        ui::beep();
        adoPrimaryRS.moveFirst();
        afterEndMove();
    }
}

// Does nothing during an edit, without the beep that reject() gives. done() ends the dialog
// directly and does not pass through reject().
void RecordFormBase::cmdClose_Click() {
    if (isEditing || isAdding) return;
    done(QDialog::Rejected);
}

void RecordFormBase::reject() {
    // Escape and the close box: never while a record is being edited; update or cancel first.
    if (isEditing || isAdding) {
        ui::beep();
        return;
    }
    QDialog::reject();
}

void RecordFormBase::Command1_Click() { help::showTopic(this, helpArea_, helpTopic_); }

// Filters keys for this window only: the active-window test and the window() comparison leave out
// keys meant for other dialogs. Returning true stops the event before the control sees it.
bool RecordFormBase::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && isActiveWindow()) {
        // Once per key: where it is delivered first (the focus widget, or the form itself),
        // not again as it travels up to the parents.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (watched == first && first->window() == this) return handleKey(static_cast<QKeyEvent*>(e));
    }
    return QDialog::eventFilter(watched, e);
}

// Reached by an Escape that handleKey let through during an edit and the focused control did not
// use; reject() then beeps and keeps the form open.
void RecordFormBase::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Returns true when the key is used up (Escape); navigation keys reach the control as well.
bool RecordFormBase::handleKey(QKeyEvent* e) {
    // During an edit the arrows, Home and End belong to the field being typed in, so none of them
    // may move the record.
    if (isEditing || isAdding) return false;
    // True for Ctrl alone: Ctrl+PageUp goes to the first record, while Ctrl+Shift+PageUp counts as
    // a plain PageUp and goes back one.
    const bool ctrl = (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
                      Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Escape: cmdClose_Click(); return true;
    case Qt::Key_End: cmdLast_Click(); break;
    case Qt::Key_Home: cmdFirst_Click(); break;
    case Qt::Key_Up:
    case Qt::Key_PageUp: ctrl ? cmdFirst_Click() : cmdPrevious_Click(); break;
    case Qt::Key_Down:
    case Qt::Key_PageDown: ctrl ? cmdLast_Click() : cmdNext_Click(); break;
    default: break;
    }
    return false;
}

void RecordFormBase::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    layoutStatusStrip();
}

// Fits the position label to the form's width and moves the two right-hand arrows after it. It can
// be called by a resize before the label exists, hence the first test; a width that comes out at
// zero or less leaves the label as it was.
void RecordFormBase::layoutStatusStrip() {
    if (!lblStatus) return;
    const int statusWidth = width() - twips(statusMarginTwips());
    if (statusWidth > 0) lblStatus->resize(statusWidth, lblStatus->height());
    // The label starts at 690 twips, so an offset of 700 beyond its width leaves a gap of 10.
    cmdNext->move(lblStatus->width() + twips(700), 0);
    cmdLast->move(cmdNext->x() + twips(340), 0);
}

// Enables the arrows for browsing even when there are no rows; refreshButtons has to follow to
// correct that, as it does in endEditing.
void RecordFormBase::ToggleEditButtons(bool browsing) {
    for (QPushButton* b : {cmdAdd, cmdEdit, cmdDelete, cmdClose}) b->setVisible(browsing);
    for (QPushButton* b : {cmdUpdate, cmdCancel}) b->setVisible(!browsing);
    for (QToolButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast}) b->setEnabled(browsing);
}

// Sets the buttons from the rows present. Adding depends on addAllowed() alone, so that a first
// record can be entered into an empty set.
void RecordFormBase::refreshButtons() {
    const bool rows = !adoPrimaryRS.isEmpty();
    cmdAdd->setEnabled(addAllowed());
    cmdEdit->setEnabled(rows);
    cmdDelete->setEnabled(rows);
    for (QToolButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast}) b->setEnabled(rows);
    updateRecordButtons(rows);
}

// --- editing cycle -------------------------------------------------------------------------------

void RecordFormBase::cmdAdd_Click() {
    if (!addAllowed() || isEditing || isAdding) return;
    // The mode is set before the hooks below run, so they already see it. The record set stays
    // where it is, which lets cancel return to the record shown before.
    isAdding = true;
    ToggleEditButtons(false);
    updateRecordButtons(false);
    clearForAdd();
    setInputsEnabled(true);
}

void RecordFormBase::cmdEdit_Click() {
    // Off the rows there is no record to edit, so the position is tested as well as the mode.
    if (isEditing || isAdding || adoPrimaryRS.bof() || adoPrimaryRS.eof()) return;
    isEditing = true;
    beginEdit();
    ToggleEditButtons(false);
    updateRecordButtons(false);
    setInputsEnabled(true);
}

// The common way out of an edit, for a stored record as for a dropped one. The buttons are swapped
// first because cmdClose must be visible to take the focus.
void RecordFormBase::endEditing() {
    isAdding = false;
    isEditing = false;
    ToggleEditButtons(true);
    // The record is stored or dropped: the focus leaves the fields for a button that checks
    // nothing, so that disabling them does not pass it from field to field with their checks.
    cmdClose->setFocus();
    // Drops a check that leaving the field may have queued, before the inputs are disabled.
    validator.clearPending();
    setInputsEnabled(false);
    refreshButtons();
}

// Stores in one transaction, then reads the rows again. If storing fails, endEditing is not
// reached: the form stays in its mode with the typed values, and the user can correct them or
// cancel. The busy cursor and the transaction end with the try block, before the message is shown.
void RecordFormBase::cmdUpdate_Click() {
    if (!isEditing && !isAdding) return;
    if (!checkAll()) return;
    const QSqlDatabase db = connection();
    QVariant key;
    try {
        ui::BusyCursor busy;
        sql::Transaction t(db);
        key = store(db);
        t.commit();
    } catch (const Error& e) {
        ui::reportRolledBack(e);
        return;
    }
    endEditing();
    // The record is already committed here, so a failure to read it back is reported on its own
    // and not as a rolled-back change.
    try {
        requeryAfterChange();
        // Goes to the stored record by its key, which for a new record is known only from store().
        // If the key is not among the rows, moving to the present index changes nothing but emits
        // moveComplete, and the fields show a record again.
        if (!adoPrimaryRS.locate(keyColumn(), key)) adoPrimaryRS.moveTo(adoPrimaryRS.index());
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
    refreshButtons();
}

void RecordFormBase::cmdCancel_Click() {
    if (!isEditing && !isAdding) return;
    endEditing();
    // The record as it was: shown again from the record set.
    adoPrimaryRS.moveTo(adoPrimaryRS.index());
}

QString RecordFormBase::deleteQuestion() const { return QStringLiteral("このレコードを削除しますか？"); }

// Deletes after a confirmation, in a transaction of its own. As with an update, the rows are read
// again in a second try block, since a failure there no longer undoes the deletion.
void RecordFormBase::cmdDelete_Click() {
    if (isEditing || isAdding || adoPrimaryRS.bof() || adoPrimaryRS.eof()) return;
    if (!ui::ask(deleteQuestion(), QStringLiteral("削除の確認"), ui::Icon::Question, true)) return;
    const QSqlDatabase db = connection();
    try {
        ui::BusyCursor busy;
        sql::Transaction t(db);
        deleteCurrent(db);
        t.commit();
    } catch (const Error& e) {
        ui::reportRolledBack(e);
        return;
    }
    try {
        requeryAfterChange();
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
    // Runs even when the requery failed; after the last record is gone it disables edit, delete
    // and the arrows.
    refreshButtons();
}
