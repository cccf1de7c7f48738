// Pastes and drops into the boxes of the program's forms (of several lines and of one), on a real
// X display with a window manager (Xvfb and openbox, started by the desktop tests' main) on which
// nothing has been copied: no program owns the clipboard or the primary selection, as on a desktop
// just logged in to. The user's keys, clicks and drags reach the X server as the user makes them.
#include "fixtures/company.h"
#include "fixtures/screens/desktop.h"
#include "listedViews.h"
#include "platform/screens/multiLineBox.h"
#include "platform/screens/ui.h"
#include "shell/screens/startup.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QDrag>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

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

// The paste of the menu: its text as a box of several lines or a one-line box names it; null for
// none.
QAction* pasteIn(const QMenu& menu) {
    const QStringList pasteTexts = {QCoreApplication::translate("QWidgetTextControl", "&Paste"),
                                    QCoreApplication::translate("QLineEdit", "&Paste")};
    for (QAction* action : menu.actions())
        if (pasteTexts.contains(action->text().section(QLatin1Char('\t'), 0, 0))) return action;
    return nullptr;
}

// Opens the box's own menu with a right click at the point and runs the step as soon as it shows,
// with its paste (null when it shows none). A spin box's menu runs a loop of its own until it
// closes: the step runs within it. Returns once the menu has closed; false when it never showed.
bool withTheMenu(const QPoint& at, const std::function<void(QAction*)>& step) {
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (shown || !menu || !menu->isVisible()) return;
        shown = true;
        watch.stop();
        step(pasteIn(*menu));
    });
    watch.start(5);
    desktop::clickAt(at, Qt::RightButton);
    desktop::untilTheWindowManagerHasIt();
    desktop::untilTheProgramHasIt();
    QTest::qWaitFor([&] { return shown; }, kSettling);
    watch.stop();
    if (!QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, kSettling)) ADD_FAILURE() << "the menu stays up";
    desktop::untilTheProgramHasIt();
    return shown;
}

// A way of pasting, as the user makes it.
struct Paste {
    const char* how;
    std::function<void()> make;
};

// Chooses the action of the menu up with a click on it.
void clickOn(QAction* action) {
    const auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    desktop::clickAt(menu->mapToGlobal(menu->actionGeometry(action).center()));
    desktop::untilTheProgramHasIt();
}

// The view of the form by its name, opened; null when the gallery lists none or it does not open.
std::unique_ptr<QWidget> openView(const QString& name) {
    for (const formviews::View& view : listedViews())
        if (view.name() == name) return view.open();
    return nullptr;
}

