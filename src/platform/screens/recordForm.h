#pragma once
// The frame of the record forms (employee record, transfer history, family, qualifications and
// the code-master editors): the primary record set, the strip of record buttons, the navigation
// strip with its status line "Record: n", the navigation keys, and the editing cycle (add, edit,
// update, cancel, delete) whose steps each form fills in.
#include "platform/screens/fields.h"
#include "platform/messageIcon.h"
#include "platform/screens/help.h"
#include "platform/recordset.h"

#include <QDialog>
#include <QSqlDatabase>

class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

class RecordFormBase : public QDialog {
    Q_OBJECT
public:
    RecordFormBase(QWidget* parent, help::HelpArea helpArea, int helpTopic);

    // The record buttons of the bottom strip and the navigation strip.
    QPushButton* addButton = nullptr;
    QPushButton* editButton = nullptr;
    QPushButton* deleteButton = nullptr;
    QPushButton* closeButton = nullptr;
    QPushButton* updateButton = nullptr;
    QPushButton* cancelButton = nullptr;
    QToolButton* firstButton = nullptr;
    QToolButton* previousButton = nullptr;
    QToolButton* nextButton = nullptr;
    QToolButton* lastButton = nullptr;
    QLabel* statusLabel = nullptr;  // "Record: n"
    // The help button at the top right.
    QToolButton* helpButton = nullptr;

    // The form's rows, one of them current (adoPrimaryRS).
    Recordset records;
    bool isEditing = false;
    bool isAdding = false;

    // The navigation buttons and keys; a step beyond either end beeps and stays.
    void moveToFirst();
    void moveToPrevious();
    void moveToNext();
    void moveToLast();
    // Closes the form while it browses.
    void closeForm();
    // The editing cycle: a new record, editing the current one, storing it after every check
    // (one transaction), dropping the edit, deleting the current record after the question.
    void startAdd();
    void startEdit();
    void storeRecord();
    void cancelEdit();
    void deleteRecord();
    void showHelp();

    // true: browsing (add/edit/delete/close shown, navigation enabled);
    // false: editing (update/cancel shown, navigation disabled). (ToggleEditButtons)
    void showRecordButtons(bool browsing);

    // The field checks of the form (validate-on-leave).
    fields::Validator validator{this};

protected:
    // Builds the two strips at the bottom and the help button; call from the form's setupUi
    // after the form's own controls, with the form's design width and height in twips. Where the
    // style makes a button taller than the strip's 300 twips, the form is taller by as much.
    void setupFrame(int widthTwips, int heightTwips);
    // The content area above the strips, where the form puts its own controls.
    QWidget* content() const { return content_; }

    // --- what each form fills in ---
    // Shows the current record in the controls (also when the set is off its rows: clear them).
    virtual void showCurrent() = 0;
    // Enables or disables the input controls (browsing: disabled).
    virtual void setInputsEnabled(bool enabled) = 0;
    // After a move to the first or last record and after the bounce at either end.
    virtual void afterEndMove() {}
    // Clears the controls for a new record and puts the defaults in.
    virtual void clearForAdd() = 0;
    // When editing begins (keep the key before the edit, say).
    virtual void beginEdit() {}
    // Every check of the form; false after one has shown its message.
    virtual bool checkAll() = 0;
    // Writes the record (isAdding: insert, else update) inside the open transaction and
    // returns the key value to show afterwards. Throws Failure on failure.
    virtual QVariant store(const QSqlDatabase& db) = 0;
    // Whether the current record may be deleted at all; false after the form has said why
    // (asked before the question).
    virtual bool isDeletable() { return true; }
    // The question asked before the current record is deleted, and its icon.
    virtual QString deleteQuestion() const;
    virtual ui::Icon deleteQuestionIcon() const { return ui::Icon::Question; }
    // Deletes the current record (and what belongs to it) inside the open transaction.
    virtual void deleteCurrent(const QSqlDatabase& db) = 0;
    // The key column the record set is re-read by after a store.
    virtual QString keyColumn() const = 0;
    // Enables the buttons that need a current record (sub-forms and the like); the frame does
    // edit, delete and the navigation itself.
    virtual void updateRecordButtons(bool hasRows) {}
    // Whether adding is offered at all (the form may disable addButton for some modes).
    virtual bool addAllowed() const { return true; }
    // Margin of the status label: its width is the form's width minus this (twips).
    virtual int statusMarginTwips() const { return 5800; }
    // The connection the record form writes through.
    virtual QSqlDatabase connection() const = 0;
    // Reads the record set again after a store or a delete; a form whose query is bound to the
    // stored key (a changed code, say) opens it again instead.
    virtual void requeryAfterChange() { records.requery(); }

    // Refreshes the status line and the buttons after the rows changed.
    void refreshButtons();
    void keyPressEvent(QKeyEvent* e) override;
    void reject() override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void onMoveComplete();
    bool handleKey(QKeyEvent* e);
    void layoutStatusStrip();
    void endEditing();
    // Where the focus rests after an edit ended: on the button that began it (edit, or add after
    // adding), or where that cannot be pressed now (no row left, adding not offered) on the other
    // of the two; on close only when neither can be pressed.
    QPushButton* restingButton(bool added) const;

    help::HelpArea helpArea_;
    int helpTopic_;
    QWidget* content_ = nullptr;
    QWidget* recordButtonStrip_ = nullptr;
    QWidget* navigationStrip_ = nullptr;
};
