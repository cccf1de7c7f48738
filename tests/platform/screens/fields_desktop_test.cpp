// Boxes of numbers on a real X display with a window manager (Xvfb and openbox, started by
// desktopMain.cpp): what the X server's primary selection brings with a middle click, which a
// display without a selection of its own cannot show.
#include "fixtures/screens/desktop.h"
#include "platform/screens/fields.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

namespace desktop = fixtures::desktop;

}  // namespace

// A middle click pastes the selection, taken as the box takes it (full-width digits half-width,
// a grouped number without its commas), as one edit of its own: Ctrl+Z brings back the digits
// typed before it, Ctrl+Y makes it again.
TEST(FieldsOnTheDesktop, AMiddleClickPasteTheBoxConvertsIsOneEdit) {
    QWidget form;
    form.setWindowTitle(QStringLiteral("form"));
    auto* layout = new QVBoxLayout(&form);
    auto* code = new QLineEdit(&form);
    fields::digitsOnly(code, 8);
    layout->addWidget(code);
    form.resize(300, 80);
    form.show();
    ASSERT_TRUE(desktop::comesOnTheDesktop(form));
    desktop::activateThroughTheWindowManager(form);
    ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::isActive(form); }, desktop::kSettling))
        << desktop::seenOnTheDesktop(form).toStdString();
    code->setFocus();
    for (const Qt::Key digit : {Qt::Key_1, Qt::Key_2}) desktop::typeKey(digit);
    ASSERT_TRUE(desktop::untilTheProgramHasIt());
    ASSERT_EQ(code->text(), QStringLiteral("12"));

    QGuiApplication::clipboard()->setText(QStringLiteral("３，４"), QClipboard::Selection);
    // After the digits, in the box's empty right part.
    desktop::clickAt(code->mapToGlobal(QPoint(code->width() - 10, code->height() / 2)), Qt::MiddleButton);
    // The window manager holds a click on a window until it has seen it (to raise the window),
    // and only then lets the window have it.
    ASSERT_TRUE(desktop::untilTheWindowManagerHasIt());
    ASSERT_TRUE(desktop::untilTheProgramHasIt());
    EXPECT_EQ(code->text(), QStringLiteral("1234"));
    EXPECT_EQ(code->cursorPosition(), 4);

    desktop::typeKey(Qt::Key_Z, Qt::ControlModifier);
    ASSERT_TRUE(desktop::untilTheProgramHasIt());
    EXPECT_EQ(code->text(), QStringLiteral("12")) << "Ctrl+Z";
    desktop::typeKey(Qt::Key_Y, Qt::ControlModifier);
    ASSERT_TRUE(desktop::untilTheProgramHasIt());
    EXPECT_EQ(code->text(), QStringLiteral("1234")) << "Ctrl+Z, Ctrl+Y";
}