// Brings the form up as the active window; false when the window manager never makes it so.
bool bringUp(QWidget& form) {
    desktop::untilTheWindowManagerHasIt();
    desktop::activateThroughTheWindowManager(form);
    return QTest::qWaitFor([&] { return desktop::isActive(form); }, kSettling);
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

    const Paste pastes[] = {
        {"Ctrl+V", [] { desktop::typeKey(Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [] { desktop::typeKey(Qt::Key_Insert, Qt::ShiftModifier); }},
        {"a middle click", [middle] { desktop::clickAt(middle, Qt::MiddleButton); }},
    };
    // By the keys, over the whole text selected; the middle click pastes what is selected, so it
    // pastes with nothing selected.
    const auto selectAll = [] {
        desktop::typeKey(Qt::Key_A, Qt::ControlModifier);
        desktop::untilTheProgramHasIt();
    };
    for (const Paste& paste : pastes) {
        if (!nothingCopied()) return {QStringLiteral("the display holds a copied text before the test pastes")};
        if (&paste != &pastes[2]) selectAll();
        paste.make();
        desktop::untilTheWindowManagerHasIt();
        if (!desktop::untilTheProgramHasIt()) faults << QStringLiteral("%1 with nothing copied never came").arg(paste.how);
        if (!alive) return faults << QStringLiteral("the box is gone after %1").arg(paste.how);
        if (textOf(box) != typed)
            faults << QStringLiteral("%1 with nothing copied: 「%2」, typed 「%3」").arg(paste.how, textOf(box), typed);
        if (!box->hasFocus()) faults << QStringLiteral("%1 with nothing copied took the focus from the box").arg(paste.how);
    }
    // An image copied alone brings no text either.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    QGuiApplication::clipboard()->setImage(image);
    selectAll();
    desktop::typeKey(Qt::Key_V, Qt::ControlModifier);
    desktop::untilTheProgramHasIt();
    if (textOf(box) != typed) faults << QStringLiteral("Ctrl+V of an image: 「%1」, typed 「%2」").arg(textOf(box), typed);

    // The box's own menu: with nothing copied its paste is offered greyed; chosen all the same (as
    // when the program that copied ends while the menu is up), it brings nothing.
    if (!nothingCopied()) return faults << QStringLiteral("the display holds a copied text before the menu opens");
    const bool menuShown = withTheMenu(middle, [&](QAction* paste) {
        if (!paste) faults << QStringLiteral("the box's menu with nothing copied shows no paste");
        else if (paste->isEnabled()) faults << QStringLiteral("the menu offers a paste with nothing copied");
        if (paste) paste->trigger();
        desktop::typeKey(Qt::Key_Escape);
    });
    if (!menuShown) faults << QStringLiteral("the box's menu never showed");
    if (!alive) return faults << QStringLiteral("the box is gone after the menu's paste");
    if (textOf(box) != typed) faults << QStringLiteral("the menu's paste with nothing copied: 「%1」").arg(textOf(box));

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
    withTheMenu(middle, [&](QAction* paste) {
        if (paste && paste->isEnabled()) return clickOn(paste);
        faults << QStringLiteral("the box's menu offers no paste of a copied text");
        desktop::typeKey(Qt::Key_Escape);
    });
    if (!textOf(box).contains(copied)) faults << QStringLiteral("the menu's paste of a copied text: 「%1」").arg(textOf(box));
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
        if (!bringUp(*form)) {  // the form grown by the box shown, placed anew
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

namespace {

// A window of the test's own, as another program's beside the form: a press in it drags what it
// holds out of it.
class DragSource : public QLabel {
public:
    DragSource() : QLabel(QStringLiteral("ここから")) {
        setWindowTitle(QStringLiteral("another program"));
        setAlignment(Qt::AlignCenter);
        resize(160, 100);
    }
    std::function<QMimeData*()> data;
    bool dragged = false;

protected:
    void mousePressEvent(QMouseEvent*) override {
        auto* drag = new QDrag(this);
        drag->setMimeData(data());
        dragged = true;
        drag->exec(Qt::CopyAction);
    }
};

template <class Fill>
std::function<QMimeData*()> mimeOf(Fill fill) {
    return [fill] {
        auto* data = new QMimeData;
        fill(*data);
        return data;
    };
}

// A paragraph without a line break, of that many characters.
QString paragraph(int size) {
    QString text;
    while (text.size() < size) text += QStringLiteral("賃金の決定は毎年四月に行い、その結果を本人に通知する。");
    return text.left(size);
}

}  // namespace

// Whatever the user drops from another program on a box of several lines (a long text on a long
// text selected, a text with its HTML, HTML alone, an image, a file list, bytes that are not
// UTF-8), the program runs on and the box takes what a paste of it would bring: its plain text, at
// the point of the drop; nothing for what holds no text.
TEST(PasteOnTheDesktop, NoDropOfAnyKindEndsTheProgramAndATextArrivesAsAPasteWouldBringIt) {
    shell::setProgramFont();
    const QString longText = paragraph(5000);
    QImage image(24, 24, QImage::Format_RGB32);
    image.fill(Qt::darkBlue);
    const struct {
        const char* what;
        std::function<QMimeData*()> data;
    } drops[] = {
        {"a paragraph of 5,000 characters", mimeOf([&](QMimeData& d) { d.setText(longText); })},
        {"a text with its HTML", mimeOf([](QMimeData& d) {
             d.setHtml(QStringLiteral("<p><b>基本給</b>の改定</p>"));
             d.setText(QStringLiteral("基本給の改定"));
         })},
        {"HTML alone", mimeOf([](QMimeData& d) { d.setHtml(QStringLiteral("<table><tr><td>表</td></tr></table>")); })},
        {"an image", mimeOf([&](QMimeData& d) { d.setImageData(image); })},
        {"a file list", mimeOf([](QMimeData& d) { d.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/賃金.csv"))}); })},
        {"bytes that are not UTF-8", mimeOf([](QMimeData& d) {
             d.setData(QStringLiteral("text/plain"), QByteArray("\xff\xfe\x80\x93" "abc" "\xe3\x81"));
         })},
    };
    // The comment of a wage statement takes at most the 80 characters its column holds; that of a
    // transfer at most 200; a box of the program's kind without a limit takes the long text on the
    // long text whole.
    const struct {
        const char* view;  // nullptr: a window of the test's own with a box without a limit
        const char* box;
        int limit;  // 0: none
    } boxes[] = {{"WageStatementOptionsForm", "Text3", 80},
                 {"TransferHistoryForm-editing", "txtFields(1)", 200},
                 {nullptr, "unlimited", 0}};
    QStringList faults;
    for (const auto& b : boxes) {
        fixtures::SampleCompany company;
        ui::ScriptedHandler script;
        const QString view = b.view ? QString::fromUtf8(b.view) : QStringLiteral("a window of its own");
        std::unique_ptr<QWidget> form;
        if (b.view) {
            form = openView(view);
            ASSERT_TRUE(form) << b.view;
            showTheBoxes(*form, view);
        } else {
            form = std::make_unique<QWidget>();
            form->setWindowTitle(QStringLiteral("a box without a limit"));
            auto* unlimited = new MultiLineBox(form.get());
            unlimited->setObjectName(QString::fromUtf8(b.box));
            unlimited->setGeometry(10, 10, 400, 200);
            form->resize(420, 220);
            form->show();
            ASSERT_TRUE(desktop::comesOnTheDesktop(*form));
        }
        desktop::untilTheWindowManagerHasIt();
        QPointer<QPlainTextEdit> box = form->findChild<QPlainTextEdit*>(QString::fromUtf8(b.box));
        ASSERT_TRUE(box && box->isVisible()) << b.view;
        DragSource source;
        source.move(desktop::frameOnScreen(*form).right() + 40, desktop::frameOnScreen(*form).top());
        source.show();
        ASSERT_TRUE(desktop::comesOnTheDesktop(source));
        const QString pasted = b.limit ? longText.left(b.limit) : longText;

        for (const auto& drop : drops) {
            const QString what = QStringLiteral("%1 %2, %3").arg(view, QString::fromUtf8(b.box), QString::fromUtf8(drop.what));
            // The box holds the long paragraph, pasted, all of it selected.
            if (!bringUp(*form)) {
                faults << what + QStringLiteral(": the form never active");
                continue;
            }
            const QPoint middle = box->viewport()->mapToGlobal(box->viewport()->rect().center());
            desktop::clickAt(middle);
            desktop::untilTheWindowManagerHasIt();
            desktop::typeKey(Qt::Key_A, Qt::ControlModifier);
            QGuiApplication::clipboard()->setText(longText);
            desktop::typeKey(Qt::Key_V, Qt::ControlModifier);
            desktop::typeKey(Qt::Key_A, Qt::ControlModifier);
            desktop::untilTheProgramHasIt();
            const QString before = box->toPlainText();
            if (before != pasted) faults << what + QStringLiteral(": the paragraph pasted reads %1 characters").arg(before.size());

            source.data = drop.data;
            source.dragged = false;
            const std::unique_ptr<QMimeData> dropped(drop.data());
            const QString arriving = dropped->text();
            desktop::dragAndDrop(source.mapToGlobal(source.rect().center()), middle);
            desktop::untilTheProgramHasIt();
            if (!source.dragged) faults << what + QStringLiteral(": no drag started");
            if (!box) {
                ADD_FAILURE() << what.toStdString() << ": the box is gone";
                return;
            }
            const QString after = box->toPlainText();
            // A box full to its limit takes nothing of it.
            const bool asExpected = arriving.isEmpty() || b.limit
                                        ? after == before
                                        : after.size() == before.size() + arriving.size() && after.contains(arriving);
            if (!asExpected)
                faults << what + QStringLiteral(": %1 characters before, %2 after, %3 dropped")
                                     .arg(before.size()).arg(after.size()).arg(arriving.size());
        }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The comment of a transfer takes at most 200 characters: of what the keys or a drop from another
// program bring in, what fits comes in at the cursor (the drop's point) and what the box held
// stays; Ctrl+Z takes the insertion back and Ctrl+Y brings it again.
TEST(PasteOnTheDesktop, TheTransferCommentTakesWhatFitsOfTheKeysAndOfADropAndKeepsWhatItHolds) {
    shell::setProgramFont();
    fixtures::SampleCompany company;
    ui::ScriptedHandler script;
    const std::unique_ptr<QWidget> form = openView(QStringLiteral("TransferHistoryForm-editing"));
    ASSERT_TRUE(form && bringUp(*form));
    auto* box = form->findChild<QPlainTextEdit*>(QStringLiteral("txtFields(1)"));
    ASSERT_TRUE(box && box->isVisible());
    DragSource source;
    source.move(desktop::frameOnScreen(*form).right() + 40, desktop::frameOnScreen(*form).top());
    source.data = mimeOf([](QMimeData& d) { d.setText(QStringLiteral("XYZ0123456789")); });
    source.show();
    ASSERT_TRUE(desktop::comesOnTheDesktop(source));
    const QString before = QString(190, QChar(u'A')) + QStringLiteral("TAIL!");

    const struct {
        const char* how;
        QString fits;                  // of what comes in
        std::function<int()> insert;  // brings it in; gives where it goes
    } insertions[] = {
        {"typed at the start", QStringLiteral("abcde"),
         [&] {
             desktop::clickAt(box->viewport()->mapToGlobal(box->viewport()->rect().center()));
             desktop::untilTheWindowManagerHasIt();
             desktop::typeKey(Qt::Key_Home, Qt::ControlModifier);
             for (const Qt::Key letter : {Qt::Key_A, Qt::Key_B, Qt::Key_C, Qt::Key_D, Qt::Key_E, Qt::Key_F, Qt::Key_G, Qt::Key_H})
                 desktop::typeKey(letter);
             return 0;
         }},
        {"dropped in the middle", QStringLiteral("XYZ01"),
         [&] {
             QTextCursor at100 = box->textCursor();
             at100.setPosition(100);
             const QPoint at = box->cursorRect(at100).center();
             const int position = box->cursorForPosition(at).position();
             desktop::dragAndDrop(source.mapToGlobal(source.rect().center()), box->viewport()->mapToGlobal(at));
             return position;
         }},
    };
    for (const auto& insertion : insertions) {
        SCOPED_TRACE(insertion.how);
        box->setPlainText(before);
        const int at = insertion.insert();
        desktop::untilTheProgramHasIt();
        const QString after = before.left(at) + insertion.fits + before.mid(at);
        EXPECT_EQ(box->toPlainText(), after);
        EXPECT_EQ(box->textCursor().position(), at + insertion.fits.size());
        ASSERT_TRUE(bringUp(*form));  // from the window the drag started in
        EXPECT_TRUE(box->hasFocus());
        desktop::typeKey(Qt::Key_Z, Qt::ControlModifier);
        desktop::untilTheProgramHasIt();
        EXPECT_EQ(box->toPlainText(), before) << "Ctrl+Z";
        desktop::typeKey(Qt::Key_Y, Qt::ControlModifier);
        desktop::untilTheProgramHasIt();
        EXPECT_EQ(box->toPlainText(), after) << "Ctrl+Y";
    }
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
}

namespace {

// Pastes nothing into a one-line box that has the focus, its whole text selected, every way the
// user can: Ctrl+V and Shift+Insert with nothing copied, the box's menu opened on a copied text
// that is gone (the program that copied it ended) as its paste is chosen, and the middle button
// with nothing selected anywhere. Then a text copied pastes, and Ctrl+Z takes it back. One line
// for each fault.
QStringList pasteNothingInto(QLineEdit* box, const QPoint& at) {
    QStringList faults;
    QPointer<QLineEdit> alive = box;
    const auto selectAll = [] {
        desktop::typeKey(Qt::Key_A, Qt::ControlModifier);
        desktop::untilTheProgramHasIt();
    };
    selectAll();
    const QString before = box->text();
    if (before.isEmpty() || box->selectedText() != before)
        return {QStringLiteral("「%1」 with 「%2」 selected: no whole text to lose").arg(before, box->selectedText())};
    const Paste pastes[] = {
        {"Ctrl+V", [] { desktop::typeKey(Qt::Key_V, Qt::ControlModifier); }},
        {"Shift+Insert", [] { desktop::typeKey(Qt::Key_Insert, Qt::ShiftModifier); }},
        {"the menu's paste of a text gone", [&] {
             QGuiApplication::clipboard()->setText(QStringLiteral("7"));
             withTheMenu(at, [&](QAction* paste) {
                 if (!paste || !paste->isEnabled()) {
                     faults << QStringLiteral("the menu offers no paste of a copied text");
                     return desktop::typeKey(Qt::Key_Escape);
                 }
                 if (!nothingCopied()) faults << QStringLiteral("the copied text stays");
                 clickOn(paste);
             });
         }},
        {"a middle click", [at] { desktop::clickAt(at, Qt::MiddleButton); }},
    };
    for (const Paste& paste : pastes) {
        if (!nothingCopied()) return faults << QStringLiteral("the display holds a copied text before the test pastes");
        paste.make();
        desktop::untilTheWindowManagerHasIt();
        desktop::untilTheProgramHasIt();
        if (!alive) return faults << QStringLiteral("the box is gone after %1").arg(paste.how);
        if (box->text() != before) faults << QStringLiteral("%1 of nothing: 「%2」, was 「%3」").arg(paste.how, box->text(), before);
        selectAll();
    }
    QGuiApplication::clipboard()->setText(QStringLiteral("7"));
    desktop::typeKey(Qt::Key_V, Qt::ControlModifier);
    desktop::untilTheProgramHasIt();
    if (box->text() != QLatin1String("7")) faults << QStringLiteral("a copied 7 pasted: 「%1」").arg(box->text());
    desktop::typeKey(Qt::Key_Z, Qt::ControlModifier);
    desktop::untilTheProgramHasIt();
    if (box->text() != before) faults << QStringLiteral("Ctrl+Z after the paste: 「%1」").arg(box->text());
    return faults;
}

// Clicks the control (a box, or the box inside a combo or a spin box) as the user enters it and
// pastes nothing into the box that then has the focus.
QStringList enterAndPasteNothing(QWidget* control) {
    QWidget* target = control;
    if (auto* inner = control->findChild<QLineEdit*>()) target = inner;
    const QPoint at = target->mapToGlobal(target->rect().center());
    desktop::clickAt(at);
    desktop::untilTheWindowManagerHasIt();
    desktop::untilTheProgramHasIt();
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    if (!box) box = control->findChild<QLineEdit*>();
    if (!box || !box->hasFocus()) return {QStringLiteral("a click in it gave it no focus")};
    return pasteNothingInto(box, at);
}

// A window of the test's own with a box of each kind the program has not: boxes made later, which
// the rule reaches as it reaches the program's own.
struct BoxesOfEveryKind : QWidget {
    QLineEdit line{QStringLiteral("新しい欄")};
    QComboBox combo;
    QSpinBox spin;
    QDoubleSpinBox decimals;
    BoxesOfEveryKind() {
        setWindowTitle(QStringLiteral("boxes of every kind"));
        combo.setEditable(true);
        combo.addItems({QStringLiteral("選択肢"), QStringLiteral("別の選択肢")});
        spin.setRange(0, 1000);
        spin.setValue(42);
        decimals.setValue(12.5);
        auto* layout = new QFormLayout(this);
        layout->addRow(QStringLiteral("line"), &line);
        layout->addRow(QStringLiteral("combo"), &combo);
        layout->addRow(QStringLiteral("spin"), &spin);
        layout->addRow(QStringLiteral("decimals"), &decimals);
        resize(320, 180);
    }
};

}  // namespace

// A paste that brings no text (nothing copied, as after a login) leaves every one-line box as it
// was, its selected text with it, by the keys, the box's menu and the middle button: the boxes of
// 会社情報 (which select their text on entry), a date and a grade of 異動, a cell editor of an
// allowance table, and boxes the program does not have yet (a line edit, the box of an editable
// combo, spin boxes). A copied text still pastes.
TEST(PasteOnTheDesktop, APasteOfNothingLeavesEveryOneLineBoxAsItWas) {
    shell::setProgramFont();
    QStringList faults;
    int boxes = 0;
    const auto pasteInto = [&](const QString& where, QWidget* control) {
        ++boxes;
        for (const QString& fault : enterAndPasteNothing(control)) faults << where + QStringLiteral(": ") + fault;
    };
    {
        fixtures::SampleCompany company;
        ui::ScriptedHandler script;
        for (const char* name : {"CompanyInfoForm", "TransferHistoryForm-editing"}) {
            const std::unique_ptr<QWidget> form = openView(QString::fromUtf8(name));
            ASSERT_TRUE(form && bringUp(*form)) << name;
            for (QLineEdit* box : form->findChildren<QLineEdit*>())
                if (box->isVisible() && box->isEnabled() && !box->isReadOnly() && !qobject_cast<QComboBox*>(box->parentWidget()))
                    pasteInto(QString::fromUtf8(name) + QLatin1Char(' ') + box->objectName(), box);
        }
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();

        // A cell of the allowance table, its editor opened by a double click.
        const std::unique_ptr<QWidget> table = openView(QStringLiteral("AllowanceTableForm-flat"));
        ASSERT_TRUE(table && bringUp(*table));
        auto* grid = table->findChild<QTableView*>();
        ASSERT_NE(grid, nullptr);
        bool edited = false;
        for (int column = 0; column < grid->model()->columnCount() && !edited; ++column) {
            const QModelIndex cell = grid->model()->index(0, column);
            const QPoint at = grid->viewport()->mapToGlobal(grid->visualRect(cell).center());
            desktop::clickAt(at);
            desktop::clickAt(at);
            desktop::untilTheProgramHasIt();
            auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(cell));
            if (!editor || editor->text().isEmpty()) {
                desktop::typeKey(Qt::Key_Escape);
                continue;
            }
            edited = true;
            ++boxes;
            for (const QString& fault : pasteNothingInto(editor, at))
                faults << QStringLiteral("allowance table cell (0, %1): ").arg(column) + fault;
            desktop::typeKey(Qt::Key_Escape);
        }
        EXPECT_TRUE(edited) << "no cell of the allowance table opened a box with a text";
    }
    BoxesOfEveryKind later;
    later.show();
    ASSERT_TRUE(desktop::comesOnTheDesktop(later));
    ASSERT_TRUE(bringUp(later));
    pasteInto(QStringLiteral("a line edit"), &later.line);
    pasteInto(QStringLiteral("an editable combo"), &later.combo);
    pasteInto(QStringLiteral("a spin box"), &later.spin);
    pasteInto(QStringLiteral("a spin box of decimals"), &later.decimals);
    EXPECT_GE(boxes, 12 + 2 + 1 + 4);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

namespace {

// A box's text, its selection and its cursor, whichever kind of box it is.
struct Box {
    QWidget* widget;
    QPlainTextEdit* lines() const { return qobject_cast<QPlainTextEdit*>(widget); }
    QString text() const {
        if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->text();
        return lines()->toPlainText();
    }
    QString selected() const {
        if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->selectedText();
        return lines()->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    }
    int cursor() const {
        if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->cursorPosition();
        return lines()->textCursor().position();
    }
    // Whether the cursor is in sight (a one-line box keeps it so of itself).
    bool cursorInView() const { return !lines() || lines()->viewport()->rect().contains(lines()->cursorRect()); }
    void setText(const QString& text) const {
        if (auto* line = qobject_cast<QLineEdit*>(widget)) return line->setText(text);
        lines()->setPlainText(text);
    }
    // Selects `length` characters from `from`, the cursor at their end (only the cursor, for none).
    void select(int from, int length) const {
        if (auto* line = qobject_cast<QLineEdit*>(widget)) {
            if (length > 0) line->setSelection(from, length);
            else line->setCursorPosition(from);
            return;
        }
        QTextCursor cursor = lines()->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(from + length, QTextCursor::KeepAnchor);
        lines()->setTextCursor(cursor);
    }
    QPoint middle() const {
        QWidget* area = lines() ? lines()->viewport() : widget;
        return area->mapToGlobal(area->rect().center());
    }
};

}  // namespace

// The box's own menu pastes at the cursor the user placed, and the letter typed after the menu was
// left with Esc goes there too: coming back from the menu, or from another program's window,
// leaves the cursor and the selection as they were, in the boxes that select their text as they
// are entered (a comment of several lines, a date, an address, an amount, a statistic). The cursor
// stays in sight after a paste of many lines. Entering the box again by Tab selects it whole, as
// before.
TEST(PasteOnTheDesktop, TheBoxsOwnMenuPastesAtTheCursorAndLeavesTheRestOfTheText) {
    shell::setProgramFont();
    QString manyLines;
    for (int line = 1; line <= 20; ++line) manyLines += QStringLiteral("\n%1行目").arg(line);
    const struct {
        const char* view;
        const char* box;
        QString before;   // as the form holds it
        QString entered;  // as the box shows it once entered
        int back;         // the cursor put at the end, then so many characters back
        QString copied;
        QString pasted;  // the copied text pasted at the cursor
        Qt::Key typed;
        QString after;  // then the key typed
    } cases[] = {
        {"TransferHistoryForm-editing", "txtFields(1)", QStringLiteral("定年後再雇用abc"), QStringLiteral("定年後再雇用abc"), 0,
         QStringLiteral("XYZ"), QStringLiteral("定年後再雇用abcXYZ"), Qt::Key_Q, QStringLiteral("定年後再雇用abcXYZq")},
        {"TransferHistoryForm-editing", "txtFields(1)", QStringLiteral("定年後再雇用abc"), QStringLiteral("定年後再雇用abc"), 0,
         manyLines, QStringLiteral("定年後再雇用abc") + manyLines, Qt::Key_Q, QStringLiteral("定年後再雇用abc") + manyLines + "q"},
        {"TransferHistoryForm-editing", "txtFields(0)", QStringLiteral("2016/4/"), QStringLiteral("2016/4/"), 0,
         QStringLiteral("1"), QStringLiteral("2016/4/1"), Qt::Key_1, QStringLiteral("2016/4/11")},
        {"CompanyInfoForm", "txtFields(2)", QStringLiteral("東京都千代田区"), QStringLiteral("東京都千代田区"), 0,
         QStringLiteral("XYZ"), QStringLiteral("東京都千代田区XYZ"), Qt::Key_Q, QStringLiteral("東京都千代田区XYZq")},
        {"ContinuousAmountForm", "Text1(0)", QStringLiteral("20000"), QStringLiteral("20000"), 0, QStringLiteral("0"),
         QStringLiteral("200000"), Qt::Key_0, QStringLiteral("2000000")},
        {"ContinuousAmountForm", "Text1(0)", QStringLiteral("20,000"), QStringLiteral("20000"), 3, QStringLiteral("5"),
         QStringLiteral("205000"), Qt::Key_1, QStringLiteral("2051000")},
        // The amount of the statistic's first line, as leaving its list reads it; a box of digits
        // drops the separators as its text is edited.
        {"StatisticRegistrationForm", "Text2(0)", QStringLiteral("190,000"), QStringLiteral("190,000"), 6,
         QStringLiteral("2"), QStringLiteral("1290000"), Qt::Key_5, QStringLiteral("12590000")},
    };
    QLabel elsewhere(QStringLiteral("another program"));
    elsewhere.setWindowTitle(QStringLiteral("another program"));
    elsewhere.resize(200, 80);
    for (const auto& c : cases) {
        const QString where = QStringLiteral("%1 %2").arg(QString::fromUtf8(c.view), QString::fromUtf8(c.box));
        SCOPED_TRACE((where + QStringLiteral(", ") + c.copied.simplified().left(8)).toStdString());
        fixtures::SampleCompany company;
        ui::ScriptedHandler script;
        const std::unique_ptr<QWidget> form = openView(QString::fromUtf8(c.view));
        ASSERT_TRUE(form && bringUp(*form));
        const Box box{form->findChild<QWidget*>(QString::fromUtf8(c.box))};
        ASSERT_TRUE(box.widget && box.widget->isVisible());
        box.widget->clearFocus();  // the form shows the text with the focus elsewhere
        box.setText(c.before);
        const bool severalLines = box.lines();

        // Entered with a click, the cursor then put at the end and moved back.
        desktop::clickAt(box.middle());
        desktop::untilTheWindowManagerHasIt();
        desktop::untilTheProgramHasIt();
        ASSERT_TRUE(box.widget->hasFocus());
        EXPECT_EQ(box.text(), c.entered) << "as entered";
        desktop::typeKey(Qt::Key_End, severalLines ? Qt::ControlModifier : Qt::NoModifier);
        for (int k = 0; k < c.back; ++k) desktop::typeKey(Qt::Key_Left);
        desktop::untilTheProgramHasIt();
        ASSERT_EQ(box.selected(), QString());
        const int at = int(c.entered.size()) - c.back;
        ASSERT_EQ(box.cursor(), at);

        QGuiApplication::clipboard()->setText(c.copied);
        EXPECT_TRUE(withTheMenu(box.middle(), [](QAction* paste) {
            if (paste && paste->isEnabled()) return clickOn(paste);
            ADD_FAILURE() << "the menu offers no paste of a copied text";
            desktop::typeKey(Qt::Key_Escape);
        }));
        desktop::untilTheProgramHasIt();
        EXPECT_EQ(box.text(), c.pasted) << "the menu's paste";
        EXPECT_EQ(box.selected(), QString()) << "after the menu's paste";
        EXPECT_EQ(box.cursor(), at + c.copied.size()) << "after the menu's paste";
        EXPECT_TRUE(box.cursorInView()) << "after the menu's paste";
        EXPECT_TRUE(box.widget->hasFocus());

        // Away to another program's window, and back to the form.
        elsewhere.move(desktop::frameOnScreen(*form).right() + 40, desktop::frameOnScreen(*form).top());
        elsewhere.show();
        ASSERT_TRUE(desktop::comesOnTheDesktop(elsewhere) && bringUp(elsewhere));
        ASSERT_TRUE(bringUp(*form));
        desktop::untilTheProgramHasIt();
        EXPECT_TRUE(box.widget->hasFocus());
        EXPECT_EQ(box.selected(), QString()) << "back from another window";
        EXPECT_EQ(box.cursor(), at + c.copied.size()) << "back from another window";

        EXPECT_TRUE(withTheMenu(box.middle(), [](QAction*) { desktop::typeKey(Qt::Key_Escape); }));
        desktop::typeKey(c.typed);
        desktop::untilTheProgramHasIt();
        EXPECT_EQ(box.text(), c.after) << "a key typed after the menu was left";

        // Entered again by Tab, the text is selected whole.
        desktop::typeKey(Qt::Key_Tab);
        desktop::untilTheProgramHasIt();
        desktop::typeKey(Qt::Key_Tab, Qt::ShiftModifier);
        desktop::untilTheProgramHasIt();
        EXPECT_TRUE(box.widget->hasFocus());
        EXPECT_FALSE(box.text().isEmpty());
        EXPECT_EQ(box.selected(), box.text()) << "entered again by Tab";
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
    }
}

// A drop from another program's box of several lines, which offers a move and deletes what it moved
// (as such a box of Qt's does in any program; the X server serves the drag between the programs):
// a box that takes the text whole takes it moved; one that takes only a part of it takes it
// copied, and one that takes nothing (it is full, its keys type no letters, a comma alone left
// nothing of it) refuses it, and the other program keeps all it had; a refused drop leaves the
// box's cursor and selection as they were. So for the comment of a transfer (at most 200
// characters, text selected there staying beside a drop), the code of an employee (6 digits), an
// upper limit of a grade table (digits by its keys), an amount that takes no commas, a pay step
// that takes a minus (judged where the drop lands, not at the cursor) and a one-line box with a
// maximum length made later; the text comes in at the point of the drop, the cursor after it. A
// part of the comment's own text dragged to another place in it, the box full, is moved there; the
// comment of a transfer in another window of the program, which offers a move too, keeps its text
// dropped on a box that takes only a part of it.
TEST(PasteOnTheDesktop, ADropTheBoxTakesOnlyInPartIsACopyAndTheOtherProgramKeepsWhatItHad) {
    shell::setProgramFont();
    const QString comment = QString(190, QChar(u'A')) + QStringLiteral("TAIL!");
    QLineEdit named;  // a box of a name, with a maximum length
    named.setWindowTitle(QStringLiteral("a name box"));
    named.setMaxLength(20);
    named.resize(360, named.sizeHint().height());
    enum class From { OtherProgram, BoxItself, CommentOfAnotherWindow };
    const struct {
        const char* what;
        const char* view;  // nullptr: the box `named`
        const char* box;
        QString before;
        QString dragged;  // the text dragged (From::BoxItself: empty, a part of the box's own text)
        int at;           // where it is dropped
        QString after;
        int selectedFrom = -1;  // the cursor and the selection before the drag (-1: as the box has them)
        int selected = 0;
        From from = From::OtherProgram;
    } cases[] = {
        {"a comment of 195 characters", "TransferHistoryForm-editing", "txtFields(1)", comment, QStringLiteral("XYZ0123456789"),
         100, comment.left(100) + QStringLiteral("XYZ01") + comment.mid(100)},
        {"a comment of 195 characters, 10 of them selected", "TransferHistoryForm-editing", "txtFields(1)", comment,
         QStringLiteral("XYZ0123456789"), 100, comment.left(100) + QStringLiteral("XYZ01") + comment.mid(100), 20, 10},
        {"a full comment", "TransferHistoryForm-editing", "txtFields(1)", comment + QStringLiteral("12345"),
         QStringLiteral("XYZ0123456789"), 100, comment + QStringLiteral("12345")},
        {"a full comment, 20 characters selected before the drag", "TransferHistoryForm-editing", "txtFields(1)",
         comment + QStringLiteral("12345"), QStringLiteral("XYZ0123456789"), 100, comment + QStringLiteral("12345"), 10, 20},
        {"a comment of 197 characters, a line break in what does not fit", "TransferHistoryForm-editing", "txtFields(1)",
         comment + QStringLiteral("12"), QStringLiteral("abc\ndef"), 100,
         comment.left(100) + QStringLiteral("abc") + comment.mid(100) + QStringLiteral("12")},
        {"a comment of 100 characters, the text taken whole", "TransferHistoryForm-editing", "txtFields(1)",
         comment.left(100), QStringLiteral("XYZ0123456789"), 50,
         comment.left(50) + QStringLiteral("XYZ0123456789") + comment.mid(50, 50)},
        {"a code of 4 digits", "EmployeeRecordForm-editing", "txtFields(0)", QStringLiteral("1234"),
         QStringLiteral("5678901234567"), 4, QStringLiteral("123456")},
        {"a code of 1 digit, letters dropped that the length leaves room for", "EmployeeRecordForm-editing", "txtFields(0)",
         QStringLiteral("1"), QStringLiteral("XYZ"), 1, QStringLiteral("1")},
        {"a code of 6 digits", "EmployeeRecordForm-editing", "txtFields(0)", QStringLiteral("123456"),
         QStringLiteral("5678901234567"), 6, QStringLiteral("123456")},
        {"a code of 6 digits, 3 of them selected before the drag", "EmployeeRecordForm-editing", "txtFields(0)",
         QStringLiteral("123456"), QStringLiteral("5678901234567"), 6, QStringLiteral("123456"), 1, 3},
        {"an upper limit of 10 in a grade table, a letter", "GradeTableEditor-noEvaluation", "Text2_0", QStringLiteral("10"),
         QStringLiteral("X"), 1, QStringLiteral("10")},
        {"a lower limit of 12 in a grade table, a digit and a letter where one character is left",
         "GradeTableEditor-noEvaluation", "Text1_0", QStringLiteral("12"), QStringLiteral("5X"), 2, QStringLiteral("125")},
        {"an amount of 12500 that takes no commas, a comma between 12 and 500", "PreviousWageEntryForm", "Text1(0)",
         QStringLiteral("12500"), QStringLiteral(","), 2, QStringLiteral("12500")},
        {"a pay step of 500 that takes a minus, the cursor at its end, a minus at its start", "PerPersonWageForm", "Text31",
         QStringLiteral("500"), QStringLiteral("-"), 0, QStringLiteral("-500"), 3, 0},
        {"a name of 13 characters", nullptr, nullptr, QStringLiteral("定年後再雇用の嘱託社員です"), QStringLiteral("XYZ0123456789"), 13,
         QStringLiteral("定年後再雇用の嘱託社員ですXYZ0123")},
        {"a name of 13 characters, from the comment of a transfer in another window", nullptr, nullptr,
         QStringLiteral("定年後再雇用の嘱託社員です"), QStringLiteral("XYZ0123456789"), 13, QStringLiteral("定年後再雇用の嘱託社員ですXYZ0123"),
         -1, 0, From::CommentOfAnotherWindow},
        {"a full name", nullptr, nullptr, QStringLiteral("定年後再雇用の嘱託社員です。年金を受給中"), QStringLiteral("XYZ0123456789"), 20,
         QStringLiteral("定年後再雇用の嘱託社員です。年金を受給中")},
        {"the comment's own TAIL! moved, the box full", "TransferHistoryForm-editing", "txtFields(1)",
         comment + QStringLiteral("12345"), QString(), 100, comment.left(100) + QStringLiteral("TAIL!") + comment.mid(100, 90) + QStringLiteral("12345"),
         -1, 0, From::BoxItself},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fixtures::SampleCompany company;
        ui::ScriptedHandler script;
        std::unique_ptr<QWidget> form;
        QWidget* window = &named;
        if (c.view) {
            form = openView(QString::fromUtf8(c.view));
            ASSERT_TRUE(form) << c.view;
            window = form.get();
        } else {
            named.show();
            ASSERT_TRUE(desktop::comesOnTheDesktop(named));
        }
        ASSERT_TRUE(bringUp(*window));
        const Box box{c.box ? window->findChild<QWidget*>(QString::fromUtf8(c.box)) : &named};
        ASSERT_TRUE(box.widget && box.widget->isVisible() && box.widget->isEnabled());
        box.setText(c.before);
        ASSERT_EQ(box.text(), c.before);
        // Where the text is dropped: before the character at `at`.
        QPoint dropAt;
        if (QPlainTextEdit* lines = box.lines()) {
            QTextCursor cursor = lines->textCursor();
            cursor.setPosition(c.at);
            dropAt = lines->viewport()->mapToGlobal(lines->cursorRect(cursor).center());
            ASSERT_EQ(lines->cursorForPosition(lines->cursorRect(cursor).center()).position(), c.at);
        } else {
            auto* line = static_cast<QLineEdit*>(box.widget);
            line->setCursorPosition(c.at);
            line->repaint();  // the box places its text (aligned, scrolled) as it paints
            const QPoint caret = line->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
            ASSERT_EQ(line->cursorPositionAt(caret), c.at);
            dropAt = line->mapToGlobal(caret);
        }
        if (c.selectedFrom >= 0) box.select(c.selectedFrom, c.selected);
        const QString selectedBefore = box.selected();
        const int cursorBefore = box.cursor();
        if (c.from == From::BoxItself) {
            // The box's own TAIL!, selected once the box is entered (which selects the whole),
            // dragged to the point.
            desktop::clickAt(box.middle());
            desktop::untilTheWindowManagerHasIt();
            desktop::untilTheProgramHasIt();
            QPlainTextEdit* lines = box.lines();
            const int from = int(comment.indexOf(QStringLiteral("TAIL!")));
            QTextCursor first = lines->textCursor(), last = lines->textCursor();
            first.setPosition(from + 1);
            last.setPosition(from + 4);
            QTextCursor selection = lines->textCursor();
            selection.setPosition(from);
            selection.setPosition(from + 5, QTextCursor::KeepAnchor);
            lines->setTextCursor(selection);
            const QPoint grab = lines->viewport()->mapToGlobal((lines->cursorRect(first).center() + lines->cursorRect(last).center()) / 2);
            desktop::dragAndDrop(grab, dropAt);
            desktop::untilTheProgramHasIt();
            EXPECT_EQ(box.text(), c.after);
            continue;
        }
        const bool whole = c.after.size() == c.before.size() + c.dragged.size();
        if (c.from == From::CommentOfAnotherWindow) {
            // The comment of a transfer being edited, in a window of the program beside the box's,
            // holding the text, all of it selected; dragged from the middle of the selection.
            const std::unique_ptr<QWidget> other = openView(QStringLiteral("TransferHistoryForm-editing"));
            ASSERT_TRUE(other);
            other->move(desktop::frameOnScreen(*window).topRight() + QPoint(40, 0));
            ASSERT_TRUE(bringUp(*other));
            auto* source = other->findChild<QPlainTextEdit*>(QStringLiteral("txtFields(1)"));
            ASSERT_TRUE(source && source->isVisible() && source->isEnabled());
            source->setPlainText(c.dragged);
            desktop::clickAt(source->viewport()->mapToGlobal(source->viewport()->rect().center()));
            desktop::untilTheWindowManagerHasIt();  // a click waits for the window manager's look at it
            desktop::untilTheProgramHasIt();
            source->selectAll();
            QTextCursor first = source->textCursor(), last = source->textCursor();
            first.setPosition(1);
            last.setPosition(int(c.dragged.size()) - 1);
            const QPoint grab =
                source->viewport()->mapToGlobal((source->cursorRect(first).center() + source->cursorRect(last).center()) / 2);
            desktop::dragAndDrop(grab, dropAt);
            desktop::untilTheProgramHasIt();
            EXPECT_EQ(source->toPlainText(), whole ? QString() : c.dragged) << "what the comment holds";
        } else {
            desktop::OtherProgramsBox other(c.dragged, desktop::frameOnScreen(*window).topRight() + QPoint(40, 0));
            const QPoint grab = other.selection();
            ASSERT_FALSE(grab.isNull()) << "the other program's window never came";
            desktop::ButtonHeld(grab).moveTo(dropAt);  // and let go there
            desktop::untilTheProgramHasIt();
            const std::optional<QString> held = other.textOnceDragged();
            ASSERT_TRUE(held) << "no drag from the other program ended";
            EXPECT_EQ(*held, whole ? QString() : c.dragged) << "what the other program holds";
        }
        EXPECT_EQ(box.text(), c.after);
        if (c.after != c.before) {
            EXPECT_EQ(box.cursor(), c.at + c.after.size() - c.before.size()) << "the cursor";
        } else {
            EXPECT_EQ(box.selected(), selectedBefore) << "the selection, the drop refused";
            EXPECT_EQ(box.cursor(), cursorBefore) << "the cursor, the drop refused";
        }
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
        named.hide();
    }
}
