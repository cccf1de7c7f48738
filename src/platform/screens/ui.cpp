#include "platform/screens/ui.h"

#include "platform/errors.h"
#include "platform/screens/frame.h"
#include "platform/screens/windowStacking.h"

#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpacerItem>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdlib>

namespace ui {
namespace {

QMessageBox::Icon toQt(Icon icon) {
    switch (icon) {
    case Icon::Information: return QMessageBox::Information;
    case Icon::Warning: return QMessageBox::Warning;
    case Icon::Critical: return QMessageBox::Critical;
    case Icon::Question: return QMessageBox::Question;
    case Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

struct ButtonSpec {
    Answer answer;
    QMessageBox::StandardButton qt;
    const char* caption;
};

std::vector<ButtonSpec> buttonsOf(Buttons b) {
    switch (b) {
    case Buttons::Ok: return {{Answer::Ok, QMessageBox::Ok, "OK"}};
    case Buttons::OkCancel:
        return {{Answer::Ok, QMessageBox::Ok, "OK"}, {Answer::Cancel, QMessageBox::Cancel, "キャンセル"}};
    case Buttons::YesNo:
        return {{Answer::Yes, QMessageBox::Yes, "はい(&Y)"}, {Answer::No, QMessageBox::No, "いいえ(&N)"}};
    case Buttons::YesNoCancel:
        return {{Answer::Yes, QMessageBox::Yes, "はい(&Y)"},
                {Answer::No, QMessageBox::No, "いいえ(&N)"},
                {Answer::Cancel, QMessageBox::Cancel, "キャンセル"}};
    case Buttons::RetryCancel:
        return {{Answer::Retry, QMessageBox::Retry, "再試行(&R)"}, {Answer::Cancel, QMessageBox::Cancel, "キャンセル"}};
    case Buttons::AbortRetryIgnore:
        return {{Answer::Abort, QMessageBox::Abort, "中止(&A)"},
                {Answer::Retry, QMessageBox::Retry, "再試行(&R)"},
                {Answer::Ignore, QMessageBox::Ignore, "無視(&I)"}};
    }
    return {{Answer::Ok, QMessageBox::Ok, "OK"}};
}

// Shows a form modally (WA_ShowModal, as QDialog::exec() does) while it lives, and gives the
// form its own modality back at the end.
class ModalAttribute {
public:
    explicit ModalAttribute(QDialog& form) : form_(&form), was_(form.testAttribute(Qt::WA_ShowModal)) {
        form.setAttribute(Qt::WA_ShowModal, true);
    }
    ~ModalAttribute() {
        if (form_) form_->setAttribute(Qt::WA_ShowModal, was_);
    }
    ModalAttribute(const ModalAttribute&) = delete;
    ModalAttribute& operator=(const ModalAttribute&) = delete;

private:
    QPointer<QDialog> form_;
    bool was_;
};

// Ends a form's modal loop when the form closes: done() (finished), a hiding that is not a
// park (frame.h), or its destruction.
class ModalLoopEnd : public QObject {
public:
    ModalLoopEnd(QDialog& form, QEventLoop& loop) : form_(&form), loop_(loop) {
        form.installEventFilter(this);
        connect(&form, &QDialog::finished, this, &ModalLoopEnd::end);
        connect(&form, &QObject::destroyed, this, &ModalLoopEnd::end);
    }
    ~ModalLoopEnd() override {
        if (form_) form_->removeEventFilter(this);
    }
    bool ended() const { return ended_; }
    bool formGone() const { return form_.isNull(); }
    bool eventFilter(QObject* watched, QEvent* e) override {
        // A spontaneous Hide is the window system's: the form minimized, still open.
        if (watched == form_ && e->type() == QEvent::Hide && !e->spontaneous() && !frame::isParked(form_)) end();
        return false;
    }

private:
    void end() {
        ended_ = true;
        loop_.quit();
    }

    QPointer<QDialog> form_;
    QEventLoop& loop_;
    bool ended_ = false;
};

// Shows a form (made modal) above the form the user works in: tied to the main window, and the
// docked form below it parked. Shown while the user has minimised the main window (a preview made
// in a long wait), it brings the main window back: the form it parks is then no longer minimised
// when it comes back.
void showAbove(QDialog& form) {
    QWidget* below = QApplication::activeModalWidget();
    frame::tieToMainWindow(&form);
    frame::bringMainWindowBack();
    form.setResult(0);
    form.show();
    // A form that closed itself while loading leaves the form below as it was.
    if (form.isVisible()) frame::parkBelow(below, &form);
}

// Gives the keyboard back to a form after a window above it closed: some window managers then
// leave no window active.
void takeKeyboardBack(QWidget* form) {
    if (form && form->isVisible() && !form->isMinimized()) form->activateWindow();
}

// QDialog::exec() with a loop that a park does not end: exec() ends its loop when the form is
// hidden, and a parked form is hidden while a form above it is active.
int runModalLoop(QDialog& form) {
    const ModalAttribute modal(form);
    QEventLoop loop;
    ModalLoopEnd end(form, loop);
    showAbove(form);
    // A form that closed itself while loading is done.
    if (!end.ended()) loop.exec(QEventLoop::DialogExec);
    const int result = end.formGone() ? int(QDialog::Rejected) : form.result();
    takeKeyboardBack(frame::topForm());
    return result;
}

// The width a window needs for the window manager to show its whole title on the title bar: the
// title as title bars draw it (bold, no larger than the program's font), and beside it the
// window's picture and its buttons (minimise, maximise, close) with the gaps between them, each
// about as wide as the title bar is high. That height is the window manager's, read off the frame
// of the window the box belongs to or of the main window; with neither framed yet, the height a
// title bar takes for the font.
int widthForTitle(const QString& title, const QWidget* owner) {
    QFont font = QApplication::font();
    font.setBold(true);
    const QFontMetrics fm(font);
    int titleBar = 0;
    for (const QWidget* w : {owner, static_cast<const QWidget*>(frame::mainWindow())})
        if (w && w->windowHandle()) titleBar = std::max(titleBar, w->windowHandle()->frameMargins().top());
    if (titleBar <= 0) titleBar = fm.height() * 3 / 2;
    return fm.horizontalAdvance(title) + 5 * titleBar;
}

// Makes a message box at least as wide as its title needs (a narrow box with a long title showed
// 「データ…の確認」): a row of that width below its content, which the box's own sizing keeps (it
// fixes its size from its layout as it shows).
void fitTitle(QMessageBox& box, const QWidget* owner) {
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    const QMargins margins = grid->contentsMargins();
    const int width = widthForTitle(box.windowTitle(), owner) - margins.left() - margins.right();
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                  grid->columnCount());
}

// The handler with real windows.
class WindowHandler : public Handler {
public:
    Answer showMessage(const Message& m) override {
        frame::bringMainWindowBack();
        const QPointer<QWidget> owner = frame::topForm();
        // A message without a title of its own carries the program's name.
        const QString title = m.title.isEmpty() ? programName() : m.title;
        QMessageBox box(toQt(m.icon), title, m.text, QMessageBox::NoButton, owner);
        if (!m.details.isEmpty()) box.setDetailedText(m.details);
        Answer result = Answer::Ok;
        std::vector<std::pair<QAbstractButton*, Answer>> map;
        for (const ButtonSpec& spec : buttonsOf(m.buttons)) {
            QPushButton* b = box.addButton(spec.qt);
            b->setText(QString::fromUtf8(spec.caption));
            map.emplace_back(b, spec.answer);
            if (spec.answer == m.defaultButton) box.setDefaultButton(b);
        }
        fitTitle(box, owner);
        // Escape gives the last button's answer for Ok/Cancel forms, No for yes/no.
        box.exec();
        takeKeyboardBack(owner);
        QAbstractButton* clicked = box.clickedButton();
        for (auto& [b, a] : map)
            if (b == clicked) result = a;
        if (!clicked) {
            switch (m.buttons) {
            case Buttons::YesNo: result = Answer::No; break;
            case Buttons::Ok: result = Answer::Ok; break;
            default: result = Answer::Cancel; break;
            }
        }
        return result;
    }
    int showModal(QDialog& form) override { return runModalLoop(form); }
};

WindowHandler& windowHandler() {
    static WindowHandler h;
    return h;
}

Handler* gCurrent = nullptr;
int gBeeps = 0;

}  // namespace

Handler* setHandler(Handler* h) {
    Handler* previous = gCurrent;
    gCurrent = h;
    return previous;
}

Handler* handler() { return gCurrent ? gCurrent : &windowHandler(); }

Answer message(const QString& text, const QString& title, Icon icon, Buttons buttons, Answer defaultButton) {
    Message m{text, title, icon, buttons, buttons == Buttons::Ok ? Answer::Ok : defaultButton, {}};
    return handler()->showMessage(m);
}

void info(const QString& text, const QString& title) { message(text, title, Icon::Information); }
void warn(const QString& text, const QString& title) { message(text, title, Icon::Warning); }
void critical(const QString& text, const QString& title) { message(text, title, Icon::Critical); }

bool ask(const QString& text, const QString& title, Icon icon, bool defaultNo) {
    return message(text, title, icon, Buttons::YesNo, defaultNo ? Answer::No : Answer::Yes) == Answer::Yes;
}

int showModal(QDialog& form) { return handler()->showModal(form); }

QString programName() { return QStringLiteral("ミナルカヴィオン"); }

void reportFailure(const Error& e) {
    Message m{e.text(), e.title(), e.icon(), Buttons::Ok, Answer::Ok, e.detail()};
    if (m.title.isEmpty()) m.title = programName();
    handler()->showMessage(m);
}

void reportRolledBack(const Error& e) {
    if (e.isRefusal()) {
        reportFailure(e);
        return;
    }
    // The cause follows the notice of the undoing; the technical detail stays in the details.
    Message m{QStringLiteral("処理中にエラーが発生しました。処理を取り消します。\n\n") + e.text(), QStringLiteral("取消"),
              Icon::Information, Buttons::Ok, Answer::Ok, e.detail()};
    handler()->showMessage(m);
}

void notAvailableYet(const QString& area) {
    message(QStringLiteral("「%1」はこの版ではまだ利用できません。").arg(area), programName(),
            Icon::Information);
}

namespace {
int gHourglasses = 0;  // the guards that hold one over the whole program
}  // namespace

BusyCursor::BusyCursor(QWidget* form) : form_(form) {
    if (form_) {
        form_->setCursor(Qt::WaitCursor);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (++gHourglasses == 1) handler()->hourglassChanged(true);
}

BusyCursor::~BusyCursor() { release(); }

void BusyCursor::release() {
    if (!active_) return;
    active_ = false;
    if (form_) {
        form_->unsetCursor();
        return;
    }
    QApplication::restoreOverrideCursor();
    if (--gHourglasses == 0) handler()->hourglassChanged(false);
}

namespace {

// An access key presses its button only after showing it pressed for a moment (Qt's buttons
// animate the click): the hourglass over the whole program from the key until the click's work
// has taken over, at its first wait for events (under its own hourglass by then, or with the
// form or the message it shows), so that the arrow does not stay meanwhile.
class AccessKeyHourglass : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() != QEvent::Shortcut) return false;
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button || !button->isEnabled() || button->isDown() || static_cast<QShortcutEvent*>(e)->isAmbiguous())
            return false;
        // Held with the button at the longest, and no longer than a second of handled events.
        const QPointer<Held> held = new Held(button);
        const auto giveBack = [held] { delete held.data(); };
        connect(button, &QAbstractButton::released, held.data(), [this, giveBack] {
            QMetaObject::invokeMethod(this, giveBack, Qt::QueuedConnection);
        });
        QTimer::singleShot(1000, this, giveBack);
        return false;
    }

private:
    struct Held : QObject {
        using QObject::QObject;
        BusyCursor busy;
    };
};

