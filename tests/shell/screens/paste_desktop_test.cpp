// Pastes into every box of several lines the program's forms have, on a real X display with a
// window manager (Xvfb and openbox, started by the desktop tests' main) on which nothing has been
// copied: no program owns the clipboard or the primary selection, as on a desktop just logged in
// to. The user's keys and clicks reach the X server as the user makes them.
#include "fixtures/company.h"
#include "fixtures/screens/desktop.h"
#include "listedViews.h"
#include "platform/screens/ui.h"
#include "shell/screens/startup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace desktop = fixtures::desktop;
using desktop::kSettling;

namespace {

QString textOf(const QPlainTextEdit* box) { return box->toPlainText(); }

// The boxes of the form that take several lines the user types (the build lets the program make
// them of no other kind).
QList<QPlainTextEdit*> multiLineBoxes(QWidget& form) {
    QList<QPlainTextEdit*> boxes;
    for (QPlainTextEdit* box : form.findChildren<QPlainTextEdit*>())
        if (!box->isReadOnly()) boxes << box;
    return boxes;
}

// Nothing copied: no program owns the clipboard, nor the primary selection a middle click pastes.
bool nothingCopied() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        clipboard->clear(mode);
        const QMimeData* data = clipboard->mimeData(mode);
        if (data && !data->formats().isEmpty()) return false;
    }
    return true;
}

// Opens the box's own menu with a right click at the point; its paste, or null when it shows none.
QAction* pasteOfTheMenu(const QPoint& at) {
    desktop::clickAt(at, Qt::RightButton);
    desktop::untilTheWindowManagerHasIt();
    desktop::untilTheProgramHasIt();
    if (!QTest::qWaitFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }, kSettling)) return nullptr;
    const QString pasteText = QCoreApplication::translate("QWidgetTextControl", "&Paste");
    for (QAction* action : QApplication::activePopupWidget()->actions())
        if (action->text().section(QLatin1Char('\t'), 0, 0) == pasteText) return action;
    return nullptr;
}

