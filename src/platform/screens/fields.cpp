#include "platform/screens/fields.h"
#include "platform/screens/ui.h"
#include "platform/text.h"


#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMenu>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <memory>
#include <utility>

namespace fields {
namespace {

const char* const kNoValidation = "noValidation";
const char* const kEnterMovesOn = "enterMovesOn";

bool causesValidation(QWidget* w) { return w && !w->property(kNoValidation).toBool(); }

// A field that is hidden or disabled cannot be left by the user.
bool isTakenAway(const QWidget* field) { return !field->isVisible() || !field->isEnabled(); }

// Watches every focus change of the program: whether the control that lost the focus last had
// been hidden or disabled at that moment.
class FocusWatch : public QObject {
public:
    static FocusWatch& instance() {
        static FocusWatch* watch = [] {
            auto* w = new FocusWatch(qApp);
            qApp->installEventFilter(w);
            return w;
        }();
        return *watch;
    }
    // Of the focus arriving now: whether the control it left was taken away.
    bool entryLeftATakenAwayControl() const { return entryFromTakenAway_; }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!watched->isWidgetType()) return false;
        if (e->type() == QEvent::FocusOut) {
            leftTakenAway_ = static_cast<QFocusEvent*>(e)->reason() != Qt::ActiveWindowFocusReason &&
                             isTakenAway(static_cast<QWidget*>(watched));
        } else if (e->type() == QEvent::FocusIn) {
            // Seen here before the control's own filters.
            entryFromTakenAway_ = leftTakenAway_;
            leftTakenAway_ = false;
        }
        return false;
    }

private:
    using QObject::QObject;
    bool leftTakenAway_ = false;
    bool entryFromTakenAway_ = false;
};

bool isEnterKey(const QKeyEvent* k) { return k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter; }

// Tells a held Enter's repeats from a new press. The window system repeats a held key as a
// release and a press at one moment; Qt marks such a press as a repeat only where it sees both
// together, and where the program was busy as the key repeated (a record stored by 更新) it
// misses some and hands them on as new presses. A press at the very moment of the last release
// is a repeat all the same: no hand lets go of a key and presses it again within one millisecond.
class EnterRepeats {
public:
    // Notes a release of Enter, wherever it goes.
    void released(const QKeyEvent* k) { lastRelease_ = k->timestamp(); }
    bool isRepeat(const QKeyEvent* k) const {
        return k->isAutoRepeat() || (k->timestamp() != 0 && k->timestamp() == lastRelease_);
    }

private:
    quint64 lastRelease_ = 0;
};

// The Enter key on every form of the program, one rule installed on the application as it
// starts: the forms' own filters and key handlers see the key after it. Enter on a push button or
// a picture button presses it, and in a box of a form with enterMovesOn it moves the focus on;
// anywhere else it is the control's, and then the form's.
class EnterKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Polish) {
            if (auto* b = qobject_cast<QPushButton*>(watched)) keepDefaultAsMade(b);
            return false;
        }
        if (e->type() == QEvent::KeyRelease) {
            if (isEnterKey(static_cast<QKeyEvent*>(e))) repeats_.released(static_cast<QKeyEvent*>(e));
            return false;
        }
        if (e->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if (!isEnterKey(k)) return false;
        if (k->modifiers() & ~Qt::KeypadModifier) return false;
        auto* w = static_cast<QWidget*>(watched);
        if (qobject_cast<QPushButton*>(w) || qobject_cast<QToolButton*>(w)) {
            // Held down, it presses once, as Space does.
            if (!repeats_.isRepeat(k)) static_cast<QAbstractButton*>(w)->click();
            return true;
        }
        if (!movesOnWithEnter(w)) return false;
        QComboBox* combo = qobject_cast<QComboBox*>(w);
        if (!combo) combo = qobject_cast<QComboBox*>(w->parentWidget());
        if (combo && combo->view() && combo->view()->isVisible()) return false;  // choosing in the list
        QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(w, &tab);
        return true;
    }

private:
    // A form's default button is the one the form makes default, if any. Qt would otherwise make
    // a dialog's first push button its default as it shows (and any push button the default
    // while it has the focus), so that Enter on an option, in a list or in a box without the
    // rule pressed a button the user never chose. Qt's own dialogs (message boxes, file and
    // print dialogs) keep their ways.
    static void keepDefaultAsMade(QPushButton* b) {
        if (b->isDefault()) return;
        const QWidget* window = b->window();
        for (const char* qtDialog : {"QMessageBox", "QFileDialog", "QAbstractPrintDialog", "QPrintPreviewDialog",
                                     "QPageSetupDialog", "QInputDialog", "QColorDialog", "QFontDialog",
                                     "QProgressDialog", "QErrorMessage", "QWizard"})
            if (window->inherits(qtDialog)) return;
        b->setAutoDefault(false);
    }

    EnterRepeats repeats_;
};

