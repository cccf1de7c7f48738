// Message titles as the window manager draws them on the desktop (Xvfb and openbox, started by the
// desktop tests' main), at the program's font: each message box is wide enough for its title bar
// to show its whole title beside the window manager's buttons. A title too long for its title bar
// is cut short with "…" (「データ…の確認」): the title bar of each box is compared with the title
// bar of a box wide enough for any title, carrying the same title.
#include "fixtures/screens/desktop.h"
#include "platform/screens/ui.h"
#include "shell/screens/startup.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <optional>

namespace desktop = fixtures::desktop;
using desktop::kSettling;

namespace {

// Whether two colours differ as ink differs from its ground.
bool differs(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > 48 || std::abs(qGreen(a) - qGreen(b)) > 48 || std::abs(qBlue(a) - qBlue(b)) > 48;
}

// The title as the title bar shows it: the columns of ink (what differs from the colour most of
// its row has) around the middle of the bar, gaps of a few pixels between characters included,
// apart from the buttons and the window's picture at the ends.
QImage titleText(const QImage& bar) {
    const int w = bar.width(), h = bar.height();
    QList<bool> inked(w, false);
    for (int y = 0; y < h; ++y) {
        std::map<QRgb, int> counts;
        for (int x = 0; x < w; ++x) ++counts[bar.pixel(x, y)];
        const QRgb ground = std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        for (int x = 0; x < w; ++x)
            if (differs(bar.pixel(x, y), ground)) inked[x] = true;
    }
    // Runs of ink with gaps narrower than kGap; the run nearest the middle is the title.
    constexpr int kGap = 8;
    int bestFrom = -1, bestTo = -1, bestDistance = w;
    for (int x = 0; x < w;) {
        if (!inked[x]) {
            ++x;
            continue;
        }
        int to = x, gap = 0;
        for (int k = x + 1; k < w && gap < kGap; ++k) {
            if (inked[k]) to = k, gap = 0;
            else ++gap;
        }
        const int distance = std::abs((x + to) / 2 - w / 2);
        if (distance < bestDistance) bestFrom = x, bestTo = to, bestDistance = distance;
        x = to + 1;
    }
    if (bestFrom < 0) return {};
    return bar.copy(bestFrom, 0, bestTo - bestFrom + 1, h);
}

// Whether the title bar shows the text somewhere: every pixel of it, but a few of the edges that
// the drawing of the ground may shade differently.
bool shows(const QImage& bar, const QImage& text) {
    if (text.isNull() || text.height() > bar.height()) return false;
    const qsizetype allowed = text.width() * text.height() / 50;
    for (int at = 0; at + text.width() <= bar.width(); ++at) {
        qsizetype wrong = 0;
        for (int y = 0; y < text.height() && wrong <= allowed; ++y)
            for (int x = 0; x < text.width() && wrong <= allowed; ++x)
                if (differs(bar.pixel(at + x, y), text.pixel(x, y))) ++wrong;
        if (wrong <= allowed) return true;
    }
    return false;
}

// With CHINGIN_DESKTOP_SCREENSHOTS naming a folder, the picture is kept there for a person to
// look at.
void keep(const QImage& picture, const QString& name) {
    const QString folder = QString::fromLocal8Bit(qgetenv("CHINGIN_DESKTOP_SCREENSHOTS"));
    if (!folder.isEmpty()) picture.save(QDir(folder).filePath(name));
}

// Shows the message through the window handler and returns its title bar as the screen shows it
// once it is settled (the box mapped, active, and drawn the same on two looks), with the width of
// its frame; empty when no box showed.
struct TitleBar {
    QImage picture;
    int frameWidth = 0;
};
TitleBar titleBarOfMessage(const QString& text, const QString& title) {
    TitleBar seen;
    QTimer::singleShot(0, qApp, [&] {
        QPointer<QMessageBox> box;
        (void)QTest::qWaitFor(
            [&] {
                box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
                return box && desktop::isMapped(*box) && desktop::isActive(*box) && !desktop::titleBarOnScreen(*box).isNull();
            },
            kSettling);
        if (!box) return;
        QImage last;
        (void)QTest::qWaitFor(
            [&] {
                QTest::qWait(100);
                const QRect bar = desktop::titleBarOnScreen(*box);
                QImage now = desktop::screenShot().copy(bar);
                const bool same = now == last;
                last = std::move(now);
                seen.frameWidth = bar.width();
                return same;
            },
            kSettling);
        seen.picture = last;
        box->done(QDialog::Accepted);
    });
    ui::message(text, title, ui::Icon::Question, ui::Buttons::YesNo);
    return seen;
}

}  // namespace

TEST(TitlesOnTheDesktop, EveryMessageBoxShowsItsWholeTitle) {
    shell::setProgramNames();
    shell::setProgramFont();
    ui::Handler* const previous = ui::setHandler(nullptr);  // the window handler: real message boxes
    // Titles that were cut on short questions, and the longest title of the program's messages.
    const QString titles[] = {
        QStringLiteral("データ最適化の確認"), QStringLiteral("バックアップの確認"), QStringLiteral("諸手当表指定の確認"),
        QStringLiteral("基本給パターン指定の確認"), QStringLiteral("不要データチェック自動削除"),
    };
    const int dpi = int(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    QStringList faults;
    for (const QString& title : titles) {
        // A box of many characters a line is wider than any title needs.
        const TitleBar wide = titleBarOfMessage(QString(80, QChar(u'あ')), title);
        const TitleBar box = titleBarOfMessage(QStringLiteral("よろしいですか？"), title);
        const QImage text = titleText(wide.picture);
        keep(wide.picture, QStringLiteral("title-%1dpi-%2-wide.png").arg(dpi).arg(title));
        keep(box.picture, QStringLiteral("title-%1dpi-%2.png").arg(dpi).arg(title));
        if (text.isNull() || box.picture.isNull()) {
            faults << title + QStringLiteral(": no title bar seen");
            continue;
        }
        if (!shows(box.picture, text))
            faults << QStringLiteral("%1: cut on a box %2 pixels wide (the whole title takes %3)")
                          .arg(title)
                          .arg(box.frameWidth)
                          .arg(text.width());
    }
    ui::setHandler(previous);
    EXPECT_TRUE(faults.isEmpty()) << dpi << " dots an inch:\n" << faults.join(QLatin1Char('\n')).toStdString();
}