void installAccessKeyHourglass() { qApp->installEventFilter(new AccessKeyHourglass(qApp)); }

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(installAccessKeyHourglass)

namespace {
constexpr int kShowProgressAfterMs = 2000;
constexpr int kDrawEveryMs = 100;
int gShowProgressAfterMs = kShowProgressAfterMs;
int gDrawEveryMs = kDrawEveryMs;
}  // namespace

// What the user does while a wait lasts. Esc, wherever the focus is, stops the wait; clicks and
// keys on the wait's own window reach it (its 中止, its close button); every other click, key,
// shortcut and input-method text is dropped, so that it reaches no form, neither during the work
// nor, held back, after it.
class LongWait::InputHold : public QObject {
public:
    explicit InputHold(LongWait& wait) : wait_(wait) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            // Esc is no shortcut of the form below (accepted as its override); its press stops.
            if (type == QEvent::KeyPress) wait_.stopped_ = true;
            event->accept();
            return true;
        }
        if (!event->isInputEvent() && type != QEvent::Shortcut && type != QEvent::InputMethod) return false;
        if (onTheWaitWindow(watched)) return false;
        if (type == QEvent::ShortcutOverride) event->accept();  // and so no shortcut fires
        return true;
    }

private:
    bool onTheWaitWindow(const QObject* receiver) const {
        const QWidget* window = wait_.window_.get();
        if (!window) return false;
        if (const auto* widget = qobject_cast<const QWidget*>(receiver)) return widget->window() == window;
        return receiver == window->windowHandle();
    }

    LongWait& wait_;
};