// As the application is made, before any form: every form of the program and of a test has
// the rule, the main window and the message boxes too.
void installEnterKeys() { QCoreApplication::instance()->installEventFilter(new EnterKeys(QCoreApplication::instance())); }
Q_COREAPP_STARTUP_FUNCTION(installEnterKeys)

// The keys of a list the user chooses from (choiceList).
class ChoiceKeysFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::KeyPress || passingOn_) return false;
        auto* list = qobject_cast<QAbstractItemView*>(watched);
        const auto* k = static_cast<QKeyEvent*>(e);
        if (!list || !list->selectionModel() || (k->modifiers() & ~Qt::KeypadModifier)) return false;
        // In a grid Home and End go to the first and last line, as in a list, not to the ends of
        // the current line.
        if (auto* grid = qobject_cast<QTableView*>(list); grid && (k->key() == Qt::Key_Home || k->key() == Qt::Key_End)) {
            chooseEndLine(grid, k->key() == Qt::Key_Home);
            return true;
        }
        const QItemSelectionModel* chosen = list->selectionModel();
        if (chosen->hasSelection() || !list->currentIndex().isValid()) return false;
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
            chooseCurrent(list);
            return chosen->hasSelection();  // a line that cannot be chosen is moved away from
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            // The list moves and chooses as usual; where the move stays on the current line, it
            // chooses that line.
            passingOn_ = true;
            QApplication::sendEvent(list, e);
            passingOn_ = false;
            if (!chosen->hasSelection()) chooseCurrent(list);
            return true;
        default: return false;
        }
    }

private:
    static void chooseCurrent(QAbstractItemView* list) { list->setCurrentIndex(list->currentIndex()); }
    // Makes the first (or last) shown line that can be chosen the current one, and so chooses it.
    static void chooseEndLine(QTableView* grid, bool first) {
        const QAbstractItemModel* model = grid->model();
        int column = grid->currentIndex().column();
        for (int c = 0; column < 0 && c < model->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) column = c;
        if (column < 0) return;
        const int rows = model->rowCount();
        for (int i = 0; i < rows; ++i) {
            const int row = first ? i : rows - 1 - i;
            const QModelIndex cell = model->index(row, column);
            const Qt::ItemFlags choosable = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
            if (!grid->isRowHidden(row) && (model->flags(cell) & choosable) == choosable) {
                grid->setCurrentIndex(cell);
                return;
            }
        }
    }
    bool passingOn_ = false;
};

}  // namespace

void choiceList(QAbstractItemView* list) {
    list->setTabKeyNavigation(false);
    list->installEventFilter(new ChoiceKeysFilter(list));
}

void selectAllText(QLineEdit* box) {
    if (box) box->setSelection(0, box->text().size());
}

namespace {

class SelectAllFilter : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        // Only as the box is entered: the focus given back by the box's own menu or another
        // window leaves the cursor and the selection where they were, so that a paste from the
        // menu goes where the user put the cursor.
        if (e->type() == QEvent::FocusIn && isEntryByUserOrForm(static_cast<QFocusEvent*>(e))) {
            if (auto* box = qobject_cast<QLineEdit*>(watched)) {
                // After the mouse press has placed the cursor.
                QTimer::singleShot(0, box, [box] { selectAllText(box); });
            }
        }
        return false;
    }
};

}  // namespace

bool isEntryByUserOrForm(const QFocusEvent* e) {
    if (e->reason() == Qt::ActiveWindowFocusReason || e->reason() == Qt::PopupFocusReason) return false;
    return !FocusWatch::instance().entryLeftATakenAwayControl();
}

bool isRedoKey(const QKeyEvent* k) {
    const auto mods = k->modifiers() & ~Qt::KeypadModifier;
    return (k->key() == Qt::Key_Y && mods == Qt::ControlModifier) ||
           (k->key() == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::ShiftModifier));
}

Validator::Validator(QWidget* form) : QObject(form), form_(form) { FocusWatch::instance(); }

void Validator::add(QWidget* field, Check check) {
    entries_.push_back({field, std::move(check)});
    field->installEventFilter(this);
}

void Validator::noValidation(QAbstractButton* button) {
    button->setProperty(kNoValidation, true);
    QObject::connect(button, &QAbstractButton::pressed, button, [button] {
        if (button->focusPolicy() & Qt::ClickFocus) return;  // the focus leaves the field as usual
        const auto objects = button->window()->findChildren<QObject*>();
        for (QObject* o : objects)
            if (auto* v = dynamic_cast<Validator*>(o)) v->excuseFocusedField();
    });
}

