#include "platform/screens/fields.h"
#include "platform/screens/multiLineBox.h"
#include "platform/screens/ui.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QKeySequence>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QDropEvent>
#include <QContextMenuEvent>
#include <QAction>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>

namespace {

// A form with two checked boxes, an update button that causes validation and a help button
// that does not.
struct Form {
    QDialog dialog;
    QLineEdit* a = new QLineEdit(&dialog);
    QLineEdit* b = new QLineEdit(&dialog);
    QPushButton* update = new QPushButton(QStringLiteral("更新"), &dialog);
    QPushButton* help = new QPushButton(QStringLiteral("?"), &dialog);
    fields::Validator validator{&dialog};
    int checksOfA = 0;
    int updates = 0;
    int helps = 0;

    Form() {
        auto* layout = new QVBoxLayout(&dialog);
        for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(update),
                           static_cast<QWidget*>(help)})
            layout->addWidget(w);
        validator.add(a, [this] {
            ++checksOfA;
            if (a->text() == QLatin1String("bad")) {
                ui::message(QStringLiteral("不正な値です。"), QStringLiteral("入力エラー"), ui::Icon::Critical);
                return false;
            }
            return true;
        });
        fields::Validator::noValidation(help);
        validator.onClick(update, [this] { ++updates; });
        QObject::connect(help, &QPushButton::clicked, [this] { ++helps; });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        a->setFocus();
        QApplication::processEvents();
    }
};

}  // namespace

TEST(Validator, RefusalKeepsTheFocusInTheField) {
    ui::ScriptedHandler script;
    Form f;
    ASSERT_EQ(QApplication::focusWidget(), f.a);
    f.a->setText(QStringLiteral("bad"));
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, QStringLiteral("不正な値です。"));

    f.a->setText(QStringLiteral("good"));
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    EXPECT_EQ(script.messages().size(), 1u);
}

TEST(Validator, TakingTheFocusBackDoesNotCheckTheFieldItHadMovedTo) {
    ui::ScriptedHandler script;
    Form f;
    int checksOfB = 0;
    // The second field refuses an empty value.
    f.validator.add(f.b, [&] {
        ++checksOfB;
        return !f.b->text().isEmpty();
    });
    f.a->setText(QStringLiteral("bad"));
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    EXPECT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(checksOfB, 0);
}

TEST(Validator, ButtonsCheckAtTheClickAndHelpNever) {
    ui::ScriptedHandler script;
    Form f;
    f.a->setText(QStringLiteral("bad"));
    // The help button runs without a check, even with a bad value in the field.
    QTest::mouseClick(f.help, Qt::LeftButton);
    EXPECT_EQ(f.helps, 1);
    EXPECT_TRUE(script.messages().empty());
    // The update button checks the field first and does nothing after the refusal.
    QTest::mouseClick(f.update, Qt::LeftButton);
    EXPECT_EQ(f.updates, 0);
    EXPECT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
    // With a good value the click goes through, checked once.
    f.a->setText(QStringLiteral("ok"));
    const int before = f.checksOfA;
    QTest::mouseClick(f.update, Qt::LeftButton);
    EXPECT_EQ(f.updates, 1);
    EXPECT_EQ(f.checksOfA, before + 1);
    EXPECT_EQ(script.messages().size(), 1u);
}

TEST(Validator, ACheckThatMovesTheFocusDoesNotRunAgain) {
    ui::ScriptedHandler script;
    Form f;
    int runs = 0;
    fields::Validator v(&f.dialog);
    QLineEdit c(&f.dialog);
    c.show();
    v.add(&c, [&] {
        ++runs;
        f.b->setFocus();  // as a message box taking the focus would
        return false;
    });
    c.setFocus();
    QApplication::processEvents();
    QTest::keyClick(&c, Qt::Key_Tab);
    EXPECT_EQ(runs, 1);
}

TEST(Fields, EnterMovesOnAndDigitsOnlyRefusesPastes) {
    ui::ScriptedHandler script;
    Form f;
    fields::enterMovesOn(&f.dialog);
    f.a->setText(QStringLiteral("x"));
    QTest::keyClick(f.a, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.b);
    // A box the form makes afterwards (a row it adds as it loads) has the rule too; the update
    // button, the form's first push button, is not pressed by Enter in it.
    auto* later = new QLineEdit(&f.dialog);
    f.dialog.layout()->addWidget(later);
    later->show();
    QWidget::setTabOrder(f.b, later);
    QWidget::setTabOrder(later, f.update);
    later->setFocus(Qt::TabFocusReason);
    QTest::keyClick(later, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.update);
    EXPECT_EQ(f.updates, 0);
    EXPECT_TRUE(f.dialog.isVisible());
    f.b->setFocus(Qt::TabFocusReason);

    fields::digitsOnly(f.b, 6);
    f.b->clear();
    QTest::keyClicks(f.b, QStringLiteral("12a3"));
    EXPECT_EQ(f.b->text(), QStringLiteral("123"));
    QGuiApplication::clipboard()->setText(QStringLiteral("45x"));
    f.b->paste();
    EXPECT_EQ(f.b->text(), QStringLiteral("123"));
    QGuiApplication::clipboard()->setText(QStringLiteral("456789"));
    f.b->paste();
    EXPECT_EQ(f.b->text(), QStringLiteral("123456"));  // cut at six characters
    f.b->setText(QStringLiteral("-1"));
    EXPECT_EQ(f.b->text(), QStringLiteral("-1"));  // setText is the program's, not the user's
    f.b->clear();
    QTest::keyClicks(f.b, QStringLiteral("-5"));
    EXPECT_EQ(f.b->text(), QStringLiteral("5"));
    fields::digitsOnly(f.a, 3, true);
    f.a->clear();
    QTest::keyClicks(f.a, QStringLiteral("-5-"));
    EXPECT_EQ(f.a->text(), QStringLiteral("-5"));
}

