#pragma once
// Field conventions of the input forms: a field's check runs when the focus leaves it and a
// refusal keeps the focus there; Enter moves on like Tab in a box and presses a focused button;
// boxes of numbers and dates, with the input method off and its full-width forms taken as
// half-width; select-all on focus; lists the user chooses a line from with the keys.
#include "platform/text.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QAbstractButton;
class QAbstractItemView;
class QDropEvent;
class QFocusEvent;
class QKeyEvent;
class QLineEdit;
class QWidget;

namespace fields {

// Whether the focus arriving with this event was moved by the user (Tab, Enter, a click, a
// shortcut) or on purpose by the form's own code. Not when a message box, a popup list or
// another window only gives it back, nor when the form hid or disabled the control that held
// it and Qt moved it on by itself (a lock of the conditions passing it through each control it
// locks in turn): what a control does on entry is not done then.
bool isEntryByUserOrForm(const QFocusEvent* e);

// Ctrl+Y and Ctrl+Shift+Z: the keys that make an undone edit again in a box of numbers or dates
// and in a box of several lines, whichever of them the desktop's key scheme names for it.
bool isRedoKey(const QKeyEvent* k);

// The checks of one form's fields. A check returns false after it has shown its message.
//
// - Moving the focus from a field to another field or to a button that causes validation runs
//   the field's check; on refusal the focus goes back to the field.
// - Buttons marked with noValidation() (help, close, cancel) never run a check. A click on one
//   that takes no focus counts as leaving the field that has it, unchecked: a later click on a
//   button that causes validation, or the user moving on, does not check that field until the
//   user enters it again.
// - A button connected with onClick() runs the pending check first and its handler only when
//   the check passes; with the mouse the check runs at the click, not at the press.
// - While a check runs (and its message box has the focus) no other check starts.
// - A field that the form hides or disables while it has the focus is not checked: the focus
//   that Qt then moves on by itself is no leaving by the user. Nor is the check left pending at
//   a button that its own click hides or disables. So a cancel, close or help button whose
//   handler hides or disables fields and itself runs no check through them.
class Validator : public QObject {
public:
    explicit Validator(QWidget* form);

    using Check = std::function<bool()>;
    void add(QWidget* field, Check check);
    // The button does not cause validation.
    static void noValidation(QAbstractButton* button);
    // Connects a button's click: runs the pending check, then the handler.
    void onClick(QAbstractButton* button, std::function<void()> handler);
    // Runs the check of the field that has the focus or that the focus left for a button;
    // true when there is none or it passes.
    bool validatePending();
    // Forgets a pending check (after a cancel restored the record, say).
    void clearPending() { pending_ = nullptr; }
    // Moves the focus to the control as the form's own step (an edit stored or dropped, say):
    // the field it leaves is not checked, now or later, whether the control causes validation
    // or not, and no pending check is left.
    void moveFocusUnchecked(QWidget* control);
    // Runs one field's check as leaving it would (without moving the focus).
    bool check(QWidget* field);
    // Whether the field has a check here.
    bool checks(const QWidget* field) const;

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Entry {
        QPointer<QWidget> field;
        Check check;
    };
    // The field with the focus was left through a button that does not check.
    void excuseFocusedField();
    Entry* find(QObject* w);
    bool runCheck(Entry& e, bool refocus);
    // The focus left the field for a widget that does not check (or whose click decides).
    void leavePending(QWidget* field, QWidget* via);