void Validator::excuseFocusedField() {
    QWidget* focused = QApplication::focusWidget();
    if (!find(focused)) return;
    excused_ = focused;
    if (pending_ == focused) pending_ = nullptr;
}

Validator::Entry* Validator::find(QObject* w) {
    for (Entry& e : entries_)
        if (e.field == w) return &e;
    return nullptr;
}

bool Validator::runCheck(Entry& e, bool refocus) {
    if (running_) return true;
    running_ = true;
    const bool ok = e.check();
    // Taking the focus back leaves the field it had moved to, which the user never left: no
    // check of that field runs meanwhile (two refusing fields would otherwise call each other).
    if (!ok && refocus && e.field) e.field->setFocus(Qt::OtherFocusReason);
    running_ = false;
    if (ok && pending_ == e.field) pending_ = nullptr;
    return ok;
}

bool Validator::check(QWidget* field) {
    Entry* e = find(field);
    return !e || runCheck(*e, false);
}

bool Validator::checks(const QWidget* field) const {
    return std::any_of(entries_.begin(), entries_.end(), [field](const Entry& e) { return e.field == field; });
}

bool Validator::validatePending() {
    QWidget* target = pending_;
    if (!target) target = QApplication::focusWidget();
    if (target && target == excused_) return true;
    Entry* e = find(target);
    if (!e) return true;
    return runCheck(*e, true);
}

void Validator::moveFocusUnchecked(QWidget* control) {
    pending_ = nullptr;
    {
        // As while a check runs: no check starts on the way.
        const QScopedValueRollback<bool> quiet(running_, true);
        control->setFocus(Qt::OtherFocusReason);
    }
    pending_ = nullptr;
}

void Validator::onClick(QAbstractButton* button, std::function<void()> handler) {
    QObject::connect(button, &QAbstractButton::clicked, this, [this, button, handler = std::move(handler)] {
        if (causesValidation(button) && !validatePending()) return;
        handler();
    });
}

void Validator::leavePending(QWidget* field, QWidget* via) {
    pending_ = field;
    if (via && via != via_) via->installEventFilter(this);
    via_ = via;
}

bool Validator::eventFilter(QObject* watched, QEvent* e) {
    if (watched == via_ && !find(watched)) {
        // The button the focus went to is hidden or disabled by its own click (a cancel putting
        // the form back): the check left pending at it is dropped, not run where the focus
        // lands next.
        if (e->type() == QEvent::FocusOut && pending_ && isTakenAway(via_)) pending_ = nullptr;
        return false;
    }
    if (e->type() == QEvent::FocusIn) {
        if (watched == excused_) excused_ = nullptr;  // entered again
        // The focus came from a button back to another field: the check left pending at the
        // button runs now.
        if (pending_ && pending_ != watched && !running_) {
            if (isTakenAway(pending_)) pending_ = nullptr;
            else if (Entry* p = find(pending_)) runCheck(*p, true);
        }
        return false;
    }
    if (e->type() != QEvent::FocusOut || running_) return false;
    auto* fe = static_cast<QFocusEvent*>(e);
    // A message box or another window taking the focus is not leaving the field.
    if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason) return false;
    Entry* entry = find(watched);
    if (!entry) return false;
    if (entry->field == excused_) {
        excused_ = nullptr;  // it was left before, through a button that does not check
        return false;
    }
    // The form hid or disabled the field (a cancel putting the form back, say) and the focus
    // moved on by itself: the user did not leave it, so it is not checked, now or later.
    if (isTakenAway(entry->field)) {
        if (pending_ == entry->field) pending_ = nullptr;
        return false;
    }
    QWidget* next = QApplication::focusWidget();
    if (!next || next->window() != form_->window()) return false;
    if (!causesValidation(next)) {
        leavePending(entry->field, next);
        return false;
    }
    if (qobject_cast<QAbstractButton*>(next) && fe->reason() == Qt::MouseFocusReason) {
        // The click decides (see onClick).
        leavePending(entry->field, next);
        return false;
    }
    runCheck(*entry, true);
    return false;
}

void enterMovesOn(QWidget* form) {
    FocusWatch::instance();
    form->setProperty(kEnterMovesOn, true);
}

void enterMovesOnFrom(QWidget* control) { control->setProperty(kEnterMovesOn, true); }

bool movesOnWithEnter(const QWidget* control) {
    if (!control) return false;
    if (!control->isWindow() && control->property(kEnterMovesOn).toBool()) return true;
    const QWidget* box = control;
    if (qobject_cast<const QLineEdit*>(control) && qobject_cast<const QComboBox*>(control->parentWidget()))
        box = control->parentWidget();  // the text of an editable combo
    if (!qobject_cast<const QLineEdit*>(box) && !qobject_cast<const QComboBox*>(box) && !qobject_cast<const QAbstractSpinBox*>(box))
        return false;
    for (const QWidget* w = box; w; w = w->isWindow() ? nullptr : w->parentWidget())
        if (w->property(kEnterMovesOn).toBool()) return true;
    return false;
}

