#pragma once
// Messages, questions and modal forms go through this one service, so that every flow of
// the program can run headless: in tests a ScriptedHandler stands in for the user.
#include "platform/errors.h"
#include "platform/messageIcon.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <source_location>
#include <utility>
#include <vector>

class QDialog;
class QProgressDialog;
class QWidget;

namespace ui {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The button that Enter presses; for Ok boxes always Ok.
    Answer defaultButton = Answer::Ok;
    // Shown on request (QMessageBox's details): the technical detail behind a failure, or the
    // whole list behind a summary; empty: none.
    QString details;
};

// What shows messages and modal forms. The default one uses real windows.
class Handler {
public:
    virtual ~Handler() = default;
    virtual Answer showMessage(const Message& m) = 0;
    // Shows the form modally and returns its result code (QDialog::Accepted / Rejected or done(n)).
    virtual int showModal(QDialog& form) = 0;
    // The hourglass over the whole program came (the first one held) or went (the last one given
    // back). The window system shows it; a test's handler takes note.
    virtual void hourglassChanged(bool /*shown*/) {}
};

// Replaces the current handler; nullptr restores the window handler. Returns the previous one.
Handler* setHandler(Handler* handler);
Handler* handler();

// A message box. The title is the window caption; the icon and buttons as given.
Answer message(const QString& text, const QString& title, Icon icon = Icon::None,
               Buttons buttons = Buttons::Ok, Answer defaultButton = Answer::Ok);
// Shortcuts for the common forms.
void info(const QString& text, const QString& title);
void warn(const QString& text, const QString& title);
void critical(const QString& text, const QString& title);
// A yes/no question; true for Yes. The first button (Yes) is the default unless defaultNo.
bool ask(const QString& text, const QString& title, Icon icon = Icon::Question, bool defaultNo = false);

// Shows a form modally (instead of QDialog::exec) and returns its result code. The window
// handler runs the form's modal loop itself: it ends, as exec() does, when the form closes
// (done(), or hidden by its code) but not while the form is parked out of sight below a form
// above it (frame::isParked), which exec() would take for a closing.
int showModal(QDialog& form);

// The one way a form reports what it caught: a refusal as it stands (text, title, icon); a
// failure with its summary as the text, the program's name as the title, a critical icon and
// the technical detail in the message's details.
void reportFailure(const Error& e);
// The same after a multi-table update was undone: a failure shows "処理中にエラーが発生しました。
// 処理を取り消します。" (title "取消", information icon) followed by its summary (the cause, what
// to do), with its technical detail in the details; a refusal shows as it stands.
void reportRolledBack(const Error& e);

// The program's name: the title of messages that have none of their own.
QString programName();

// Tells the user that an area of the program is not available yet.
void notAvailableYet(const QString& area);

// The hourglass while the guard lives; the previous pointer comes back when it goes, also
// when an exception leaves the scope. With a form, only over that form (the pointer a form
// shows while it opens another one; the frame restores it when the form is active again);
// without one, over the whole program.
class BusyCursor {
public:
    explicit BusyCursor(QWidget* form = nullptr);
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
    // Gives the pointer back before the guard ends (before a message, say).
    void release();

private:
    QWidget* form_;
    bool active_ = true;
};

// Thrown out of LongWait::progress() once the user has stopped the wait. It is no Error: a stop
// is the user's choice, and nothing is told. The code that started the wait catches it and leaves
// things as they were before the work began.
struct WaitStopped {};

// The wait for a long piece of work (a long report laid out and drawn for its preview): the
// hourglass over the whole program while the guard lives, the windows drawn again as the work
// goes on, and once the work has taken longer than about two seconds, a small window over the
// form the user works in that tells how far it has come. The user stops the work with the
// window's 中止 or with Esc (also before the window shows): the next progress() throws
// WaitStopped. Any other click or key meanwhile is dropped, so it reaches no form, neither now
// nor once the wait has ended.
class LongWait {
public:
    explicit LongWait(const QString& title);
    ~LongWait();
    LongWait(const LongWait&) = delete;
    LongWait& operator=(const LongWait&) = delete;
    // How far the work has come: the text the window shows ("120 ページ"), and `done` of
    // `total` steps for its bar (total 0: not known yet). Throws WaitStopped once the user has
    // stopped the wait.
    void progress(const QString& text, int done = 0, int total = 0);
    // The pointer back and the window gone before the guard ends (before a message, say); the
    // work goes on without them, and can no longer be stopped.
    void end();
    // Whether the user has stopped the wait.
    bool stopped() const { return stopped_; }
    // From here on the work can no longer be stopped (it puts back what a stop left half done):
    // the window's 中止 is greyed, and progress() goes on telling how far it has come.
    void holdToTheEnd();