LongWait::LongWait(const QString& title) : title_(title), input_(std::make_unique<InputHold>(*this)) {
    clock_.start();
}

LongWait::~LongWait() = default;

void LongWait::progress(const QString& text, int done, int total) {
    if (ended_) return;
    if (stopped_ && !held_) throw WaitStopped{};
    const qint64 now = clock_.elapsed();
    bool drawNow = now - drawnAt_ >= gDrawEveryMs;
    if (!window_ && now >= gShowProgressAfterMs) {
        // Over the form the user works in: owned by its window, and kept above it, since the
        // window manager puts a window that it does not activate below the active one. Its 中止
        // stops the work, as does closing it. It does not take the keyboard as it shows: a key
        // the user types meanwhile (Space, Enter) is dropped, not taken for 中止; Esc stops the
        // work wherever the focus is.
        QWidget* const owner = frame::topForm();
        window_ = std::make_unique<QProgressDialog>(owner);
        window_->setAttribute(Qt::WA_ShowWithoutActivating);
        window_->setWindowTitle(title_.isEmpty() ? programName() : title_);
        window_->setCancelButtonText(QStringLiteral("中止"));
        QObject::connect(window_.get(), &QProgressDialog::canceled, window_.get(), [this] { stopped_ = true; });
        window_->setAutoReset(false);
        window_->setAutoClose(false);
        window_->setMinimumWidth(window_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 40);
        window_->show();
        if (owner)
            stacking::keepAbove(*window_, *owner->window());
        else
            window_->raise();
        drawNow = true;
    }
    if (window_) {
        window_->setLabelText(text);
        window_->setRange(0, std::max(total, 0));
        if (total > 0) window_->setValue(std::clamp(done, 0, total));
        if (held_) {
            // Back in sight (its 中止 hid it), its 中止 greyed.
            if (auto* stop = window_->findChild<QPushButton*>()) stop->setEnabled(false);
            window_->show();
        }
    }
    if (drawNow) {
        drawnAt_ = now;
        // The user's input too: InputHold lets through only what stops the wait.
        QCoreApplication::processEvents();
        if (stopped_ && !held_) throw WaitStopped{};
    }
}