// With the input method on, a box of numbers or dates takes the full-width text it commits, or
// that a paste brings, in its half-width form; a text box keeps it as it is. The input method is
// off in the former (the query its plugins read says so, whatever Qt does to the box meanwhile)
// and on in the latter.
TEST(Fields, BoxesOfNumbersAndDatesTakeWhatTheInputMethodMakesInHalfWidth) {
    QWidget form;
    auto* code = new QLineEdit(&form);
    fields::digitsOnly(code, 6);
    auto* date = new QLineEdit(&form);
    fields::dateBox(date);
    auto* amount = new QLineEdit(&form);
    fields::halfWidthEntry(amount, text::Entry::Number, QStringLiteral("-?[0-9,]*"));
    auto* name = new QLineEdit(&form);
    auto commit = [](QLineEdit* box, const QString& text) {
        box->selectAll();
        for (qsizetype n = 1; n <= text.size(); ++n) {
            QInputMethodEvent composing(text.left(n), {});
            QApplication::sendEvent(box, &composing);
        }
        QInputMethodEvent committed;
        committed.setCommitString(text);
        QApplication::sendEvent(box, &committed);
        return box->text();
    };
    auto paste = [](QLineEdit* box, const QString& text) {
        box->selectAll();
        QGuiApplication::clipboard()->setText(text);
        box->paste();
        return box->text();
    };
    const struct {
        QLineEdit* box;
        const char* typed;
        const char* taken;
    } cases[] = {
        {code, "７７", "77"},
        {code, "０００１０２", "000102"},
        {code, "１２３４５６７", "123456"},  // cut at six characters, as typed keys are
        {date, "２０２６／４／１", "2026/4/1"},
        {date, "１９８１・６・２４", "1981/6/24"},
        {date, "２０２６ー４ー１", "2026-4-1"},
        {date, "２０２６年４月１日", "2026年4月1日"},
        {date, "やまだ", "やまだ"},  // the date check says what is wrong
        {amount, "１２，５００", "12,500"},
        {amount, "ー５００", "-500"},
        {amount, "１２、５００", "12,500"},
        {name, "７７", "７７"},
        {name, "山田　太郎", "山田　太郎"},
    };
    for (const auto& c : cases) {
        const QString typed = QString::fromUtf8(c.typed);
        EXPECT_EQ(commit(c.box, typed), QString::fromUtf8(c.taken)) << "committed " << c.typed;
        EXPECT_EQ(paste(c.box, typed), QString::fromUtf8(c.taken)) << "pasted " << c.typed;
    }
    // No number: a paste is refused whole, as a typed あ is. A grouped number committed or pasted
    // into a box that takes no comma is taken without its commas, as the keys would have typed
    // it; the box's own text keeps the commas the program put there.
    code->setText(QStringLiteral("000102"));
    EXPECT_EQ(paste(code, QStringLiteral("７あ")), QStringLiteral("000102"));
    EXPECT_EQ(paste(code, QStringLiteral("１２，５００")), QStringLiteral("12500"));
    EXPECT_EQ(paste(code, QStringLiteral("32,500")), QStringLiteral("32500"));
    EXPECT_EQ(commit(code, QStringLiteral("１２，５００")), QStringLiteral("12500"));
    code->setText(QStringLiteral("1"));
    code->end(false);
    QGuiApplication::clipboard()->setText(QStringLiteral("2,345"));
    code->paste();  // into the digits already there, the caret after the paste
    EXPECT_EQ(code->text(), QStringLiteral("12345"));
    EXPECT_EQ(code->cursorPosition(), 5);
    code->setText(QStringLiteral("12,500"));
    EXPECT_EQ(code->text(), QStringLiteral("12,500"));
    auto takesInputMethod = [](QLineEdit* box) {
        QInputMethodQueryEvent query(Qt::ImEnabled | Qt::ImHints);
        QApplication::sendEvent(box, &query);
        return query.value(Qt::ImEnabled).toBool();
    };
    for (QLineEdit* box : {code, date, amount}) {
        EXPECT_FALSE(takesInputMethod(box));
        // Qt turns a line edit's input method attribute back on as it becomes writable.
        box->setReadOnly(true);
        box->setReadOnly(false);
        EXPECT_FALSE(takesInputMethod(box));
        EXPECT_EQ(fields::entryOf(box), box == date ? text::Entry::Date : text::Entry::Number);
    }
    EXPECT_TRUE(takesInputMethod(name));
    EXPECT_FALSE(fields::entryOf(name));
}