    QWidget* form_;
    std::vector<Entry> entries_;
    QPointer<QWidget> pending_;
    QPointer<QWidget> via_;  // where the focus went when the pending check was left
    QPointer<QWidget> excused_;  // left through a button that does not check, focus still in it
    bool running_ = false;
};

// The Enter key, one rule for every form of the program (installed on the application as it
// starts, before the forms' own key handling):
// - Enter (Return, or Enter on the keypad) on the push button or picture button that has the
//   focus presses it, as Space does, on every form, whether or not the button is a default one;
//   held down, it presses once.
// - On a form with enterMovesOn, Enter in a box moves the focus on (below).
// - Anywhere else Enter is the control's, and then the form's: a form with a default button
//   (QPushButton::isDefault) presses that one, a message box its default answer. A form's
//   default button is only the one it makes so (QPushButton::setDefault): Qt's own choice of a
//   default for a dialog (its first push button, or the one that had the focus last) is
//   switched off, so that on a form with none Enter presses no button the user did not choose.

// Enter and Return move the focus on as Tab does, in every line edit, combo, spin and date box
// of the form (not on buttons or in multi-line text), also in those it makes afterwards (the
// rows it adds as it loads).
void enterMovesOn(QWidget* form);
// Enter on this one control (an option button, say) moves the focus on as in a box of a form
// with enterMovesOn.
void enterMovesOnFrom(QWidget* control);
// Whether Enter in the control moves the focus on: a box of a form that has the rule, or a
// control given it by enterMovesOnFrom.
bool movesOnWithEnter(const QWidget* control);

// A list the user chooses a line from (a company, an item, a date). Getting the focus chooses no
// line: the list only marks its first line as the current one. While no line is chosen, Up and
// Down choose that current line instead of moving away from it, so that the first press of
// either chooses the first line; Home, End, Page Up and Page Down choose the line they reach,
// the current one too. Once a line is chosen the keys move the choice as usual. A grid of rows
// chooses as a list does: Home and End go to its first and last line, and Tab and Shift+Tab move
// on to the next control as from any field (not among its cells, choosing the line passed).
void choiceList(QAbstractItemView* list);

// The action a box answers a drag of text from elsewhere (another box, another program) with, of
// which it would take `taken` of the `incoming` units, so that the source deletes nothing the box
// does not get: the proposed action for a text taken whole (a move stays a move), a copy for a
// part, and none (Qt::IgnoreAction, a refusal) for nothing, or for a part where the source offers
// no copy. Every one-line box of the program answers so (those of Qt's own dialogs too), and the
// box of several lines; a box that is disabled or read-only as a drag's move or its drop reaches it
// takes nothing.
Qt::DropAction dropAnswer(const QDropEvent* e, qsizetype taken, qsizetype incoming);

// A box that takes a number (a code, a count, an amount), a date, or a postal code, phone or fax
// number, and no Japanese text:
// - The input method is off while it has the focus, so that the keys type what they show: the
//   box answers the input method's ImEnabled query with false, which is what Qt's ibus and fcitx5
//   plugins read before they hand a key to the engine (the widget attribute alone does not do it
//   for a line edit).
// - Whatever still arrives in the forms the input method makes, committed by an engine that
//   composes all the same, pasted, or dropped, is taken in its half-width form
//   (text::halfWidthEntry): "７７" as "77", "１９８１・６・２４" in a date box as "1981/6/24", "１２，５００"
//   as "12,500", "１５４－０００１" as "154-0001". The box's own check then reads it as typed.
// - With a pattern, only text that matches it whole in that form is taken: a key or a paste that
//   would not match is refused whole, as the box refuses a key it does not take. A grouped number
//   committed or pasted into a box that takes no comma is taken without its commas ("１２，５００"
//   or "32,500" as "12500" or "32500"), as its keys would have typed it; what the program itself
//   puts in the box (setText) keeps its commas. A paste longer than the box's length is cut by the
//   box before its commas are taken out.
// - What the box takes so of a paste, drop or commit is one edit of the box, as a plain paste is,
//   apart from the characters typed before and after it: the caret stands after what it brought,
//   Ctrl+Z brings back the text, selection and caret before it (where the program's own commas
//   went with the edit, the part it replaced comes back selected), and one Ctrl+Y or
//   Ctrl+Shift+Z makes it again. A comma typed between digits is a refused key, as any key the
//   box does not take, and leaves the program's own text as it is.
void halfWidthEntry(QLineEdit* box, text::Entry entry, const QString& pattern = {});
// A date box: halfWidthEntry(box, Entry::Date).
void dateBox(QLineEdit* box);
// What the box was made to take by halfWidthEntry (digitsOnly, dateBox); nullopt for a box of
// free text, in which the input method stays on.
std::optional<text::Entry> entryOf(const QLineEdit* box);

// A postal code, phone or fax box: halfWidthEntry(box, Entry::Phone). Its check stays the form's.
void phoneBox(QLineEdit* box);
// Of the characters typed into the box, only those `takes` accepts arrive. Every other key is the
// box's as in any text box: editing and moving, Enter, and the keys with Ctrl (copy, cut, paste,
// select all, undo) among them. A drop that brings a character the keys would not type (in its
// half-width form, in a box of numbers) is refused whole, as a validator refuses it (dropAnswer):
// the source keeps it. A paste is taken as it comes, and left to the form's check.
void typedCharacters(QLineEdit* box, std::function<bool(QChar)> takes);

// Only the digits 0-9 can be typed or pasted (a paste with any other character is refused
// whole), also as the input method makes them (halfWidthEntry). With allowMinus a leading "-" is
// accepted too. maxLength limits the characters.
void digitsOnly(QLineEdit* box, int maxLength = 0, bool allowMinus = false);

// A field enabled on a white ground, or disabled on the grey (RGB 192, 192, 192) of a field that
// another one's value has locked.
void setFieldEnabled(QWidget* field, bool enabled);

// Selects the whole text of a text box (SelectAllText).
void selectAllText(QLineEdit* box);
// The box selects its whole text whenever it is entered (isEntryByUserOrForm).
void selectAllOnFocus(QLineEdit* box);
// The same for every line edit of the form.
void selectAllOnFocusAll(QWidget* form);

}  // namespace fields

namespace text {

// The check of a free-text field before it is stored (text::freeTextRefusal): shows at most
// one message (title "入力のエラー", critical icon) and returns false after a refusal.
bool checkFreeText(const QString& text, int maxBytes, bool allowEmpty, const QString& label);

}  // namespace text