// --- boxes of numbers and dates -------------------------------------------------------------

namespace {

const char* const kEntry = "halfWidthEntry";

// Ends the box's current undo step, so that the next change of its text is a step of its own and
// not joined to the characters typed before it: the box begins a new step where its caret moves,
// so the caret is moved off and back. Not with a selection, which the move would drop (a change
// that takes the selected text away begins a step of its own all the same), and never while the
// input method composes in the box: moving the caret then has the input method commit.
void endUndoStep(QLineEdit* box) {
    if (box->hasSelectedText() || box->text().isEmpty()) return;
    const int caret = box->cursorPosition();
    box->setCursorPosition(caret == 0 ? int(box->text().size()) : 0);
    box->setCursorPosition(caret);
}

// Every change of the box's text passes its validator, whatever made it (a key, the input
// method's commit, a paste from the keys, the menu or the mouse, a drop): the validator gives the
// box the text in its half-width form, and with a pattern takes only text that matches it.
//
// A change of the user's that the validator converts (full-width made half-width, the commas of a
// grouped number taken out) is made an edit of its own in the box's undo steps, so that Ctrl+Z
// brings back the text before it and Ctrl+Y (Ctrl+Shift+Z) makes it again: Qt forgets every undo
// step of a box whose validator hands back a text other than the one it was given. While the box
// handles an event that brings text (EditScope), the validator refuses such a change, which Qt
// then takes back cleanly, and keeps what it would have made of it; as the event ends the box is
// given that as an ordinary edit of the part that changed, the caret where the validator put it.
// A change made outside such an event (the program calling paste()) is converted in place.
class HalfWidthValidator : public QValidator {
public:
    HalfWidthValidator(text::Entry entry, const QString& pattern, QLineEdit* box)
        : QValidator(box), box_(box), entry_(entry), shown_(box->text()) {
        if (!pattern.isEmpty()) pattern_ = new QRegularExpressionValidator(QRegularExpression(pattern), this);
        connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
    }
    State validate(QString& input, int& pos) const override {
        const QString given = input;
        input = text::halfWidthEntry(input, entry_);  // one character for one: the caret stays
        // The user's change (a paste, a drop, a commit): a grouped number without its commas. The
        // program's own text (setText, which clears the modified flag) is left as it is.
        const bool users = box_->isModified();
        if (pattern_ && users) {
            const QString taken = withoutRefusedCommas(input);
            if (taken.size() != input.size()) {
                pos -= int(input.left(pos).count(QLatin1Char(',')));
                input = taken;
            }
        }
        int refusedAt = pos;  // a pattern puts the caret at the end of a text it refuses
        const State state = pattern_ ? pattern_->validate(input, refusedAt) : Acceptable;
        // The program's own text, as the box holds it, is one it keeps, the caret where it is, even
        // where the pattern refuses it (an amount shown with its commas): Qt takes back a change
        // the validator refuses only from a text it keeps, and would otherwise keep a key or a
        // paste the box does not take. Any other text is answered as the pattern answers it.
        if (!users) return state == Invalid && given == box_->text() ? Intermediate : state;
        if (input == given || state == Invalid) return state;
        // Nothing the box takes is left of the change (a comma typed between digits): refused.
        if (input == shown_) return Invalid;
        if (editing_ > 0) {
            converted_ = Converted{input, pos};
            return Invalid;
        }
        return state;
    }
    // Whether the box takes the text as a change of the user's would bring it (a drop asked about
    // before it comes): in its half-width form, a grouped number without its commas where the box
    // takes none, and only where something of it is left.
    bool takesAsUsersChange(const QString& text) const {
        const QString half = text::halfWidthEntry(text, entry_);
        const QString taken = pattern_ ? withoutRefusedCommas(half) : half;
        return (!pattern_ || takes(taken)) && taken != shown_;
    }
    // What the box takes of a text the input method commits: its half-width form, and a grouped
    // number ("12,500") without its commas where the box takes none, as its keys would have
    // typed it (before the box cuts it at its length). Qt has removed the selected text as the
    // composition began, so a commit the box refused would leave it without either.
    QString committed(const QString& commit) const {
        const QString half = text::halfWidthEntry(commit, entry_);
        return pattern_ ? withoutRefusedCommas(half) : half;
    }

    // The box handles an event that may bring text; the converted change is made as it ends.
    class EditScope {
    public:
        explicit EditScope(HalfWidthValidator* v) : v_(v) { ++v_->editing_; }
        ~EditScope() {
            if (v_ && --v_->editing_ == 0) v_->makeConvertedEdit();
        }
        EditScope(const EditScope&) = delete;
        EditScope& operator=(const EditScope&) = delete;