// Pastes into the box as the user does (the keys, the middle button, the box's menu), with nothing
// copied and then with a text copied. One line for each fault found.
QStringList pasteInto(QPlainTextEdit* box) {
    QStringList faults;
    QPointer<QPlainTextEdit> alive = box;
    const QPoint middle = box->viewport()->mapToGlobal(box->viewport()->rect().center());
    desktop::clickAt(middle);
    desktop::untilTheWindowManagerHasIt();  // a click waits for the window manager's look at it
    for (const Qt::Key letter : {Qt::Key_A, Qt::Key_B, Qt::Key_C}) desktop::typeKey(letter);
    if (!desktop::untilTheProgramHasIt()) return {QStringLiteral("the letters typed never came")};
    const QString typed = textOf(box);
    if (!typed.contains(QStringLiteral("abc"))) return {QStringLiteral("the letters typed read 「%1」").arg(typed)};

    struct Paste {
        const char* how;
        std::function<void()> make;
    };
    const Paste pastes[] = {
        {"Ctrl+V", [] { desktop::typeKey(Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [] { desktop::typeKey(Qt::Key_Insert, Qt::ShiftModifier); }},
        {"a middle click", [middle] { desktop::clickAt(middle, Qt::MiddleButton); }},
    };
    for (const Paste& paste : pastes) {
        if (!nothingCopied()) return {QStringLiteral("the display holds a copied text before the test pastes")};
        paste.make();
        desktop::untilTheWindowManagerHasIt();
        if (!desktop::untilTheProgramHasIt()) faults << QStringLiteral("%1 with nothing copied never came").arg(paste.how);
        if (!alive) return faults << QStringLiteral("the box is gone after %1").arg(paste.how);
        if (textOf(box) != typed)
            faults << QStringLiteral("%1 with nothing copied: 「%2」, typed 「%3」").arg(paste.how, textOf(box), typed);
        if (!box->hasFocus()) faults << QStringLiteral("%1 with nothing copied took the focus from the box").arg(paste.how);
    }

    // The box's own menu: with nothing copied its paste is offered greyed; chosen all the same (as
    // when the program that copied ends while the menu is up), it brings nothing.
    if (!nothingCopied()) return faults << QStringLiteral("the display holds a copied text before the menu opens");
    if (QAction* paste = pasteOfTheMenu(middle)) {
        if (paste->isEnabled()) faults << QStringLiteral("the menu offers a paste with nothing copied");
        paste->trigger();
        desktop::typeKey(Qt::Key_Escape);
        desktop::untilTheProgramHasIt();
        if (!alive) return faults << QStringLiteral("the box is gone after the menu's paste");
        if (textOf(box) != typed) faults << QStringLiteral("the menu's paste with nothing copied: 「%1」").arg(textOf(box));
    } else {
        faults << QStringLiteral("the box's menu with nothing copied shows no paste");
    }

    // The box goes on: a letter typed where the user clicks, and a text copied, arrive.
    desktop::clickAt(middle);
    desktop::untilTheWindowManagerHasIt();
    desktop::typeKey(Qt::Key_D);
    desktop::untilTheProgramHasIt();
    if (textOf(box).size() != typed.size() + 1) faults << QStringLiteral("a letter typed after the pastes: 「%1」").arg(textOf(box));
    for (const Paste& paste : pastes) {
        const QString copied = QStringLiteral("写し%1").arg(&paste - pastes);
        const bool middleClick = &paste == &pastes[2];
        QGuiApplication::clipboard()->setText(copied, middleClick ? QClipboard::Selection : QClipboard::Clipboard);
        paste.make();
        desktop::untilTheWindowManagerHasIt();
        desktop::untilTheProgramHasIt();
        if (!textOf(box).contains(copied))
            faults << QStringLiteral("%1 of a copied 「%2」: 「%3」").arg(paste.how, copied, textOf(box));
    }
    const QString copied = QStringLiteral("メニューの写し");
    QGuiApplication::clipboard()->setText(copied);
    if (QAction* paste = pasteOfTheMenu(middle); paste && paste->isEnabled()) {
        const QMenu* menu = static_cast<QMenu*>(QApplication::activePopupWidget());
        desktop::clickAt(menu->mapToGlobal(menu->actionGeometry(paste).center()));
        desktop::untilTheProgramHasIt();
        if (!textOf(box).contains(copied)) faults << QStringLiteral("the menu's paste of a copied text: 「%1」").arg(textOf(box));
    } else {
        faults << QStringLiteral("the box's menu offers no paste of a copied text");
    }
    return faults;
}

// How the user brings a view's box of several lines into use where the form hides it: the check
// box ticked.
const struct {
    const char* view;
    const char* tick;
} kShownByATick[] = {
    {"WageStatementOptionsForm", "コメント"},
    {"WageStatementOptionsForm-payRaise", "コメント"},
};

void showTheBoxes(QWidget& form, const QString& view) {
    for (const auto& shown : kShownByATick) {
        if (view != QLatin1String(shown.view)) continue;
        for (QCheckBox* check : form.findChildren<QCheckBox*>())
            if (check->text().remove(QLatin1Char('&')) == QString::fromUtf8(shown.tick) && !check->isChecked())
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
    }
}

}  // namespace

// Every box of several lines: Ctrl+V, Shift+Insert and a middle click with nothing copied leave the
// program running, the text as typed and the box in use; a copied text pastes. Each box is met in
// the views where the user types in it (a form browsing locks its box until 編集).
TEST(PasteOnTheDesktop, APasteWithNothingCopiedLeavesEveryBoxOfSeveralLinesAsTyped) {
    shell::setProgramFont();
    QStringList boxesFound;
    QStringList faults;
    for (const formviews::View& view : listedViews()) {
        fixtures::SampleCompany company;
        ui::ScriptedHandler script;  // a check that speaks as the focus moves is no part of this test
        const std::unique_ptr<QWidget> form = view.open();
        if (!form) continue;
        const QList<QPlainTextEdit*> boxes = multiLineBoxes(*form);
        if (boxes.isEmpty()) continue;
        showTheBoxes(*form, view.name());
        desktop::untilTheWindowManagerHasIt();  // the form grown by the box shown, placed anew
        desktop::activateThroughTheWindowManager(*form);
        if (!QTest::qWaitFor([&] { return desktop::isActive(*form); }, kSettling)) {
            faults << view.name() + QStringLiteral(": never active");
            continue;
        }
        for (QPlainTextEdit* box : boxes) {
            if (!box->isVisible() || !box->isEnabled()) continue;
            const QString where = view.name() + QLatin1Char(' ') + box->objectName();
            boxesFound << where;
            for (const QString& fault : pasteInto(box)) faults << where + QStringLiteral(": ") + fault;
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    for (const char* expected : {"TransferHistoryForm-editing txtFields(1)", "WageStatementOptionsForm Text3",
                                 "WageStatementOptionsForm-payRaise Text3"})
        EXPECT_TRUE(boxesFound.contains(QString::fromUtf8(expected))) << boxesFound.join(QLatin1Char(' ')).toStdString();
}
