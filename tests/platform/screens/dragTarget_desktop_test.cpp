// A drag from another program over a preview's print dialog on a real X display with a window
// manager (Xvfb and openbox, started by desktopMain.cpp), the dialog ending while the drag is over
// it: what Qt's drag manager holds as the widget the drag is over, as the drag goes on.
#include "fixtures/screens/desktop.h"
#include "fixtures/screens/widgets.h"
#include "platform/screens/frame.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDragEnterEvent>
#include <QIntValidator>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTest>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace desktop = fixtures::desktop;

using desktop::MainWindowOnTheDesktop;
using desktop::whenOnTop;
using fixtures::widgetHeldByTheDrag;

// A list of a few pages, its preview small enough for another program's window beside it.
report::Report shortList() {
    report::Report r;
    r.caption = QStringLiteral("社員一覧");
    auto& d = r.add(report::Band::Detail, 270);
    d.field(QStringLiteral("Text1"), 0, 0, 1880, 240, QStringLiteral("氏名"));
    r.data = report::Rows({QStringLiteral("氏名")});
    for (int i = 1; i <= 120; ++i) r.data.append({QStringLiteral("社員%1").arg(i)});
    r.previewSize = QSize(frame::toTwips(800), frame::toTwips(500));
    return r;
}

// The preview's page number box: a box of digits of Qt's own (its validator takes whole numbers).
QLineEdit* pageNumberBox(QDialog& preview) {
    for (QLineEdit* box : preview.findChildren<QLineEdit*>())
        if (qobject_cast<const QIntValidator*>(box->validator())) return box;
    return nullptr;
}

// Counts the drags that enter the widget, seen before the program's rules for a drop answer them
// (the filter of the application installed last sees an event first).
struct DragsEntering : QObject {
    explicit DragsEntering(const QObject* widget) : widget_(widget) { QCoreApplication::instance()->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == widget_ && e->type() == QEvent::DragEnter) ++count;
        return false;
    }

private:
    const QObject* widget_;
};

}  // namespace

// Letters dragged from another program over the file name of the preview's print dialog; with the
// button still held the dialog is closed (as a key or the window manager closes it during a drag),
// and the drag goes on over the preview's page number box, which takes no letters, and is let go
// there. From the dialog's end on, the drag holds none of its widgets (every drag event after would
// read the gone file name: the program ended once so); the page number is unchanged and the other
// program keeps its text.
TEST(DragTargetOnTheDesktop, APrintDialogClosedDuringADragOverItsFileNameIsLetGoByTheDrag) {
    MainWindowOnTheDesktop main;
    const auto owned = desktop::workForm(&main.window);
    QDialog& form = *owned;
    const QString dragged = QStringLiteral("XYZ");
    bool dragged_over_the_page_box = false;
    whenOnTop(form, [&](QDialog&) {
        whenOnTop<report::PreviewDialog>([&](QDialog& preview) {
            QLineEdit* page = pageNumberBox(preview);
            ASSERT_NE(page, nullptr) << "the preview shows no page number box";
            const QString pageBefore = page->text();
            desktop::OtherProgramsBox other(dragged, desktop::frameOnScreen(preview).topRight() + QPoint(40, 0));
            const QPoint grab = other.selection();
            ASSERT_FALSE(grab.isNull()) << "the other program's window never came";
            desktop::activateThroughTheWindowManager(preview);
            ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::isActive(preview); }, desktop::kSettling))
                << desktop::seenOnTheDesktop(preview).toStdString();

            std::optional<desktop::ButtonHeld> hand;
            const void* fileNameGone = nullptr;
            whenOnTop<QPrintDialog>([&](QDialog& printDialog) {
                auto* printers = printDialog.findChild<QComboBox*>(QStringLiteral("printers"));
                ASSERT_NE(printers, nullptr);
                printers->setCurrentIndex(printers->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")));
                auto* name = printDialog.findChild<QLineEdit*>(QStringLiteral("filename"));
                ASSERT_TRUE(name && name->isEnabled());
                hand.emplace(grab);
                hand->moveTo(name->mapToGlobal(name->rect().center()));
                ASSERT_TRUE(QTest::qWaitFor([&] { return widgetHeldByTheDrag() == name; }, desktop::kSettling))
                    << "the drag never came over the print dialog's file name";
                fileNameGone = name;
                printDialog.reject();
            });
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &preview, Qt::Key_P,
                            Qt::ControlModifier);  // back once the print dialog has ended
            ASSERT_TRUE(hand && fileNameGone) << "the print dialog never came";
            EXPECT_NE(widgetHeldByTheDrag(), fileNameGone) << "as the print dialog ended";

            DragsEntering entering(page);
            hand->moveTo(page->mapToGlobal(page->rect().center()));
            dragged_over_the_page_box = QTest::qWaitFor([&] { return entering.count > 0; }, desktop::kSettling);
            EXPECT_TRUE(dragged_over_the_page_box) << "the drag never came over the page number box";
            EXPECT_NE(widgetHeldByTheDrag(), fileNameGone) << "over the page number box";
            hand.reset();  // let go over the page number box
            const std::optional<QString> held = other.textOnceDragged();
            ASSERT_TRUE(held) << "no drag from the other program ended";
            EXPECT_EQ(*held, dragged) << "what the other program holds";
            EXPECT_EQ(page->text(), pageBefore);
            EXPECT_NE(widgetHeldByTheDrag(), fileNameGone) << "once the drag ended";
        });
        report::show(shortList());
        form.accept();
    });
    ui::showModal(form);
    EXPECT_TRUE(dragged_over_the_page_box);
}
