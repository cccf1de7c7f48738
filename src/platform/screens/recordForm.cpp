#include "platform/screens/recordForm.h"

#include "platform/db.h"
#include "platform/screens/frame.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <algorithm>

using frame::twips;

RecordFormBase::RecordFormBase(QWidget* parent, help::HelpArea helpArea, int helpTopic)
    : QDialog(parent), helpArea_(helpArea), helpTopic_(helpTopic) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    content_ = new QWidget(this);
    connect(&records, &Recordset::moveComplete, this, &RecordFormBase::onMoveComplete);
    frame::install(this);
    // The form sees every key before the control that has the focus.
    qApp->installEventFilter(this);
}

void RecordFormBase::setupFrame(int widthTwips, int heightTwips) {
    content_->setGeometry(0, 0, twips(widthTwips), twips(heightTwips - 600));

    recordButtonStrip_ = new QWidget(this);
    recordButtonStrip_->setObjectName(QStringLiteral("picButtons"));
    auto button = [this](const char* name, const char* caption, int left) {
        auto* b = new QPushButton(QString::fromUtf8(caption), recordButtonStrip_);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips(left), 0, twips(1095), twips(300));
        b->setAutoDefault(false);
        return b;
    };
    addButton = button("cmdAdd", "追加(&A)", 290);
    editButton = button("cmdEdit", "編集(&E)", 1675);
    deleteButton = button("cmdDelete", "削除(&D)", 3060);
    closeButton = button("cmdClose", "閉じる(&C)", 4445);
    updateButton = button("cmdUpdate", "更新(&U)", 290);
    cancelButton = button("cmdCancel", "ｷｬﾝｾﾙ(&C)", 1675);
    updateButton->setVisible(false);
    cancelButton->setVisible(false);
    // The buttons are 300 twips high, or as high as the style makes a button for the font where
    // that is more (its margins grow with the screen's dots an inch): the strip and the form grow
    // by the difference.
    const QList<QPushButton*> recordButtons = {addButton, editButton, deleteButton, closeButton, updateButton, cancelButton};
    int buttonHeight = twips(300);
    for (QPushButton* b : recordButtons) buttonHeight = std::max(buttonHeight, b->sizeHint().height());
    for (QPushButton* b : recordButtons) b->resize(b->width(), buttonHeight);
    const int taller = buttonHeight - twips(300);
    setFixedSize(twips(widthTwips), twips(heightTwips) + taller);
    recordButtonStrip_->setGeometry(0, twips(heightTwips - 600), twips(widthTwips), buttonHeight);

    navigationStrip_ = new QWidget(this);
    navigationStrip_->setObjectName(QStringLiteral("picStatBox"));
    navigationStrip_->setGeometry(0, twips(heightTwips - 300) + taller, twips(widthTwips), twips(300));
    auto nav = [this](const char* name, QStyle::StandardPixmap icon, int left) {
        auto* b = new QToolButton(navigationStrip_);
        b->setObjectName(QString::fromLatin1(name));
        b->setIcon(style()->standardIcon(icon));
        b->setGeometry(twips(left), 0, twips(345), twips(300));
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    firstButton = nav("cmdFirst", QStyle::SP_MediaSkipBackward, 0);
    previousButton = nav("cmdPrevious", QStyle::SP_MediaSeekBackward, 345);
    statusLabel = new QLabel(navigationStrip_);
    statusLabel->setObjectName(QStringLiteral("lblStatus"));
    statusLabel->setGeometry(twips(690), 0, twips(3360), twips(285));
    statusLabel->setFrameStyle(QFrame::Box | QFrame::Plain);
    statusLabel->setAutoFillBackground(true);
    QPalette p = statusLabel->palette();
    p.setColor(QPalette::Window, QColor(255, 224, 192));
    statusLabel->setPalette(p);
    nextButton = nav("cmdNext", QStyle::SP_MediaSeekForward, 4200);
    lastButton = nav("cmdLast", QStyle::SP_MediaSkipForward, 4545);

    helpButton = new QToolButton(content_);
    helpButton->setObjectName(QStringLiteral("Command1"));
    helpButton->setIcon(menus::helpIcon());
    helpButton->setIconSize(QSize(28, 28));
    helpButton->setGeometry(twips(widthTwips - 675 - 150), twips(60), twips(675), twips(675));

    // Close, cancel and help never run the check of the field being left.
    fields::Validator::noValidation(closeButton);
    fields::Validator::noValidation(cancelButton);
    fields::Validator::noValidation(helpButton);
    for (QToolButton* b : {firstButton, previousButton, nextButton, lastButton}) b->setProperty("noValidation", true);

    connect(firstButton, &QToolButton::clicked, this, &RecordFormBase::moveToFirst);
    connect(previousButton, &QToolButton::clicked, this, &RecordFormBase::moveToPrevious);
    connect(nextButton, &QToolButton::clicked, this, &RecordFormBase::moveToNext);
    connect(lastButton, &QToolButton::clicked, this, &RecordFormBase::moveToLast);
    connect(closeButton, &QPushButton::clicked, this, &RecordFormBase::closeForm);
    connect(cancelButton, &QPushButton::clicked, this, &RecordFormBase::cancelEdit);
    connect(helpButton, &QToolButton::clicked, this, &RecordFormBase::showHelp);
    validator.onClick(addButton, [this] { startAdd(); });
    validator.onClick(editButton, [this] { startEdit(); });
    validator.onClick(deleteButton, [this] { deleteRecord(); });
    validator.onClick(updateButton, [this] { storeRecord(); });
    layoutStatusStrip();
}