    // How long the work runs before the window shows, and how often the windows are drawn
    // again (tests make both 0); negative: the program's own (2 s, 0.1 s).
    static void setTimings(int showAfterMs, int drawEveryMs);

private:
    class InputHold;

    BusyCursor busy_;
    QString title_;
    QElapsedTimer clock_;
    qint64 drawnAt_ = 0;
    bool ended_ = false;
    bool stopped_ = false;
    bool held_ = false;  // holdToTheEnd()
    std::unique_ptr<QProgressDialog> window_;
    std::unique_ptr<InputHold> input_;  // the user's input while the wait lasts
};

// The catch of a form's handler: runs the work and reports an Error it throws as
// reportFailure() does, after giving back the hourglass of `busy` when one is given. Returns
// whether the work ran to its end without an Error.
//
//   if (!ui::attempt([&] { rows = readRows(db); })) return;
template <typename Work>
bool attempt(Work&& work, BusyCursor* busy = nullptr) {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const Error& e) {
        if (busy) busy->release();
        reportFailure(e);
        return false;
    }
}

// Shows a form that an opening form (a menu) opens: made from the arguments with the opener
// as its parent, shown modally with the opener's hourglass while it is open.
template <typename Form, typename... Args>
int showOver(QWidget* opener, Args&&... args) {
    BusyCursor busy(opener);
    Form form(std::forward<Args>(args)..., opener);
    return showModal(form);
}

// Ends the program with the exit code (after the caller closed what must be closed).
void endProgram(int code);
// Tests replace the ending with a recorder; nullptr restores it.
void setProgramEnder(std::function<void(int)> ender);

void beep();
// Number of beeps since start (tests read it).
int beepCount();

// Lets the window system catch up (paint, deliver posted events) during long work.
void processEvents();

// The handler tests install: records every message and answers questions from a script;
// forms shown modally are handed to callbacks in the order they were queued.
class ScriptedHandler : public Handler {
public:
    using FormCallback = std::function<void(QDialog&)>;

    ScriptedHandler();   // installs itself
    ~ScriptedHandler() override;  // restores the previous handler

    // Answers for the next questions (buttons other than Ok), in order. A question with no
    // queued answer fails the test that did not expect it (see unexpected()).
    void answer(Answer a) { answers_.push_back(a); }
    void answerYes() { answer(Answer::Yes); }
    void answerNo() { answer(Answer::No); }
    // A callback for the next form shown modally. It runs while the form is visible and active
    // (modal, as the window handler shows it: a docked form below it is parked); when it returns
    // and the form is still open (visible, or parked), the form is rejected. With none queued
    // the form is rejected at once (it is still recorded).
    void onNextForm(FormCallback cb) { forms_.push_back(std::move(cb)); }

    const std::vector<Message>& messages() const { return messages_; }
    // The texts of all messages so far, for short assertions.
    QStringList texts() const;
    // The last message. With none shown yet it reports the read, at the caller's line, through
    // the misuse reporter and reads an empty message, so that the test fails and does not crash.
    const Message& last(std::source_location where = std::source_location::current()) const;
    // Class names of the forms shown modally, in order.
    const QStringList& formsShown() const { return formsShown_; }
    // Questions asked with no scripted answer, and forms whose callback queue was empty.
    const QStringList& unexpected() const { return unexpected_; }
    // The texts of the messages shown under the hourglass: over the whole program, or over the
    // form the message belongs to. A message shows with the ordinary pointer.
    const QStringList& shownUnderTheHourglass() const { return underTheHourglass_; }
    // What the user saw, in order: "hourglass" as the hourglass over the whole program came,
    // "arrow" as it went, "form <class>" as a form showed modally and "message" as a message showed.
    const QStringList& pointerTrace() const { return pointerTrace_; }
    void clear();

    // What a test's read of a message that was never shown is reported through: the mains of
    // the screen tests fail the running test with it. Unset: a warning.
    using MisuseReporter = std::function<void(const QString& what, const std::source_location& where)>;
    static void setMisuseReporter(MisuseReporter reporter);

    Answer showMessage(const Message& m) override;
    int showModal(QDialog& form) override;
    void hourglassChanged(bool shown) override;

private:
    Handler* previous_ = nullptr;
    std::vector<Message> messages_;
    std::deque<Answer> answers_;
    std::deque<FormCallback> forms_;
    QStringList formsShown_;
    QStringList unexpected_;
    QStringList underTheHourglass_;
    QStringList pointerTrace_;
};

}  // namespace ui