namespace {

// The ways the user brings text into a box other than typing it: Ctrl+V, the input method's commit
// (after it composed the text), a drop at the caret. (A middle click, which pastes the X server's
// selection, is tried on the desktop.)
enum class By { Keys, Commit, Drop };

const char* nameOf(By by) {
    switch (by) {
    case By::Keys: return "Ctrl+V";
    case By::Commit: return "commit";
    case By::Drop: return "drop";
    }
    return "";
}

void bring(QLineEdit* box, const QString& text, By by) {
    switch (by) {
    case By::Keys:
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        break;
    case By::Commit: {
        QInputMethodEvent composing(text, {});
        QApplication::sendEvent(box, &composing);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(box, &commit);
        break;
    }
    case By::Drop: {
        const QPoint caret = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(caret, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &enter);
        QDropEvent drop(QPointF(caret), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(box, &drop);
        break;
    }
    }
}

}  // namespace

// A paste, drop or commit that the box converts (full-width made half-width, the commas of a
// grouped number taken out) is one edit: Ctrl+Z brings back the text, the selection and the caret
// before it, Ctrl+Y and Ctrl+Shift+Z make it again, and the caret stands after what it brought.
TEST(Fields, AConvertedPasteIsOneEditThatUndoAndRedoTakeBackAndMakeAgain) {
    QWidget form;
    auto* code = new QLineEdit(&form);
    fields::digitsOnly(code, 8);
    auto* date = new QLineEdit(&form);
    fields::dateBox(date);
    auto* phone = new QLineEdit(&form);
    fields::phoneBox(phone);
    auto* layout = new QVBoxLayout(&form);
    for (QLineEdit* box : {code, date, phone}) layout->addWidget(box);
    fixtures::showActive(form);
    const struct {
        QLineEdit* box;
        const char* before;
        int selFrom, selTo;  // the selection before; equal: the caret
        const char* brought;
        By by;
        const char* after;
        int caret;
    } cases[] = {
        {code, "32500", 0, 5, "45,000", By::Keys, "45000", 5},
        {code, "32500", 0, 5, "４５０００", By::Keys, "45000", 5},
        {code, "1000", 2, 2, "2,5", By::Keys, "102500", 4},  // the commas before the caret taken out
        {code, "1000", 2, 2, "２，５", By::Keys, "102500", 4},
        {code, "1000", 1, 3, "2,5", By::Keys, "1250", 3},
        {code, "1", 1, 1, "，２３４", By::Commit, "1234", 4},
        {code, "1000", 2, 2, "２，５", By::Drop, "102500", 4},
        {date, "", 0, 0, "２０２６／４／１", By::Keys, "2026/4/1", 8},
        {date, "2026/1/1", 5, 6, "１２", By::Keys, "2026/12/1", 7},
        {date, "2026/1/1", 5, 5, "１", By::Drop, "2026/11/1", 6},
        {phone, "03-", 3, 3, "１２３４－５６７８", By::Keys, "03-1234-5678", 12},
    };
    for (const auto& c : cases) {
        const QString before = QString::fromUtf8(c.before);
        const QString brought = QString::fromUtf8(c.brought);
        const QString after = QString::fromUtf8(c.after);
        const std::string what = std::string(nameOf(c.by)) + " of " + c.brought + " into " + c.before;
        c.box->setFocus();
        c.box->setText(before);
        if (c.selTo > c.selFrom) c.box->setSelection(c.selFrom, c.selTo - c.selFrom);
        else c.box->setCursorPosition(c.selFrom);
        bring(c.box, brought, c.by);
        EXPECT_EQ(c.box->text(), after) << what;
        EXPECT_EQ(c.box->cursorPosition(), c.caret) << what;
        QTest::keyClick(c.box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(c.box->text(), before) << what << ", Ctrl+Z";
        EXPECT_EQ(c.box->selectionStart(), c.selTo > c.selFrom ? c.selFrom : -1) << what << ", Ctrl+Z";
        EXPECT_EQ(c.box->cursorPosition(), c.selTo > c.selFrom ? c.selTo : c.selFrom) << what << ", Ctrl+Z";
        QTest::keyClick(c.box, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(c.box->text(), after) << what << ", Ctrl+Y";
        QTest::keyClick(c.box, Qt::Key_Z, Qt::ControlModifier);
        QTest::keyClick(c.box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(c.box->text(), after) << what << ", Ctrl+Z, Ctrl+Shift+Z";
    }
    // Before the commas the program put in the box, which go with the edit: the caret stands after
    // what was brought, and Ctrl+Z brings back the program's text with the part the edit replaced
    // ("12,") selected, as it was when the edit was made, the caret at its end.
    for (const By by : {By::Keys, By::Commit, By::Drop}) {
        SCOPED_TRACE(nameOf(by));
        code->setText(QStringLiteral("12,500"));
        code->setCursorPosition(0);
        bring(code, QStringLiteral("１"), by);
        EXPECT_EQ(code->text(), QStringLiteral("112500"));
        EXPECT_EQ(code->cursorPosition(), 1);
        QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(code->text(), QStringLiteral("12,500"));
        EXPECT_EQ(code->selectionStart(), 0);
        EXPECT_EQ(code->selectedText(), QStringLiteral("12,"));
        EXPECT_EQ(code->cursorPosition(), 3);
    }
    // A key the box does not take leaves the program's text as it was.
    code->setText(QStringLiteral("12,500"));
    QTest::keyClick(code, Qt::Key_X);
    EXPECT_EQ(code->text(), QStringLiteral("12,500"));
    // Its own step, however it came: the characters typed before it stay when it is undone, those
    // typed after it go alone, and one Ctrl+Y or Ctrl+Shift+Z makes one step again. A comma typed
    // between digits is a refused key that leaves the steps as they were.
    for (const By by : {By::Keys, By::Commit, By::Drop}) {
        SCOPED_TRACE(nameOf(by));
        code->setText(QString());
        QTest::keyClicks(code, QStringLiteral("12"));
        bring(code, QStringLiteral("３,４"), by);
        EXPECT_EQ(code->text(), QStringLiteral("1234"));
        QTest::keyClicks(code, QStringLiteral("5"));
        EXPECT_EQ(code->text(), QStringLiteral("12345"));
        code->setCursorPosition(2);
        QTest::keyClick(code, Qt::Key_Comma);
        EXPECT_EQ(code->text(), QStringLiteral("12345"));
        EXPECT_EQ(code->cursorPosition(), 2);
        QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(code->text(), QStringLiteral("1234"));
        QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(code->text(), QStringLiteral("12"));
        QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(code->text(), QString());
        QTest::keyClick(code, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(code->text(), QStringLiteral("12")) << "Ctrl+Y";
        QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(code->text(), QStringLiteral("1234")) << "Ctrl+Y, Ctrl+Shift+Z";
    }
    // The paste of the box's own menu.
    code->setText(QStringLiteral("32500"));
    code->selectAll();
    QGuiApplication::clipboard()->setText(QStringLiteral("４５，０００"));
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(2, 2), code->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(code, &menuKey);
    auto* menu = code->findChild<QMenu*>();
    ASSERT_NE(menu, nullptr);
    QAction* pasteAction = nullptr;
    for (QAction* a : menu->actions())
        if (a->text().section(QLatin1Char('\t'), 0, 0) == QCoreApplication::translate("QLineEdit", "&Paste")) pasteAction = a;
    ASSERT_NE(pasteAction, nullptr);
    pasteAction->trigger();
    menu->close();
    EXPECT_EQ(code->text(), QStringLiteral("45000"));
    QTest::keyClick(code, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(code->text(), QStringLiteral("32500"));
    // The program's paste() outside the user's events converts all the same, the caret after it.
    code->setText(QStringLiteral("1000"));
    code->setCursorPosition(2);
    QGuiApplication::clipboard()->setText(QStringLiteral("2,5"));
    code->paste();
    EXPECT_EQ(code->text(), QStringLiteral("102500"));
    EXPECT_EQ(code->cursorPosition(), 4);
}

// A box that the form disables or makes read-only while a drag from elsewhere is over it refuses
// the drag's next move and its drop and keeps its text, one-line or of several lines: a box taken
// out of use holds only what the form puts in it.
TEST(Fields, ABoxSwitchedOffOrMadeReadOnlyDuringADragRefusesItsMoveAndItsDrop) {
    QWidget window;
    window.resize(400, 200);
    auto* line = new QLineEdit(QStringLiteral("2016/4/1"), &window);
    line->setGeometry(10, 10, 200, 30);
    fields::dateBox(line);
    auto* lines = new MultiLineBox(&window);
    lines->setGeometry(10, 50, 300, 120);
    lines->setMaxLength(200);
    fixtures::showActive(window);
    const struct {
        const char* how;
        std::function<void(QWidget*)> switchOff;
    } ways[] = {{"disabled", [](QWidget* box) { box->setEnabled(false); }},
                {"read-only", [](QWidget* box) {
                     if (auto* l = qobject_cast<QLineEdit*>(box)) l->setReadOnly(true);
                     else static_cast<MultiLineBox*>(box)->setReadOnly(true);
                 }}};
    const auto textOf = [](const QWidget* box) {
        if (const auto* l = qobject_cast<const QLineEdit*>(box)) return l->text();
        return static_cast<const MultiLineBox*>(box)->toPlainText();
    };
    for (QWidget* box : {static_cast<QWidget*>(line), static_cast<QWidget*>(lines)}) {
        for (const auto& way : ways) {
            for (const bool movedAfter : {false, true}) {
                SCOPED_TRACE(std::string(box == line ? "one line, " : "several lines, ") + way.how +
                             (movedAfter ? ", moved after" : ""));
                box->setEnabled(true);
                if (auto* l = qobject_cast<QLineEdit*>(box)) l->setReadOnly(false);
                else lines->setReadOnly(false);
                if (box == lines) lines->setPlainText(QStringLiteral("定年後再雇用"));
                else line->setText(QStringLiteral("2016/4/1"));
                const QString before = textOf(box);
                const QPoint at(box->width() / 2, box->height() / 2);
                fixtures::TextDrag drag(QStringLiteral("2026/4/1"));
                EXPECT_EQ(drag.enter(box, at), Qt::MoveAction) << "taken while the box is in use";
                way.switchOff(box);
                if (movedAfter) {
                    EXPECT_EQ(drag.move(box, at), Qt::IgnoreAction) << "moved on";
                }
                EXPECT_EQ(drag.drop(box, at), Qt::IgnoreAction) << "dropped";
                EXPECT_EQ(textOf(box), before);
            }
        }
    }
}

// A drag that a box refuses at one point stays with the box: moved on to a point where the box
// takes it, it is taken there. A minus over the end of an amount is refused, over its start taken.
TEST(Fields, ADragRefusedAtOnePointOfABoxIsTakenWhereItMovesOnTo) {
    QWidget window;
    window.resize(300, 60);
    auto* amount = new QLineEdit(QStringLiteral("500"), &window);
    amount->setGeometry(10, 10, 200, 30);
    fields::digitsOnly(amount, 9, true);
    fixtures::showActive(window);
    amount->setCursorPosition(3);
    const QPoint start(2, amount->height() / 2);
    const QPoint end(amount->width() - 4, amount->height() / 2);
    ASSERT_EQ(amount->cursorPositionAt(start), 0);
    ASSERT_EQ(amount->cursorPositionAt(end), 3);

    fixtures::TextDrag drag(QStringLiteral("-"));
    EXPECT_EQ(drag.enter(amount, start), Qt::MoveAction) << "over the start";
    EXPECT_EQ(drag.move(amount, end), Qt::IgnoreAction) << "over the end";
    EXPECT_EQ(drag.move(amount, start), Qt::MoveAction) << "back over the start";
    EXPECT_EQ(drag.drop(amount, start), Qt::MoveAction);
    EXPECT_EQ(amount->text(), QStringLiteral("-500"));
}

// Enter on the push button or picture button that has the focus presses it, as Space does, on
// a dialog or a plain window, whatever the button's auto-default. Elsewhere it presses the
// default button of a form that makes one, and none on a form that makes none; in a box of a
// form with the rule it moves on instead.
TEST(Fields, EnterPressesTheFocusedButtonAndADefaultButtonKeepsTheRest) {
    ui::ScriptedHandler script;
    struct Counted {
        QAbstractButton* button;
        int presses = 0;
    };
    for (const bool dialog : {true, false}) {
        SCOPED_TRACE(dialog ? "dialog" : "plain window");
        std::unique_ptr<QWidget> form = dialog ? std::make_unique<QDialog>() : std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(form.get());
        auto* box = new QLineEdit(form.get());
        auto* ok = new QPushButton(QStringLiteral("OK"), form.get());
        auto* plain = new QPushButton(QStringLiteral("閉じる"), form.get());
        plain->setAutoDefault(false);
        auto* picture = new QToolButton(form.get());
        picture->setFocusPolicy(Qt::StrongFocus);
        std::vector<Counted> buttons{{ok}, {plain}, {picture}};
        for (Counted& c : buttons) {
            layout->addWidget(c.button);
            QObject::connect(c.button, &QAbstractButton::clicked, [&c] { ++c.presses; });
        }
        layout->addWidget(box);
        auto* option = new QRadioButton(QStringLiteral("男"), form.get());
        layout->addWidget(option);
        fixtures::showActive(*form);
        auto presses = [&] {
            std::vector<int> out;
            for (const Counted& c : buttons) out.push_back(c.presses);
            return out;
        };
        for (size_t i = 0; i < buttons.size(); ++i) {
            buttons[i].button->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            fixtures::pressKey(*form, Qt::Key_Return);
            fixtures::pressKey(*form, Qt::Key_Enter, Qt::KeypadModifier);
            std::vector<int> expected(buttons.size(), 0);
            expected[i] = 2;
            EXPECT_EQ(presses(), expected) << buttons[i].button->text().toStdString();
            for (Counted& c : buttons) c.presses = 0;
        }
        // A form that makes no button its default: Enter in a box or on an option presses none
        // (Qt would have made the dialog's first push button its default).
        for (QWidget* control : {static_cast<QWidget*>(box), static_cast<QWidget*>(option)}) {
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            fixtures::pressKey(*form, Qt::Key_Return);
            EXPECT_EQ(presses(), (std::vector<int>{0, 0, 0})) << control->metaObject()->className();
        }
        if (!dialog) continue;
        // The form's default button takes Enter from the box, but not from the focused buttons.
        ok->setDefault(true);
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        fixtures::pressKey(*form, Qt::Key_Return);
        EXPECT_EQ(presses(), (std::vector<int>{1, 0, 0}));
        plain->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        fixtures::pressKey(*form, Qt::Key_Return);
        EXPECT_EQ(presses(), (std::vector<int>{1, 1, 0}));
        // With the rule Enter in the box moves on and presses nothing.
        fields::enterMovesOn(form.get());
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        fixtures::pressKey(*form, Qt::Key_Return);
        EXPECT_EQ(presses(), (std::vector<int>{1, 1, 0}));
        EXPECT_NE(QApplication::focusWidget(), box);
        EXPECT_TRUE(form->isVisible());
    }
}

// Enter held down on a focused button presses it once: the key's repeats press nothing, neither
// that button nor the one the focus rests on once it is pressed (a record form's 更新 stores and
// hands the focus to 編集, which a repeat would press to begin a new edit). The window system
// repeats a held key as a release and a press at one moment, which Qt marks as a repeat, or,
// where the program was busy as the key repeated, hands on unmarked.
TEST(Fields, EnterHeldOnAButtonPressesItOnce) {
    QDialog form;
    auto* layout = new QVBoxLayout(&form);
    auto* update = new QPushButton(QStringLiteral("更新"), &form);
    auto* edit = new QPushButton(QStringLiteral("編集"), &form);
    int updates = 0, edits = 0;
    for (QPushButton* b : {update, edit}) {
        b->setAutoDefault(false);
        layout->addWidget(b);
    }
    QObject::connect(update, &QPushButton::clicked, [&] {
        ++updates;
        edit->setFocus(Qt::OtherFocusReason);
    });
    QObject::connect(edit, &QPushButton::clicked, [&] { ++edits; });
    fixtures::showActive(form);
    quint64 time = 1000;
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter})
        for (const bool markedByQt : {true, false}) {
            SCOPED_TRACE(std::string(key == Qt::Key_Return ? "Return" : "Enter") +
                         (markedByQt ? ", repeats marked" : ", repeats unmarked"));
            updates = edits = 0;
            update->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            const auto send = [key](QEvent::Type type, bool repeat, quint64 at) {
                QKeyEvent e(type, key, Qt::NoModifier, QStringLiteral("\r"), repeat);
                e.setTimestamp(at);
                QApplication::sendEvent(QApplication::focusWidget(), &e);
                QApplication::processEvents();
            };
            send(QEvent::KeyPress, false, time += 500);
            for (int i = 0; i < 5; ++i) {
                time += 40;
                send(QEvent::KeyRelease, markedByQt, time);
                send(QEvent::KeyPress, markedByQt, time);
            }
            send(QEvent::KeyRelease, false, time += 30);
            EXPECT_EQ(updates, 1);
            EXPECT_EQ(edits, 0);
            EXPECT_EQ(QApplication::focusWidget(), edit);
            // Pressed again after the release, it presses again.
            send(QEvent::KeyPress, false, time += 200);
            send(QEvent::KeyRelease, false, time += 80);
            EXPECT_EQ(edits, 1);
        }
}

// A message box, shown for real: Enter gives the answer of its default button, and after Tab
// that of the button the focus went to.
TEST(Fields, EnterInAMessageBoxPressesItsDefaultOrTheFocusedButton) {
    QWidget owner;
    fixtures::showActive(owner);
    const struct {
        bool defaultNo;
        bool tab;
        bool yes;
    } cases[] = {{false, false, true}, {true, false, false}, {true, true, true}, {false, true, false}};
    for (const auto& c : cases) {
        QTimer::singleShot(0, [&c] {
            ASSERT_TRUE(QTest::qWaitFor([] { return qobject_cast<QMessageBox*>(QApplication::activeWindow()); }));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeWindow());
            if (c.tab) fixtures::pressKey(*box, Qt::Key_Tab);
            fixtures::pressKey(*box, Qt::Key_Return);
        });
        EXPECT_EQ(ui::ask(QStringLiteral("よろしいですか。"), QStringLiteral("確認"), ui::Icon::Question, c.defaultNo), c.yes)
            << "default " << (c.defaultNo ? "No" : "Yes") << (c.tab ? ", then Tab" : "");
    }
}

TEST(Fields, SelectAllOnFocus) {
    ui::ScriptedHandler script;
    Form f;
    fields::selectAllOnFocus(f.b);
    f.b->setText(QStringLiteral("山田太郎"));
    f.b->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(f.b->selectedText(), QStringLiteral("山田太郎"));
}

TEST(Validator, OpeningAPopupIsNotLeavingTheField) {
    ui::ScriptedHandler script;
    // A right-click menu over a field holding a refused value.
    Form f;
    f.a->setText(QStringLiteral("bad"));
    QMenu menu(f.a);
    menu.addAction(QStringLiteral("コピー"));
    menu.popup(f.a->mapToGlobal(QPoint(5, 5)));
    QApplication::processEvents();
    ASSERT_TRUE(menu.isVisible());
    menu.close();
    QApplication::processEvents();
    EXPECT_EQ(f.checksOfA, 0);

    // A combo box that is itself the field: opening its list checks nothing.
    QComboBox* combo = new QComboBox(&f.dialog);
    combo->addItems({QStringLiteral("一"), QStringLiteral("二")});
    f.dialog.layout()->addWidget(combo);
    int checksOfCombo = 0;
    f.validator.add(combo, [&] {
        ++checksOfCombo;
        return true;
    });
    f.a->setText(QStringLiteral("ok"));
    combo->setFocus();
    QApplication::processEvents();
    const int checksBefore = f.checksOfA;
    combo->showPopup();
    QApplication::processEvents();
    ASSERT_TRUE(combo->view()->isVisible());
    combo->hidePopup();
    QApplication::processEvents();
    EXPECT_EQ(checksOfCombo, 0);
    EXPECT_EQ(f.checksOfA, checksBefore);
    EXPECT_TRUE(script.messages().empty());
}

// A cancel that puts the form back hides or disables the fields; Qt then moves the focus from
// field to field by itself, and none of them is checked.
TEST(Validator, CancelThatHidesOrDisablesTheFieldsChecksNothing) {
    for (const bool hide : {true, false}) {
        SCOPED_TRACE(hide ? "hide" : "disable");
        ui::ScriptedHandler script;
        QDialog dialog;
        auto* layout = new QVBoxLayout(&dialog);
        auto* cancel = new QPushButton(QStringLiteral("キャンセル(&C)"), &dialog);
        layout->addWidget(cancel);
        fields::Validator validator(&dialog);
        fields::Validator::noValidation(cancel);
        int checks = 0;
        std::vector<QLineEdit*> boxes;
        for (int i = 0; i < 3; ++i) {
            auto* box = new QLineEdit(&dialog);
            layout->addWidget(box);
            validator.add(box, [&checks, box] {
                ++checks;
                if (!box->text().isEmpty()) return true;
                ui::message(QStringLiteral("未入力は許されません。"), QStringLiteral("入力エラー"), ui::Icon::Critical);
                return false;
            });
            boxes.push_back(box);
        }
        // Where the focus ends once the boxes are gone.
        auto* close = new QPushButton(QStringLiteral("閉じる(&C)"), &dialog);
        layout->addWidget(close);
        fields::Validator::noValidation(close);
        QObject::connect(cancel, &QPushButton::clicked, [&] {
            cancel->hide();
            for (QLineEdit* box : boxes) hide ? box->hide() : box->setEnabled(false);
        });
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        // The focus on the cancel button itself (hiding it passes the focus to the first box),
        // then clicked with the mouse from a box.
        cancel->setFocus();
        QApplication::processEvents();
        cancel->click();
        EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
        for (QLineEdit* box : boxes) box->setVisible(true), box->setEnabled(true);
        cancel->setVisible(true);
        boxes[1]->setFocus();
        QApplication::processEvents();
        QTest::mouseClick(cancel, Qt::LeftButton);
        EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();
        EXPECT_EQ(checks, 0);
    }
}

// The form's own move of the focus to a button that causes validation (the end of an edit)
// checks nothing on the way, nor at the button's click; the field is checked again when the
// user leaves it after coming back.
TEST(Validator, TheFormsOwnMoveOfTheFocusChecksNothing) {
    ui::ScriptedHandler script;
    Form f;
    f.a->setText(QStringLiteral("bad"));
    f.validator.moveFocusUnchecked(f.update);
    EXPECT_EQ(QApplication::focusWidget(), f.update);
    QTest::keyClick(f.update, Qt::Key_Space);
    EXPECT_EQ(f.updates, 1);
    EXPECT_EQ(f.checksOfA, 0);
    EXPECT_TRUE(script.messages().empty()) << script.texts().join('\n').toStdString();

    f.a->setFocus(Qt::TabFocusReason);
    QTest::keyClick(f.a, Qt::Key_Tab);
    EXPECT_EQ(f.checksOfA, 1);
    EXPECT_EQ(QApplication::focusWidget(), f.a);
}

namespace {

// A box, a list the user chooses a line from and a button; the list reached with Tab. The list
// is a list box, or a grid of two columns choosing whole rows.
enum class ListKind { ListBox, RowGrid };

QAbstractItemView* makeChoiceList(ListKind kind, int lines, QWidget* parent) {
    if (kind == ListKind::ListBox) {
        auto* list = new QListWidget(parent);
        for (int i = 0; i < lines; ++i) list->addItem(QStringLiteral("行%1").arg(i + 1));
        return list;
    }
    auto* grid = new QTableWidget(lines, 2, parent);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int r = 0; r < lines; ++r)
        for (int c = 0; c < 2; ++c) grid->setItem(r, c, new QTableWidgetItem(QStringLiteral("%1-%2").arg(r + 1).arg(c + 1)));
    return grid;
}

struct ChoiceForm {
    QDialog dialog;
    QLineEdit* box = new QLineEdit(&dialog);
    QAbstractItemView* list;
    QPushButton* button = new QPushButton(QStringLiteral("次へ"), &dialog);

    ChoiceForm(ListKind kind, int lines) : list(makeChoiceList(kind, lines, &dialog)) {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(box);
        layout->addWidget(list);
        layout->addWidget(button);
        fields::choiceList(list);
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        box->setFocus();
        QApplication::processEvents();
        QTest::keyClick(box, Qt::Key_Tab);
    }
    // The one line chosen, whole; -1 for none (or for a part of a line).
    int chosenRow() const {
        const QModelIndexList cells = list->selectionModel()->selectedIndexes();
        const QModelIndexList rows = list->selectionModel()->selectedRows();
        return rows.size() == 1 && cells.size() == list->model()->columnCount() ? rows.front().row() : -1;
    }
};

const char* nameOf(ListKind kind) { return kind == ListKind::ListBox ? "list box" : "row grid"; }

}  // namespace

TEST(Fields, AChoiceListChoosesFromItsFirstLineOnTheFirstKeyAndNeverOnTheFocus) {
    struct Case {
        int lines;
        QList<Qt::Key> keys;
        int chosenRow;
    };
    const Case cases[] = {
        {1, {}, -1},
        {1, {Qt::Key_Down}, 0},
        {1, {Qt::Key_Up}, 0},
        {1, {Qt::Key_Home}, 0},
        {1, {Qt::Key_End}, 0},
        {1, {Qt::Key_PageDown}, 0},
        {1, {Qt::Key_Down, Qt::Key_Down}, 0},
        {3, {}, -1},
        {3, {Qt::Key_Down}, 0},
        {3, {Qt::Key_Up}, 0},
        {3, {Qt::Key_Home}, 0},
        {3, {Qt::Key_PageUp}, 0},
        {3, {Qt::Key_End}, 2},
        {3, {Qt::Key_Down, Qt::Key_Down}, 1},
        {3, {Qt::Key_Down, Qt::Key_Down, Qt::Key_Down, Qt::Key_Down}, 2},
        {3, {Qt::Key_End, Qt::Key_Up}, 1},
        {3, {Qt::Key_Down, Qt::Key_End}, 2},
        {3, {Qt::Key_End, Qt::Key_Home}, 0},
        {3, {Qt::Key_Tab}, -1},  // passing through the list chooses nothing
        {3, {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Down}, 0},  // nor coming back to it
        {0, {Qt::Key_Down}, -1},
    };
    for (ListKind kind : {ListKind::ListBox, ListKind::RowGrid})
        for (const Case& c : cases) {
            ChoiceForm f(kind, c.lines);
            ASSERT_EQ(QApplication::focusWidget(), f.list) << nameOf(kind);
            for (Qt::Key k : c.keys) QTest::keyClick(QApplication::focusWidget(), k);
            EXPECT_EQ(f.chosenRow(), c.chosenRow) << nameOf(kind) << ", " << c.lines << " lines, "
                                                  << fixtures::keyNames(c.keys).toStdString();
        }

    for (ListKind kind : {ListKind::ListBox, ListKind::RowGrid}) {
        // Tab leaves the list for the next control, Shift+Tab for the one before.
        ChoiceForm f(kind, 3);
        QTest::keyClick(f.list, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.button) << nameOf(kind);
        QTest::keyClick(f.button, Qt::Key_Backtab);
        QTest::keyClick(f.list, Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), f.box) << nameOf(kind);

        // A click chooses the line under the mouse, and Up moves on from it.
        ChoiceForm g(kind, 3);
        QTest::mouseClick(g.list->viewport(), Qt::LeftButton, {}, g.list->visualRect(g.list->model()->index(2, 0)).center());
        EXPECT_EQ(g.chosenRow(), 2) << nameOf(kind);
        QTest::keyClick(g.list, Qt::Key_Up);
        EXPECT_EQ(g.chosenRow(), 1) << nameOf(kind);
    }
}

// In a grid of rows, a first row that cannot be chosen is moved away from as usual, and passed by
// Home.
TEST(Fields, AChoiceGridMovesPastARowThatCannotBeChosen) {
    QDialog dialog;
    auto* box = new QLineEdit(&dialog);
    auto* grid = new QTableWidget(3, 2, &dialog);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(box);
    layout->addWidget(grid);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c) {
            auto* item = new QTableWidgetItem(QStringLiteral("%1-%2").arg(r).arg(c));
            if (r == 0) item->setFlags(Qt::ItemIsEnabled);
            grid->setItem(r, c, item);
        }
    fields::choiceList(grid);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    box->setFocus();
    QApplication::processEvents();
    QTest::keyClick(box, Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    EXPECT_TRUE(grid->selectedItems().isEmpty());
    const auto chosenRow = [grid] {
        const QList<QTableWidgetItem*> chosen = grid->selectedItems();
        return chosen.size() == 2 ? chosen.front()->row() : -1;
    };
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(chosenRow(), 1);
    // Home goes to the first line that can be chosen.
    QTest::keyClick(grid, Qt::Key_End);
    EXPECT_EQ(chosenRow(), 2);
    QTest::keyClick(grid, Qt::Key_Home);
    EXPECT_EQ(chosenRow(), 1);
}
