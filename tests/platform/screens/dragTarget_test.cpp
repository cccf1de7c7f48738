// What Qt's drag manager holds when the widget a drag is over ends during the drag: a box
// deleted, a form closed, Qt's print dialog ended. The manager keeps that widget by a plain
// pointer and reads it at every drag event after (QApplication::notify); one that still pointed at
// the freed widget ended the program in the sanitized build.
#include "platform/screens/multiLineBox.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <utility>

namespace {

using fixtures::widgetHeldByTheDrag;

// The widget a drag is over (the box, or the box's viewport), and the step that ends it.
using Ending = std::pair<QWidget*, std::function<void()>>;

QPoint middleOf(const QWidget* w) { return w->rect().center(); }

}  // namespace

// However the widget a drag is over ends during the drag (its box deleted, its form closed and
// deleted later, Qt's print dialog ended with the drag over its file name), the drag manager lets
// it go: the drag's next event reads no widget gone.
TEST(DragTarget, AWidgetThatEndsWithADragOverItIsLetGoByTheDrag) {
    const struct {
        const char* what;
        std::function<std::pair<QWidget*, Ending>()> make;  // the box the drag comes over, shown
    } cases[] = {
        {"a one-line box deleted",
         [] {
             auto form = std::make_shared<QDialog>();
             auto* box = new QLineEdit(form.get());
             fixtures::showActive(*form);
             return std::pair<QWidget*, Ending>{box, {box, [form, box] { delete box; }}};
         }},
        {"a box of several lines deleted",
         [] {
             auto form = std::make_shared<QDialog>();
             auto* box = new MultiLineBox(form.get());
             (new QVBoxLayout(form.get()))->addWidget(box);
             fixtures::showActive(*form);
             return std::pair<QWidget*, Ending>{box, {box->viewport(), [form, box] { delete box; }}};
         }},
        {"its form closed and deleted later",
         [] {
             auto* form = new QDialog;
             auto* box = new QLineEdit(form);
             fixtures::showActive(*form);
             return std::pair<QWidget*, Ending>{box, {box, [form] {
                 form->close();
                 form->deleteLater();
                 QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
             }}};
         }},
        {"Qt's print dialog ended with the drag over its file name",
         [] {
             auto printer = std::make_shared<QPrinter>();
             auto* dialog = new QPrintDialog(printer.get());
             if (auto* printers = dialog->findChild<QComboBox*>(QStringLiteral("printers")))
                 printers->setCurrentIndex(printers->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")));
             fixtures::showActive(*dialog);
             auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
             return std::pair<QWidget*, Ending>{name, {name, [printer, dialog] { delete dialog; }}};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto [box, ending] = c.make();
        ASSERT_NE(box, nullptr);
        fixtures::TextDrag drag(QStringLiteral("XYZ"));
        ASSERT_NE(drag.enter(box, middleOf(box)), Qt::IgnoreAction) << "the box takes the drag";
        ASSERT_EQ(widgetHeldByTheDrag(), ending.first) << "the drag is over the box";
        const void* gone = ending.first;
        ending.second();
        EXPECT_EQ(widgetHeldByTheDrag(), nullptr)
            << (widgetHeldByTheDrag() == gone ? "the drag holds the widget gone" : "the drag holds another widget");
    }
}

// A widget that the drag has left ends: the drag goes on over the box it is over, which takes its
// drop.
TEST(DragTarget, AWidgetThatTheDragHasLeftEndsAndTheDragGoesOnOverTheBoxItIsOver) {
    QDialog form;
    auto* left = new QLineEdit(&form);
    auto* over = new QLineEdit(&form);
    auto* layout = new QVBoxLayout(&form);
    layout->addWidget(left);
    layout->addWidget(over);
    fixtures::showActive(form);

    fixtures::TextDrag drag(QStringLiteral("XYZ"));
    drag.enter(left, middleOf(left));
    drag.leave(left);
    ASSERT_NE(drag.enter(over, middleOf(over)), Qt::IgnoreAction);
    delete left;
    EXPECT_EQ(widgetHeldByTheDrag(), over);
    EXPECT_NE(drag.drop(over, middleOf(over)), Qt::IgnoreAction);
    EXPECT_EQ(over->text(), QStringLiteral("XYZ"));
    EXPECT_EQ(widgetHeldByTheDrag(), nullptr);
}