    private:
        QPointer<HalfWidthValidator> v_;
    };

private:
    struct Converted {
        QString text;
        int caret;
    };
    // Gives the box the text the validator made of the user's change, as an edit of the box: the
    // part between what the text before and the converted text share at either end (at least the
    // user's selection, or the caret) is replaced, so that undoing it restores the text, the
    // selection and the caret as they were.
    void makeConvertedEdit() {
        const std::optional<Converted> converted = std::exchange(converted_, std::nullopt);
        if (!converted || !box_ || box_->text() == converted->text) return;
        const QString before = box_->text();
        const QString& after = converted->text;
        const int selFrom = box_->hasSelectedText() ? box_->selectionStart() : box_->cursorPosition();
        const int selTo = selFrom + (box_->hasSelectedText() ? box_->selectionLength() : 0);
        const int shorter = int(std::min(before.size(), after.size()));
        int head = 0;
        while (head < shorter && head < selFrom && before.at(head) == after.at(head)) ++head;
        int tail = 0;
        while (tail < shorter - head && tail < before.size() - selTo &&
               before.at(before.size() - 1 - tail) == after.at(after.size() - 1 - tail))
            ++tail;
        const int from = head;
        const int to = int(before.size()) - tail;
        if (from != selFrom || to != selTo) {
            if (to > from) box_->setSelection(from, to - from);
            else box_->setCursorPosition(from);
        }
        endUndoStep(box_);
        box_->insert(after.mid(from, after.size() - from - tail));
        box_->setCursorPosition(converted->caret);
        endUndoStep(box_);  // what is typed after it is a step of its own, as after a paste
    }

    bool takes(QString text) const {
        int pos = int(text.size());
        return pattern_->validate(text, pos) != Invalid;
    }
    // A grouped number the pattern refuses with its commas and takes without them, without them;
    // any other text as it is. Only commas between digits group a number: a comma typed alone
    // (over a selection, or at an end) is a key the box refuses, and leaves the text as it was.
    QString withoutRefusedCommas(const QString& text) const {
        if (!text.contains(QLatin1Char(',')) || takes(text)) return text;
        static const QRegularExpression grouped(QStringLiteral("^[^,]*\\d(,\\d+)+[^,]*$"));
        if (!grouped.match(text).hasMatch()) return text;
        QString digits = text;
        digits.remove(QLatin1Char(','));
        return takes(digits) ? digits : text;
    }
    QLineEdit* box_;
    text::Entry entry_;
    QRegularExpressionValidator* pattern_ = nullptr;
    QString shown_;  // the box's text as the last change left it
    int editing_ = 0;  // EditScope depth
    mutable std::optional<Converted> converted_;
};

// The characters a box takes from the keys (typedCharacters).
class TypedCharacters : public QObject {  // on a line edit
public:
    TypedCharacters(QObject* box, std::function<bool(QChar)> takes) : QObject(box), takes_(std::move(takes)) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return false;
        const auto* k = static_cast<QKeyEvent*>(e);
        // A key with Ctrl, Alt or the system key types no character: it is the box's.
        if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
        const QString typed = k->text();
        if (typed.isEmpty() || !typed.front().isPrint()) return false;
        return !takesAll(typed);
    }
    // Whether the keys would type every character of the text.
    bool takesAll(QStringView text) const { return std::all_of(text.begin(), text.end(), takes_); }
    // The box's rule, if it has one.
    static const TypedCharacters* of(const QLineEdit* box) {
        for (const QObject* child : box->children())
            if (const auto* keys = dynamic_cast<const TypedCharacters*>(child)) return keys;
        return nullptr;
    }

private:
    std::function<bool(QChar)> takes_;
};

// The events by which the user brings text into the box other than a typed key: a paste by the
// keys or with the middle button, a drop, and the input method's commit (the paste of the box's
// menu comes later, as the menu is left: pasteText).
bool bringsText(const QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress: return static_cast<const QKeyEvent*>(e)->matches(QKeySequence::Paste);
    case QEvent::Drop:
    case QEvent::InputMethod: return true;
    case QEvent::MouseButtonRelease: return static_cast<const QMouseEvent*>(e)->button() == Qt::MiddleButton;
    default: return false;
    }
}

