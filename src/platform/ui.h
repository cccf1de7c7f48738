#pragma once
// Messages, questions and modal forms go through this one service, so that every flow of
// the program can run headless: in tests a ScriptedHandler stands in for the user.
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

class QDialog;
class QWidget;

namespace ui {

enum class Icon { None, Information, Warning, Critical, Question };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct Message {
    QString text;
    QString title;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
    // The button that Enter presses; for Ok boxes always Ok.
    Answer defaultButton = Answer::Ok;
};

// What shows messages and modal forms. The default one uses real windows.
class Handler {
public:
    virtual ~Handler() = default;
    virtual Answer showMessage(const Message& m) = 0;
    // Shows the form modally and returns its result code (QDialog::Accepted / Rejected or done(n)).
    virtual int showModal(QDialog& form) = 0;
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

// Shows a form modally (instead of QDialog::exec) and returns its result code.
int showModal(QDialog& form);

// The hourglass while the guard lives; the previous pointer comes back when it goes,
// also when an exception leaves the scope.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The pointer of one form: the hourglass while it opens another form, the default when it
// becomes active again (see frame.h).
void setFormWaitCursor(QWidget* form);
void restoreFormCursor(QWidget* form);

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
    // A callback for the next form shown modally. It runs while the form is visible; when it
    // returns and the form is still open, the form is rejected. With none queued the form is
    // rejected at once (it is still recorded).
    void onNextForm(FormCallback cb) { forms_.push_back(std::move(cb)); }

    const std::vector<Message>& messages() const { return messages_; }
    // The texts of all messages so far, for short assertions.
    QStringList texts() const;
    const Message& last() const { return messages_.back(); }
    // Class names of the forms shown modally, in order.
    const QStringList& formsShown() const { return formsShown_; }
    // Questions asked with no scripted answer, and forms whose callback queue was empty.
    const QStringList& unexpected() const { return unexpected_; }
    void clear();

    Answer showMessage(const Message& m) override;
    int showModal(QDialog& form) override;

private:
    Handler* previous_ = nullptr;
    std::vector<Message> messages_;
    std::deque<Answer> answers_;
    std::deque<FormCallback> forms_;
    QStringList formsShown_;
    QStringList unexpected_;
};

}  // namespace ui