// --- navigation ----------------------------------------------------------------------------------

void RecordFormBase::onMoveComplete() {
    if (statusLabel) statusLabel->setText(QStringLiteral("Record: %1").arg(records.absolutePosition()));
    showCurrent();
}

void RecordFormBase::moveToFirst() {
    if (records.isEmpty()) return;
    records.moveFirst();
    afterEndMove();
}

void RecordFormBase::moveToLast() {
    if (records.isEmpty()) return;
    records.moveLast();
    afterEndMove();
}

void RecordFormBase::moveToNext() {
    if (records.isEmpty() || records.isAfterLast()) return;
    records.moveNext();
    if (records.isAfterLast()) {
        ui::beep();
        records.moveLast();
        afterEndMove();
    }
}

void RecordFormBase::moveToPrevious() {
    if (records.isEmpty() || records.isBeforeFirst()) return;
    records.movePrevious();
    if (records.isBeforeFirst()) {
        ui::beep();
        records.moveFirst();
        afterEndMove();
    }
}

void RecordFormBase::closeForm() {
    if (isEditing || isAdding) return;
    done(QDialog::Rejected);
}

void RecordFormBase::reject() {
    // Escape: never while a record is being edited; update or cancel first.
    if (isEditing || isAdding) {
        ui::beep();
        return;
    }
    QDialog::reject();
}

void RecordFormBase::closeEvent(QCloseEvent* e) {
    // The close box while a record is being edited: the form stays open and says why.
    if (isEditing || isAdding) {
        e->ignore();
        ui::message(QStringLiteral("編集中のデータがあります。\n［更新］で保存するか［ｷｬﾝｾﾙ］で取り消してから閉じてください。"),
                    QStringLiteral("確認"), ui::Icon::Information);
        return;
    }
    QDialog::closeEvent(e);
}

void RecordFormBase::showHelp() { help::showTopic(this, helpArea_, helpTopic_); }

bool RecordFormBase::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress && isActiveWindow()) {
        // Once per key: where it is delivered first (the focus widget, or the form itself),
        // not again as it travels up to the parents.
        QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : this;
        if (watched == first && first->window() == this) return handleKey(static_cast<QKeyEvent*>(e));
    }
    return QDialog::eventFilter(watched, e);
}

