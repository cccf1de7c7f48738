// Every form in each of its views, typed into with the Japanese input method on. A box that
// takes a code, a number, an amount or a date keeps the input method off, and what the input
// method still commits into it, or a paste brings, arrives in its half-width form: never dropped
// without a word. Every other box (names, readings, addresses) keeps the input method on.
#include "fixtures/company.h"
#include "fixtures/screens/widgets.h"
#include "listedViews.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/screens/fields.h"
#include "platform/screens/ui.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPointer>
#include <QValidator>
#include <gtest/gtest.h>

namespace {

// What the input method makes of keys typed in hiragana mode, and what the box takes it as.
struct Typed {
    QString composed;  // committed by the input method, or pasted
    QString halfWidth;
    bool number;  // every box of numbers takes it (else a date)
};
const Typed kTyped[] = {
    {QStringLiteral("７７"), QStringLiteral("77"), true},
    {QStringLiteral("２０２６／４／１"), QStringLiteral("2026/4/1"), false},
    {QStringLiteral("１９８１・６・２４"), QStringLiteral("1981/6/24"), false},
    {QStringLiteral("１２，５００"), QStringLiteral("12,500"), true},
};

// The input method composes the text a character at a time, then commits it.
void composeAndCommit(QLineEdit* box, const QString& text) {
    for (qsizetype n = 1; n <= text.size(); ++n) {
        QInputMethodEvent composing(text.left(n), {QInputMethodEvent::Attribute(QInputMethodEvent::Cursor, int(n), 1)});
        QApplication::sendEvent(box, &composing);
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(box, &commit);
}

// A paste from the box's menu (the keys of some boxes take digits only, as the user's keys).
void paste(QLineEdit* box, const QString& text) {
    QGuiApplication::clipboard()->setText(text);
    box->paste();
}

// The query the input method plugins read before they hand a key to the engine.
bool takesInputMethod(QLineEdit* box) {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(box, &query);
    return query.value(Qt::ImEnabled).toBool();
}

QString describe(const QLineEdit* box) {
    return QStringLiteral("%1 %2 ").arg(box->objectName(), box->parentWidget() ? box->parentWidget()->objectName() : QString());
}

// The text as far as the box's length allows.
QString cut(const QLineEdit* box, const QString& text) { return text.left(box->maxLength()); }

// Whether the box's own rule of what may be typed takes the text as it is.
bool takesAsItIs(const QLineEdit* box, const QString& text) {
    QString copy = cut(box, text);
    int pos = int(copy.size());
    return !box->validator() || (box->validator()->validate(copy, pos) != QValidator::Invalid && copy == cut(box, text));
}

// The boxes the user types into: shown, enabled, not read-only, reached with Tab; not the text of
// a combo or a spin box.
QList<QPointer<QLineEdit>> typingBoxes(QWidget* window) {
    QList<QPointer<QLineEdit>> boxes;
    for (QWidget* w : fixtures::focusChain(window)) {
        auto* box = qobject_cast<QLineEdit*>(w);
        if (!box || box->isReadOnly()) continue;
        if (qobject_cast<QComboBox*>(box->parentWidget()) || qobject_cast<QAbstractSpinBox*>(box->parentWidget())) continue;
        boxes << box;
    }
    return boxes;
}

class FormInputMethod : public ::testing::TestWithParam<int> {};

TEST_P(FormInputMethod, BoxesOfNumbersAndDatesTakeWhatTheInputMethodMakesAndTextBoxesKeepIt) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    const formviews::View view = listedViews()[size_t(GetParam())];
    std::unique_ptr<QWidget> form = view.open();
    if (!form) return;  // the view went the user's way to a form the company has nothing for
    QStringList problems;
    for (const QPointer<QLineEdit>& box : typingBoxes(form.get())) {
        if (!box || !box->isVisible() || !box->isEnabled()) continue;
        const QString where = describe(box);
        const std::optional<text::Entry> entry = fields::entryOf(box);
        if (!entry) {
            if (!takesInputMethod(box)) problems << where + QStringLiteral("a text box with the input method off");
            const QString shown = box->text().trimmed();
            if (!shown.isEmpty() && (dates::parse(shown) || Money::parse(shown)))
                problems << where + QStringLiteral("shows \"%1\" but is no box of numbers or dates").arg(shown);
            continue;
        }
        if (takesInputMethod(box)) problems << where + QStringLiteral("the input method is on");
        // In the box as the user is when typing (a form may show its text otherwise meanwhile);
        // where the box the focus is in refuses to be left, as a popup closing gives it back.
        box->setFocus(Qt::TabFocusReason);
        if (box && !box->hasFocus()) box->setFocus(Qt::PopupFocusReason);
        QApplication::processEvents();
        if (!box) continue;
        const QString before = box->text();
        for (const Typed& t : kTyped) {
            if (*entry == text::Entry::Number && !t.number) continue;
            // A date box takes every text as typed, and its check reads it. A box of numbers takes
            // every number (cut at its length); where it takes no comma, a grouped number is
            // committed without its commas, and a paste of one is refused whole.
            const bool asItIs = *entry == text::Entry::Date || takesAsItIs(box, t.halfWidth);
            for (const bool pasted : {false, true}) {
                if (!box) break;
                // A box that holds what its rule would refuse (an amount the form shows grouped)
                // is not guarded by the rule: what a paste puts there is for its check to read.
                if (pasted && !asItIs && !takesAsItIs(box, before)) continue;
                const QString expected = asItIs ? cut(box, t.halfWidth)
                                         : pasted ? before
                                                  : cut(box, QString(t.halfWidth).remove(QLatin1Char(',')));
                box->setText(before);
                box->selectAll();
                if (pasted) paste(box, t.composed);
                else composeAndCommit(box, t.composed);
                if (box && box->text() != expected)
                    problems << where + QStringLiteral("%1 %2 gave \"%3\", not \"%4\"")
                                            .arg(pasted ? QStringLiteral("pasting") : QStringLiteral("committing"), t.composed,
                                                 box->text(), expected);
            }
        }
        if (box) box->setText(before);
    }
    EXPECT_TRUE(problems.isEmpty()) << view.name().toStdString() << ":\n" << problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, FormInputMethod, ::testing::Range(0, int(listedViews().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return listedViewTestName(info); });

}  // namespace
