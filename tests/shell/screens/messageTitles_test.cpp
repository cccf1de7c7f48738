// Message boxes, shown through the window handler at the program's font (in the binary of 120
// dots an inch too), leave room for their whole title on the title bar: the title as title bars
// draw it (bold) and beside it the window manager's picture and three buttons, each at least as
// wide as a line of the font is high. The window manager's own drawing is checked on the desktop
// (messageTitles_desktop_test.cpp).
#include "platform/screens/ui.h"
#include "shell/screens/startup.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The width of the box shown for the message.
int widthOfMessage(const QString& text, const QString& title) {
    int width = 0;
    QTimer::singleShot(0, qApp, [&] {
        QPointer<QMessageBox> box;
        (void)QTest::qWaitFor([&] { return (box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())); });
        if (!box) return;
        width = box->width();
        box->done(QDialog::Accepted);
    });
    ui::message(text, title, ui::Icon::Question, ui::Buttons::YesNo);
    return width;
}

}  // namespace

TEST(MessageTitles, AShortQuestionLeavesRoomForItsWholeTitle) {
    shell::setProgramFont();
    ui::Handler* const previous = ui::setHandler(nullptr);  // the window handler: real message boxes
    QFont bold = QApplication::font();
    bold.setBold(true);
    const QFontMetrics fm(bold);
    for (const QString title : {QStringLiteral("データ最適化の確認"), QStringLiteral("バックアップの確認"),
                                QStringLiteral("諸手当表指定の確認"), QStringLiteral("基本給パターン指定の確認")}) {
        const int needed = fm.horizontalAdvance(title) + 4 * fm.height();
        EXPECT_GE(widthOfMessage(QStringLiteral("よろしいですか？"), title), needed)
            << title.toStdString() << " at " << QGuiApplication::primaryScreen()->logicalDotsPerInch() << " dots an inch";
    }
    // A text wider than any title keeps the width the text gives.
    const QString wide(40, QChar(u'あ'));
    EXPECT_EQ(widthOfMessage(wide, QStringLiteral("確認")), widthOfMessage(wide, QStringLiteral("データ最適化の確認")));
    ui::setHandler(previous);
}