void RecordFormBase::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Returns true when the key is used up. While the form browses, Escape closes it and the
// navigation keys move the record and only the record: the control with the focus (an option
// button, a list, a number box) does not take them as well to change its setting, nor to move
// the focus on. Every other key, and every key while a record is edited, is the control's.
bool RecordFormBase::handleKey(QKeyEvent* e) {
    if (isEditing || isAdding) return false;
    const bool ctrl = (e->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier)) ==
                      Qt::ControlModifier;
    switch (e->key()) {
    case Qt::Key_Escape: closeForm(); return true;
    case Qt::Key_End: moveToLast(); return true;
    case Qt::Key_Home: moveToFirst(); return true;
    case Qt::Key_Up:
    case Qt::Key_PageUp: ctrl ? moveToFirst() : moveToPrevious(); return true;
    case Qt::Key_Down:
    case Qt::Key_PageDown: ctrl ? moveToLast() : moveToNext(); return true;
    default: return false;
    }
}

void RecordFormBase::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    layoutStatusStrip();
}

void RecordFormBase::layoutStatusStrip() {
    if (!statusLabel) return;
    const int statusWidth = width() - twips(statusMarginTwips());
    if (statusWidth > 0) statusLabel->resize(statusWidth, statusLabel->height());
    nextButton->move(statusLabel->width() + twips(700), 0);
    lastButton->move(nextButton->x() + twips(340), 0);
}

void RecordFormBase::showRecordButtons(bool browsing) {
    for (QPushButton* b : {addButton, editButton, deleteButton, closeButton}) b->setVisible(browsing);
    for (QPushButton* b : {updateButton, cancelButton}) b->setVisible(!browsing);
    for (QToolButton* b : {firstButton, previousButton, nextButton, lastButton}) b->setEnabled(browsing);
}

void RecordFormBase::refreshButtons() {
    const bool rows = !records.isEmpty();
    addButton->setEnabled(addAllowed());
    editButton->setEnabled(rows);
    deleteButton->setEnabled(rows);
    for (QToolButton* b : {firstButton, previousButton, nextButton, lastButton}) b->setEnabled(rows);
    updateRecordButtons(rows);
}

// --- editing cycle -------------------------------------------------------------------------------

void RecordFormBase::startAdd() {
    if (!addAllowed() || isEditing || isAdding) return;
    isAdding = true;
    showRecordButtons(false);
    updateRecordButtons(false);
    clearForAdd();
    setInputsEnabled(true);
}

void RecordFormBase::startEdit() {
    if (isEditing || isAdding || records.isBeforeFirst() || records.isAfterLast()) return;
    isEditing = true;
    beginEdit();
    showRecordButtons(false);
    updateRecordButtons(false);
    setInputsEnabled(true);
}

QPushButton* RecordFormBase::restingButton(bool added) const {
    for (QPushButton* b : {added ? addButton : editButton, added ? editButton : addButton})
        if (b->isEnabled()) return b;
    return closeButton;
}

void RecordFormBase::endEditing() {
    const bool added = isAdding;
    isAdding = false;
    isEditing = false;
    showRecordButtons(true);
    // The record is stored or dropped: the focus leaves the fields for the button that began the
    // edit, checking none of them, before they are disabled (which would otherwise pass it from
    // field to field with their checks).
    validator.moveFocusUnchecked(restingButton(added));
    setInputsEnabled(false);
    refreshButtons();
}

void RecordFormBase::storeRecord() {
    if (!isEditing && !isAdding) return;
    if (!checkAll()) return;
    const bool added = isAdding;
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
    ui::attempt([&] {
        requeryAfterChange();
        if (!records.locate(keyColumn(), key)) records.moveTo(records.index());
    });
    refreshButtons();
    // The rows read again may leave the button the focus rests on disabled.
    if (QPushButton* b = restingButton(added); !b->hasFocus()) b->setFocus(Qt::OtherFocusReason);
}

void RecordFormBase::cancelEdit() {
    if (!isEditing && !isAdding) return;
    endEditing();
    // The record as it was: shown again from the record set.
    records.moveTo(records.index());
}

QString RecordFormBase::deleteQuestion() const { return QStringLiteral("このレコードを削除しますか？"); }

void RecordFormBase::deleteRecord() {
    if (isEditing || isAdding || records.isBeforeFirst() || records.isAfterLast()) return;
    if (!isDeletable()) return;
    if (!ui::ask(deleteQuestion(), QStringLiteral("削除の確認"), deleteQuestionIcon(), true)) return;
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
    ui::attempt([&] { requeryAfterChange(); });
    refreshButtons();
}