// A box of numbers and dates (halfWidthEntry). The input method is off in it: asked whether it
// takes the input method, the box says no, and answers every other question as it would. What an
// input method commits all the same is handed on as the box takes it. The events that bring text
// are handled by the box within an edit scope of its validator, so that what the validator
// converts is one edit the user can undo; Ctrl+Y and Ctrl+Shift+Z redo.
class EntryKeys : public QObject {  // on a line edit
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (!box) return false;  // on its way out
        if (e->type() == QEvent::InputMethodQuery) {
            auto* query = static_cast<QInputMethodQueryEvent*>(e);
            if (!(query->queries() & Qt::ImEnabled)) return false;
            box->event(e);  // the box answers as usual
            query->setValue(Qt::ImEnabled, false);
            return true;
        }
        if ((e->type() == QEvent::ShortcutOverride || e->type() == QEvent::KeyPress) &&
            isRedoKey(static_cast<QKeyEvent*>(e)) && !box->isReadOnly()) {
            // The box's own redo, before any shortcut of the window.
            e->accept();
            if (e->type() == QEvent::KeyPress) box->redo();
            return true;
        }
        auto* validator = dynamic_cast<HalfWidthValidator*>(const_cast<QValidator*>(box->validator()));
        if (!validator || box->isReadOnly()) return false;
        if (!bringsText(e)) return false;
        HalfWidthValidator::EditScope scope(validator);
        const auto* im = e->type() == QEvent::InputMethod ? static_cast<QInputMethodEvent*>(e) : nullptr;
        if (im && !im->commitString().isEmpty()) commit(box, *validator, *im);
        else box->event(e);
        return true;
    }

private:
    // What the input method commits is an edit of its own, as a paste is, taken as the box takes
    // it. The composition the box shows is ended first, so that the caret may move to end the
    // undo step of the characters typed before.
    static void commit(QLineEdit* box, const HalfWidthValidator& validator, const QInputMethodEvent& im) {
        QInputMethodEvent composingEnded;
        box->event(&composingEnded);
        endUndoStep(box);
        QInputMethodEvent handedOn(im.preeditString(), im.attributes());
        handedOn.setCommitString(validator.committed(im.commitString()), im.replacementStart(), im.replacementLength());
        box->event(&handedOn);
        if (im.preeditString().isEmpty()) endUndoStep(box);
    }
};

bool clipboardHoldsText() { return !QGuiApplication::clipboard()->text().isEmpty(); }

// The box's paste, when there is a text to paste: in a box of numbers and dates, within an edit
// scope of its validator (as EntryKeys makes the other pastes).
void pasteText(QLineEdit* box) {
    if (!clipboardHoldsText()) return;
    auto* validator = dynamic_cast<HalfWidthValidator*>(const_cast<QValidator*>(box->validator()));
    std::optional<HalfWidthValidator::EditScope> scope;
    if (validator) scope.emplace(validator);
    box->paste();
}

// The paste of the box's own menu (its text is Qt's, before the tab that shows its keys), or null.
QAction* pasteOfTheMenu(const QMenu* menu) {
    const QString pasteText = QCoreApplication::translate("QLineEdit", "&Paste");
    for (QAction* action : menu->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) return action;
    return nullptr;
}

// The one-line box that a key pressed in the control types into: the control itself, the box of
// an editable combo, the box of a spin box (they hand their keys on to it); null for others.
QLineEdit* lineEditOf(QObject* control) {
    if (auto* box = qobject_cast<QLineEdit*>(control)) return box;
    if (auto* combo = qobject_cast<QComboBox*>(control)) return combo->lineEdit();
    if (qobject_cast<QAbstractSpinBox*>(control)) return control->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
    return nullptr;
}

// A paste that brings no text leaves a one-line box as it was. Qt's line edit deletes its
// selection when it pastes no text: with nothing copied (no program owns the clipboard, as on a
// desktop just logged in to), Ctrl+V in a box that selects its text on entry emptied it. So for
// every line edit of the program, alone, in an editable combo or in a spin box (the grid's cell
// editors and Qt's own dialogs too): a paste by the keys (Ctrl+V, Shift+Insert) with no text
// copied is dropped, and the paste of the box's own menu pastes only a text. A paste with the
// middle button takes away the selection before it pastes, and so already brings nothing.
class NothingPastedLeavesTheBox : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Paste)) {
            const QLineEdit* box = lineEditOf(watched);
            return box && !box->isReadOnly() && !clipboardHoldsText();
        }
        if (e->type() == QEvent::Show) {
            // The box's menu (QLineEdit::createStandardContextMenu, parented to the box), all its
            // actions made: its paste goes through pasteText. Qt's connection is taken away by its
            // receiver, the box (the paste's only one): the address of QLineEdit::paste as this
            // program takes it is not the one Qt connected where the program is built
            // position-dependent, as the sanitized build is.
            auto* menu = qobject_cast<QMenu*>(watched);
            auto* box = menu ? qobject_cast<QLineEdit*>(menu->parentWidget()) : nullptr;
            QAction* paste = box ? pasteOfTheMenu(menu) : nullptr;
            if (paste && QObject::disconnect(paste, &QAction::triggered, box, nullptr))
                QObject::connect(paste, &QAction::triggered, box, [box] { pasteText(box); });
        }
        return false;
    }
};

