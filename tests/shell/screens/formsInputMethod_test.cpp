// Every form in each of its views, typed into with the Japanese input method on. A box that
// takes a code, a number, an amount or a date keeps the input method off, and what the input
// method still commits into it, or a paste brings, arrives in its half-width form: never dropped
// without a word. Every other box (names, readings, addresses) keeps the input method on. In every
// box the edit keys (Ctrl+A, C, X, V, Z) act as in any text box.
#include "fixtures/company.h"
#include "fixtures/screens/widgets.h"
#include "listedViews.h"
#include "platform/dates.h"
#include "platform/money.h"
#include "platform/screens/fields.h"
#include "platform/screens/multiLineBox.h"
#include "platform/screens/ui.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QTextCursor>
#include <QValidator>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

// What the input method makes of keys typed in hiragana mode, and what the box takes it as.
struct Typed {
    QString composed;  // committed by the input method, or pasted
    QString halfWidth;
    QList<text::Entry> boxes;  // the boxes that take it
};
using enum text::Entry;
const Typed kTyped[] = {
    {QStringLiteral("７７"), QStringLiteral("77"), {Number, Phone}},
    {QStringLiteral("２０２６／４／１"), QStringLiteral("2026/4/1"), {Date}},
    {QStringLiteral("１９８１・６・２４"), QStringLiteral("1981/6/24"), {Date}},
    {QStringLiteral("１２，５００"), QStringLiteral("12,500"), {Number}},
    {QStringLiteral("32,500"), QStringLiteral("32,500"), {Number}},  // copied from a sheet
    {QStringLiteral("１５４－０００１"), QStringLiteral("154-0001"), {Phone}},
    {QStringLiteral("０９０ー１２３４ー５６７８"), QStringLiteral("090-1234-5678"), {Phone}},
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

// Whether the text holds kana or kanji, which only the input method types.
bool holdsJapanese(const QString& text) {
    for (const uint c : text.toUcs4()) {
        const QChar::Script script = QChar::script(c);
        if (script == QChar::Script_Hiragana || script == QChar::Script_Katakana || script == QChar::Script_Han) return true;
    }
    return false;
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

// Whether the form checks the box as a box of free text (text::checkFreeText, which every box
// that takes Japanese text runs): its check, run as leaving the box would, refuses a double quote
// as free text is refused. A box the form checks in no other way is not judged.
bool checkedAsFreeText(const QPointer<QLineEdit>& box, ui::ScriptedHandler& script) {
    for (QObject* o : box->window()->findChildren<QObject*>()) {
        auto* validator = dynamic_cast<fields::Validator*>(o);
        if (!validator || !validator->checks(box)) continue;
        const QString before = box->text();
        box->setText(QStringLiteral("\""));
        script.clear();
        validator->check(box);
        if (box) box->setText(before);
        return script.texts().size() == 1 && script.texts().front().startsWith(QStringLiteral("項目中に \" を含むことはできません。"));
    }
    return false;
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

// Puts the focus in the box as the user is when typing (a form may show its text otherwise
// meanwhile); where the box the focus is in refuses to be left, as a popup closing gives it back.
// False when the box is gone meanwhile.
bool enterBox(const QPointer<QLineEdit>& box) {
    box->setFocus(Qt::TabFocusReason);
    if (box && !box->hasFocus()) box->setFocus(Qt::PopupFocusReason);
    QApplication::processEvents();
    return !box.isNull();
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
        // A box that holds Japanese text (an address, a name) keeps the input method; a date box
        // shows its date as typed (1985年4月1日).
        if (*entry != text::Entry::Date && holdsJapanese(box->text()))
            problems << where + QStringLiteral("holds \"%1\" with the input method off").arg(box->text());
        // A postal code or phone box keeps the free-text check of its form.
        if (*entry != text::Entry::Phone && checkedAsFreeText(box, script))
            problems << where + QStringLiteral("is checked as free text, which may be Japanese, but is a box of numbers or dates");
        if (!box) continue;
        if (!enterBox(box)) continue;
        const QString before = box->text();
        for (const Typed& t : kTyped) {
            if (!t.boxes.contains(*entry)) continue;
            // A date or phone box takes every text as typed, and its check reads it. A box of
            // numbers takes every number (cut at its length); where it takes no comma, a grouped
            // number is taken without its commas, committed or pasted, as its keys would type it
            // (a paste is cut at the box's length before).
            const bool asItIs = *entry != text::Entry::Number || takesAsItIs(box, t.halfWidth);
            for (const bool pasted : {false, true}) {
                if (!box) break;
                const QString expected = asItIs ? cut(box, t.halfWidth)
                                         : pasted ? cut(box, t.halfWidth).remove(QLatin1Char(','))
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

// A value the box takes as it is, for a paste: a number, a date or a text as the box holds it.
QString takenValue(const QLineEdit* box) {
    const std::optional<text::Entry> entry = fields::entryOf(box);
    QStringList values;
    if (!entry) values = {QStringLiteral("あ"), QStringLiteral("7")};
    else if (*entry == text::Entry::Date) values = {QStringLiteral("2026/4/1")};
    else if (*entry == text::Entry::Phone) values = {QStringLiteral("154-0001")};
    else values = {QStringLiteral("7")};
    for (const QString& v : values)
        if (takesAsItIs(box, v)) return cut(box, v);
    return {};
}

// Pastes the box converts (full-width made half-width, a grouped number without its commas
// where the box takes none), each with what the box takes of it, none of them the value it holds.
QList<std::pair<QString, QString>> convertedPastes(const QLineEdit* box, const QString& value) {
    const std::optional<text::Entry> entry = fields::entryOf(box);
    QList<std::pair<QString, QString>> tried;
    if (!entry) return tried;
    if (*entry == text::Entry::Date) tried = {{QStringLiteral("２０２５／３／１"), QStringLiteral("2025/3/1")}};
    else if (*entry == text::Entry::Phone) tried = {{QStringLiteral("１５４－０００２"), QStringLiteral("154-0002")}};
    else {
        tried = {{QStringLiteral("８"), QStringLiteral("8")}};
        const QString grouped = QStringLiteral("1,234");
        if (takesAsItIs(box, grouped)) tried.append({QStringLiteral("１，２３４"), cut(box, grouped)});
        else if (!cut(box, grouped).endsWith(QLatin1Char(',')))  // a comma cut off after it is refused
            tried.append({grouped, cut(box, grouped).remove(QLatin1Char(','))});
    }
    QList<std::pair<QString, QString>> pastes;
    for (const auto& [pasted, taken] : tried)
        if (taken != value && takesAsItIs(box, taken)) pastes.append({pasted, cut(box, taken)});
    return pastes;
}

class FormEditKeys : public ::testing::TestWithParam<int> {};

// In each box the user types into, the edit keys act as in any text box, whatever rule the box
// has for the characters it takes: Ctrl+V pastes a value the box takes, Ctrl+A selects it, Ctrl+C
// copies it, Ctrl+X cuts it and Ctrl+Z brings it back; after a paste the box converts, Ctrl+Z
// brings back the text before it and Ctrl+Y makes it again.
TEST_P(FormEditKeys, CopyCutPasteSelectAllAndUndoActInEveryBox) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    const formviews::View view = listedViews()[size_t(GetParam())];
    std::unique_ptr<QWidget> form = view.open();
    if (!form) return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    QStringList problems;
    for (const QPointer<QLineEdit>& box : typingBoxes(form.get())) {
        if (!box || !box->isVisible() || !box->isEnabled()) continue;
        const QString where = describe(box);
        if (!enterBox(box)) continue;
        const QString before = box->text();
        const QString value = takenValue(box);
        if (value.isEmpty()) {
            problems << where + QStringLiteral("takes none of the values tried");
            continue;
        }
        // Sends the key to the box as the keyboard does (shortcuts first); false once the box is gone.
        auto key = [&box](Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::ControlModifier) {
            if (box) QTest::keyClick(box.data(), k, modifiers);
            return !box.isNull();
        };
        auto expect = [&](const char* step, const QString& text, const QString& clip) {
            if (box && box->text() != text)
                problems << where + QStringLiteral("%1 left \"%2\", not \"%3\"").arg(step, box->text(), text);
            if (clipboard->text() != clip)
                problems << where + QStringLiteral("%1 left \"%2\" on the clipboard, not \"%3\"").arg(step, clipboard->text(), clip);
        };
        box->setText(QString());
        clipboard->setText(value);
        if (!key(Qt::Key_V)) continue;
        expect("Ctrl+V", value, value);
        clipboard->setText(QStringLiteral("-"));
        if (!key(Qt::Key_A) || !key(Qt::Key_C)) continue;
        expect("Ctrl+A, Ctrl+C", value, value);
        if (box->selectedText() != value) problems << where + QStringLiteral("Ctrl+A selected \"%1\"").arg(box->selectedText());
        clipboard->clear();
        if (!key(Qt::Key_X)) continue;
        expect("Ctrl+X", QString(), value);
        if (!key(Qt::Key_Z)) continue;
        expect("Ctrl+Z", value, value);
        // A paste the box converts is one edit: Ctrl+Z brings back the text before it, Ctrl+Y and
        // Ctrl+Shift+Z make it again.
        for (const auto& [pasted, taken] : convertedPastes(box, value)) {
            if (!box) break;
            box->setText(value);
            box->selectAll();
            clipboard->setText(pasted);
            const QString step = QStringLiteral("Ctrl+V of %1").arg(pasted);
            if (!key(Qt::Key_V)) break;
            expect(qPrintable(step), taken, pasted);
            if (!key(Qt::Key_Z)) break;
            expect(qPrintable(step + QStringLiteral(", Ctrl+Z")), value, pasted);
            if (!key(Qt::Key_Y)) break;
            expect(qPrintable(step + QStringLiteral(", Ctrl+Z, Ctrl+Y")), taken, pasted);
            if (!key(Qt::Key_Z) || !key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier)) break;
            expect(qPrintable(step + QStringLiteral(", Ctrl+Z, Ctrl+Y, Ctrl+Z, Ctrl+Shift+Z")), taken, pasted);
        }
        if (box) box->setText(before);
    }
    EXPECT_TRUE(problems.isEmpty()) << view.name().toStdString() << ":\n" << problems.join('\n').toStdString();
}

// In each box the user types into, a drop brings no character that the box's keys do not type,
// by whatever rule they refuse it (a pattern, a filter of the keys, Enter or Tab moving on from a
// box of several lines): the characters tried, each typed alone into the emptied box, and where the
// keys refuse one, dropped alone from another program that proposes a move: refused, the box still
// empty. Where the keys take it, the drop brings it as typed.
TEST_P(FormEditKeys, ADropBringsNoCharacterTheKeysOfTheBoxDoNotType) {
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    const formviews::View view = listedViews()[size_t(GetParam())];
    std::unique_ptr<QWidget> form = view.open();
    if (!form) return;
    QStringList problems;
    // Drops the text on the middle of the box; where the box must refuse it, a problem when it does not.
    const auto drop = [&](QWidget* box, const QString& text, const QString& where, bool refused) {
        const QPointer<QWidget> alive(box);
        fixtures::TextDrag drag(text);
        const QPoint middle(box->width() / 2, box->height() / 2);
        const Qt::DropAction entered = drag.enter(box, middle);
        const Qt::DropAction dropped = alive ? drag.drop(box, middle) : Qt::IgnoreAction;
        if (refused && (entered != Qt::IgnoreAction || dropped != Qt::IgnoreAction))
            problems << where + QStringLiteral("answered a drop of \"%1\" with %2 as it came in and %3 as it was dropped")
                                    .arg(text).arg(int(entered)).arg(int(dropped));
    };
    const QString tried[] = {QStringLiteral("X"), QStringLiteral("a"), QStringLiteral("-"), QStringLiteral(","),
                             QStringLiteral("."), QStringLiteral("/"), QStringLiteral(" "), QStringLiteral("+"),
                             QStringLiteral("7")};
    for (const QPointer<QLineEdit>& box : typingBoxes(form.get())) {
        if (!box || !box->isVisible() || !box->isEnabled()) continue;
        const QString where = describe(box);
        if (!enterBox(box)) continue;
        const QString before = box->text();
        for (const QString& character : tried) {
            if (!box) break;
            box->setText(QString());
            QTest::keyClicks(box.data(), character);
            if (!box) break;
            const QString typed = box->text();
            box->setText(QString());
            drop(box, character, where, typed.isEmpty());
            if (box && box->text() != typed)
                problems << where + QStringLiteral("took \"%1\" dropped as \"%2\", typed as \"%3\"").arg(character, box->text(), typed);
        }
        if (box) box->setText(before);
    }
    // The boxes of several lines, those an option shows too (ticked as the user shows them): a line
    // break of any kind (LF, CR, the paragraph and the line separator) where Enter moves on, a tab
    // where Tab does.
    const QList<MultiLineBox*> lineBoxes = form->findChildren<MultiLineBox*>();
    const auto shownBoxes = [&] { return std::count_if(lineBoxes.begin(), lineBoxes.end(), [](const QWidget* b) { return b->isVisible(); }); };
    for (QCheckBox* option : form->findChildren<QCheckBox*>()) {
        if (shownBoxes() == lineBoxes.size()) break;
        if (option->isChecked() || !option->isVisible() || !option->isEnabled()) continue;
        const auto before = shownBoxes();
        option->click();
        if (shownBoxes() == before) option->click();  // an option that shows no box is left as it was
    }
    for (const QPointer<MultiLineBox> box : lineBoxes) {
        if (!box || !box->isVisible() || !box->isEnabled()) continue;
        const QString where = box->objectName() + QLatin1Char(' ');
        const QString before = box->toPlainText();
        const std::pair<Qt::Key, QString> keyed[] = {
            {Qt::Key_Return, QStringLiteral("\n")}, {Qt::Key_Return, QStringLiteral("\r")},
            {Qt::Key_Return, QString(QChar::ParagraphSeparator)}, {Qt::Key_Return, QString(QChar::LineSeparator)},
            {Qt::Key_Tab, QStringLiteral("\t")}};
        for (const auto& [key, character] : keyed) {
            if (!box) break;
            box->setFocus(Qt::TabFocusReason);
            box->setPlainText(QStringLiteral("ab"));
            box->moveCursor(QTextCursor::End);
            QTest::keyClick(box.data(), key);
            if (!box) break;
            const bool typed = box->toPlainText() != QStringLiteral("ab");
            box->setPlainText(QString());
            drop(box, QStringLiteral("ab") + character + QStringLiteral("cd"), where, !typed);
            if (box && !typed && !box->toPlainText().isEmpty())
                problems << where + QStringLiteral("took \"%1\" dropped").arg(box->toPlainText());
        }
        if (box) box->setPlainText(before);
    }
    EXPECT_TRUE(problems.isEmpty()) << view.name().toStdString() << ":\n" << problems.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Forms, FormEditKeys, ::testing::Range(0, int(listedViews().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return listedViewTestName(info); });

INSTANTIATE_TEST_SUITE_P(Forms, FormInputMethod, ::testing::Range(0, int(listedViews().size())),
                         [](const ::testing::TestParamInfo<int>& info) { return listedViewTestName(info); });

}  // namespace