void LongWait::holdToTheEnd() { held_ = true; }

void LongWait::end() {
    ended_ = true;
    input_.reset();
    window_.reset();
    busy_.release();
}

void LongWait::setTimings(int showAfterMs, int drawEveryMs) {
    gShowProgressAfterMs = showAfterMs < 0 ? kShowProgressAfterMs : showAfterMs;
    gDrawEveryMs = drawEveryMs < 0 ? kDrawEveryMs : drawEveryMs;
}

namespace {
std::function<void(int)>& ender() {
    static std::function<void(int)> e;
    return e;
}
}  // namespace

void endProgram(int code) {
    if (ender()) {
        ender()(code);
        return;
    }
    // From the main window the event loop ends; from inside a chain of modal forms every open
    // form goes with the process (the company's connection is already closed).
    if (!QApplication::activeModalWidget()) {
        QCoreApplication::exit(code);
        return;
    }
    std::exit(code);
}

void setProgramEnder(std::function<void(int)> e) { ender() = std::move(e); }

void beep() {
    ++gBeeps;
    QApplication::beep();
}

int beepCount() { return gBeeps; }

void processEvents() { QCoreApplication::processEvents(); }

// --- ScriptedHandler -------------------------------------------------------------------------

ScriptedHandler::ScriptedHandler() { previous_ = setHandler(this); }