// How much of a text dropped at `at` the one-line box takes, as it inserts it: what fits within its
// maximum length, and nothing when its keys would not type all of that (typedCharacters: a letter
// on a box of digits, in the half-width form the box takes it in) or its validator refuses the
// text that makes.
qsizetype takenOfDrop(const QLineEdit* box, const QString& incoming, int at) {
    const qsizetype taken = std::min(incoming.size(), std::max<qsizetype>(box->maxLength() - box->text().size(), 0));
    if (const TypedCharacters* keys = TypedCharacters::of(box); keys && taken > 0) {
        const std::optional<text::Entry> entry = entryOf(box);
        const QString part = incoming.left(taken);
        if (!keys->takesAll(entry ? text::halfWidthEntry(part, *entry) : part)) return 0;
    }
    if (taken == 0 || !box->validator()) return taken;
    QString made = box->text();
    made.insert(at, incoming.left(taken));
    if (const auto* halfWidth = dynamic_cast<const HalfWidthValidator*>(box->validator()))
        return halfWidth->takesAsUsersChange(made) ? taken : 0;
    int caret = int(at + taken);
    return box->validator()->validate(made, caret) == QValidator::Invalid ? 0 : taken;
}

// A drag of text from elsewhere over a one-line box is answered as dropAnswer says. Qt's line edit
// answers a move whatever it takes of the text, and a source that offers a move (another
// program's box of several lines) then deleted all it dragged, where the box took only what fitted
// within its maximum length, or nothing (full, or its keys or its validator refusing the text).
// So for every line edit of the program: where it takes a part, it is handed the drag as one that
// offers a copy only; where it takes nothing, the drag is refused before it reaches the box. A
// box's own text dragged within it is the box's, while the box is enabled and editable. A box the
// form disables or makes read-only while a drag is over it (キャンセル or 更新 with the mouse
// button still held) refuses the drag's next move and its drop.
class DropTakenInPartIsACopy : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e == handingOn_ || (e->type() != QEvent::DragEnter && e->type() != QEvent::DragMove && e->type() != QEvent::Drop))
            return false;
        auto* box = qobject_cast<QLineEdit*>(watched);
        auto* drag = static_cast<QDropEvent*>(e);
        if (!box || !drag->mimeData()) return false;
        const bool editable = box->isEnabled() && !box->isReadOnly();
        if (editable && drag->source() == box) return false;
        const QString incoming = drag->mimeData()->text();
        const QPoint at = drag->position().toPoint();
        const Qt::DropAction answer =
            editable ? dropAnswer(drag, takenOfDrop(box, incoming, box->cursorPositionAt(at)), incoming.size()) : Qt::IgnoreAction;
        if (answer == drag->proposedAction()) return false;
        if (answer == Qt::IgnoreAction) {
            // The box shows no point of a drop. The leave is the box's own, not sent through the
            // application, where Qt's drag manager would hand it to the widget it holds and then
            // let that go: the drag stays with the box, and its next move is answered where it
            // lands (a minus refused at the end of an amount is taken at its start).
            QDragLeaveEvent leave;
            static_cast<QObject*>(box)->event(&leave);
            drag->ignore();
            return true;
        }
        const auto buttons = drag->buttons();
        const auto modifiers = drag->modifiers();
        std::unique_ptr<QDropEvent> copy;
        if (e->type() == QEvent::DragEnter)
            copy = std::make_unique<QDragEnterEvent>(at, answer, drag->mimeData(), buttons, modifiers);
        else if (e->type() == QEvent::DragMove)
            copy = std::make_unique<QDragMoveEvent>(at, answer, drag->mimeData(), buttons, modifiers);
        else
            copy = std::make_unique<QDropEvent>(drag->position(), answer, drag->mimeData(), buttons, modifiers);
        copy->ignore();
        const QScopedValueRollback<const QEvent*> handing(handingOn_, copy.get());
        QCoreApplication::sendEvent(box, copy.get());
        drag->setDropAction(answer);
        drag->setAccepted(copy->isAccepted());
        return true;
    }

private:
    const QEvent* handingOn_ = nullptr;  // the drag as the box is handed it
};

