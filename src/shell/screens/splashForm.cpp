/*
 * Draws a frameless splash of fixed size and holds the start-up until it has been up long enough.
 * The clock starts in the constructor, so time spent between construction and closeAfterWait
 * counts towards the wait.
 */
#include "shell/screens/splashForm.h"

#include "platform/screens/frame.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QPainter>
#include <QThread>

using frame::twips;

SplashForm::SplashForm(QWidget* parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash1"));
    // No title bar shows it; a window list or task switcher names the window by it.
    setWindowTitle(ui::programName());
    setFixedSize(twips(7680), twips(4680));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    frame::positionForm(this);
    shown_.start();
}

// Sleeps on the GUI thread in steps of 20 ms without handling events, so the splash must be
// painted beforehand; runProgram repaints it and processes events first. If the time has already
// passed, it closes at once.
void SplashForm::closeAfterWait(int milliseconds) {
    setCursor(Qt::WaitCursor);
    while (shown_.elapsed() <= milliseconds) QThread::msleep(20);
    unsetCursor();
    close();
}

void SplashForm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Decoration: a group of filled rounded rectangles.
    const QColor colours[] = {QColor(0, 84, 147), QColor(0, 128, 192), QColor(120, 180, 220), QColor(200, 225, 240)};
    // Each square is drawn over the one before, 16 pixels further down and right. The last spans
    // 72 to 136, clear of the text at 170.
    for (int i = 0; i < 4; ++i) {
        p.setBrush(colours[i]);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(QRectF(24 + i * 16, 24 + i * 16, 64, 64), 12, 12);
    }
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(44);
    f.setBold(true);
    p.setFont(f);
    p.setPen(QColor(0, 50, 100));
    p.drawText(QRect(170, 40, width() - 190, 70), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ミナルカヴィオン"));
    f.setPixelSize(36);
    p.setFont(f);
    p.drawText(QRect(170, 120, width() - 190, 60), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("賃金体系ＺＥＴＯ"));
    f.setPixelSize(18);
    f.setBold(false);
    p.setFont(f);
    p.setPen(Qt::darkGray);
    p.drawText(QRect(24, height() - 50, 300, 30), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("for  Linux"));
}