ScriptedHandler::~ScriptedHandler() { setHandler(previous_); }

QStringList ScriptedHandler::texts() const {
    QStringList out;
    for (const Message& m : messages_) out << m.text;
    return out;
}

namespace {
ScriptedHandler::MisuseReporter& misuseReporter() {
    static ScriptedHandler::MisuseReporter r;
    return r;
}
}  // namespace

void ScriptedHandler::setMisuseReporter(MisuseReporter reporter) { misuseReporter() = std::move(reporter); }

const Message& ScriptedHandler::last(std::source_location where) const {
    if (!messages_.empty()) return messages_.back();
    static const Message none;
    const QString what = QStringLiteral("the last message is read, and no message has been shown");
    if (misuseReporter())
        misuseReporter()(what, where);
    else
        qWarning("%s:%u: %s", where.file_name(), unsigned(where.line()), qUtf8Printable(what));
    return none;
}

void ScriptedHandler::clear() {
    messages_.clear();
    answers_.clear();
    forms_.clear();
    formsShown_.clear();
    unexpected_.clear();
    underTheHourglass_.clear();
    pointerTrace_.clear();
}

namespace {
// Whether the hourglass shows over the whole program or over the form.
bool hourglassOver(const QWidget* form) {
    const QCursor* overall = QApplication::overrideCursor();
    if (overall && overall->shape() == Qt::WaitCursor) return true;
    return form && form->testAttribute(Qt::WA_SetCursor) && form->cursor().shape() == Qt::WaitCursor;
}
}  // namespace

Answer ScriptedHandler::showMessage(const Message& m) {
    messages_.push_back(m);
    pointerTrace_ << QStringLiteral("message");
    if (hourglassOver(frame::topForm())) underTheHourglass_ << m.text;
    if (m.buttons == Buttons::Ok) return Answer::Ok;
    if (answers_.empty()) {
        unexpected_ << QStringLiteral("question without answer: ") + m.text;
        return m.defaultButton;
    }
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
}

int ScriptedHandler::showModal(QDialog& form) {
    formsShown_ << QString::fromLatin1(form.metaObject()->className());
    pointerTrace_ << QStringLiteral("form ") + formsShown_.back();
    const ModalAttribute modal(form);
    showAbove(form);  // as the window handler shows it: a docked form below parks
    QCoreApplication::processEvents();
    // A form that closed itself while loading is done; it takes no callback. A parked form is
    // out of sight, not closed.
    const auto isOpen = [&form] { return form.isVisible() || frame::isParked(&form); };
    if (!isOpen()) return form.result();
    if (forms_.empty()) {
        unexpected_ << QStringLiteral("form without callback: ") + formsShown_.back();
    } else {
        FormCallback cb = std::move(forms_.front());
        forms_.pop_front();
        cb(form);
    }
    if (isOpen()) form.reject();
    return form.result();
}

void ScriptedHandler::hourglassChanged(bool shown) {
    pointerTrace_ << (shown ? QStringLiteral("hourglass") : QStringLiteral("arrow"));
}

}  // namespace ui