// A widget that ends with a drag over it is let go by Qt's drag manager. That manager holds the
// widget a drag is over (the one that took the drag's entry, to which it hands the drag's moves,
// its leave and its drop) by a plain pointer, and lets it go only as the widget is handed a leave
// or a drop, or another widget takes an entry. A widget that ends first stayed in it: a form closed
// or a box deleted during the drag, or a form whose window a modal form came over during the drag
// (Qt hands the leave of a blocked window to no widget) closed later. Every drag event after read
// the widget gone until another widget took an entry (a box that takes none of a drag refuses it,
// as does a read-only one), and the sanitized build ended in QApplication::notify so, reading the
// freed widget's memory given to something else. So for every widget of the program, those of
// Qt's dialogs too: the widget the drag's moves are handed to is followed, and as it ends with the
// drag still on it, it is handed a leave through the application while it is still a widget,
// which makes the drag manager let it go.
class DragLetGoOfAWidgetThatEnds : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::DragMove:  // handed only to the widget the drag manager holds
            if (watched->isWidgetType() && watched != held_) follow(watched);
            break;
        case QEvent::DragLeave:
        case QEvent::Drop:  // the drag manager lets the widget go
            if (watched == held_) follow(nullptr);
            break;
        default:
            break;
        }
        return false;
    }

private:
    void follow(QObject* widget) {
        QObject::disconnect(ending_);
        held_ = widget;
        if (!widget) return;
        // Emitted by the widget's own destructor, while it is still a widget.
        ending_ = connect(widget, &QObject::destroyed, this, [this](QObject* ending) {
            held_ = nullptr;
            QDragLeaveEvent leave;
            QCoreApplication::sendEvent(ending, &leave);
        });
    }

    QObject* held_ = nullptr;  // the widget the drag manager holds, as the drag's events show it
    QMetaObject::Connection ending_;
};

// The rules of every one-line box for what a paste and a drop bring, and of every widget for a
// drag over it as it ends (the last installed sees an event first: it follows every move).
void installPasteAndDropRules() {
    QCoreApplication::instance()->installEventFilter(new NothingPastedLeavesTheBox(QCoreApplication::instance()));
    QCoreApplication::instance()->installEventFilter(new DropTakenInPartIsACopy(QCoreApplication::instance()));
    QCoreApplication::instance()->installEventFilter(new DragLetGoOfAWidgetThatEnds(QCoreApplication::instance()));
}
Q_COREAPP_STARTUP_FUNCTION(installPasteAndDropRules)

}  // namespace

Qt::DropAction dropAnswer(const QDropEvent* e, qsizetype taken, qsizetype incoming) {
    if (taken >= incoming) return e->proposedAction();
    if (taken > 0 && e->possibleActions().testFlag(Qt::CopyAction)) return Qt::CopyAction;
    return Qt::IgnoreAction;
}

void halfWidthEntry(QLineEdit* box, text::Entry entry, const QString& pattern) {
    if (!entryOf(box)) box->installEventFilter(new EntryKeys(box));
    box->setProperty(kEntry, int(entry));
    box->setAttribute(Qt::WA_InputMethodEnabled, false);
    box->setValidator(new HalfWidthValidator(entry, pattern, box));
}

void dateBox(QLineEdit* box) { halfWidthEntry(box, text::Entry::Date); }

void phoneBox(QLineEdit* box) { halfWidthEntry(box, text::Entry::Phone); }

std::optional<text::Entry> entryOf(const QLineEdit* box) {
    const QVariant entry = box ? box->property(kEntry) : QVariant();
    if (!entry.isValid()) return std::nullopt;
    return text::Entry(entry.toInt());
}

void typedCharacters(QLineEdit* box, std::function<bool(QChar)> takes) {
    box->installEventFilter(new TypedCharacters(box, std::move(takes)));
}

void digitsOnly(QLineEdit* box, int maxLength, bool allowMinus) {
    halfWidthEntry(box, text::Entry::Number, QStringLiteral("%1[0-9]*").arg(allowMinus ? QStringLiteral("-?") : QString()));
    if (maxLength > 0) box->setMaxLength(maxLength);
}

void setFieldEnabled(QWidget* field, bool enabled) {
    field->setEnabled(enabled);
    QPalette p = field->palette();
    const QColor ground = enabled ? QColor(255, 255, 255) : QColor(192, 192, 192);
    p.setColor(QPalette::Base, ground);
    p.setColor(QPalette::Button, ground);
    field->setPalette(p);
}

void selectAllOnFocus(QLineEdit* box) { box->installEventFilter(new SelectAllFilter(box)); }

void selectAllOnFocusAll(QWidget* form) {
    const auto boxes = form->findChildren<QLineEdit*>();
    for (QLineEdit* b : boxes) selectAllOnFocus(b);
}

}  // namespace fields

namespace text {

bool checkFreeText(const QString& text, int maxBytes, bool allowEmpty, const QString& label) {
    const std::optional<QString> refusal = freeTextRefusal(text, maxBytes, allowEmpty, label);
    if (refusal) ui::message(*refusal, QStringLiteral("入力のエラー"), ui::Icon::Critical);
    return !refusal;
}

}  // namespace text
