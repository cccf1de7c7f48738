// The pointer the X server shows as the user asks for a long preview on a real X display with a
// window manager (Xvfb and openbox, started by desktopMain.cpp), read through the server's XFixes
// extension from a thread of its own while the program is busy: the hourglass from the key or the
// click until the preview's first page is painted, the arrow after it.
#include "fixtures/screens/desktop.h"
#include "fixtures/screens/immediateWait.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QGraphicsView>
#include <QHash>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <optional>
#include <gtest/gtest.h>

namespace {

using fixtures::ImmediateWait;

namespace desktop = fixtures::desktop;
using desktop::kSettling;
using desktop::MainWindowOnTheDesktop;
using desktop::whenOnTop;

report::Report longList(int rows) {
    report::Report r;
    r.caption = QStringLiteral("社員一覧");
    auto& d = r.add(report::Band::Detail, 270);
    d.field(QStringLiteral("Text1"), 0, 0, 1880, 240, QStringLiteral("氏名"));
    d.field(QStringLiteral("Text2"), 2000, 0, 1440, 240, QStringLiteral("基本給"), QStringLiteral("#,##0")).right();
    r.data = report::Rows({QStringLiteral("氏名"), QStringLiteral("基本給")});
    for (int i = 1; i <= rows; ++i) r.data.append({QStringLiteral("社員%1").arg(i), 200000 + i});
    return r;
}

// When, on the clock, the program had the user's key (Z, with Alt) or the release of the click,
// once armed, and when a preview's pages were first painted.
class Moments : public QObject {
public:
    explicit Moments(const QElapsedTimer& clock) : clock_(clock) { qApp->installEventFilter(this); }
    ~Moments() override { qApp->removeEventFilter(this); }
    void arm() { armed_ = true; }
    qint64 inputAt = -1;
    qint64 pagesPaintedAt = -1;
    // The program's windows by the ids the X server knows them by, as they are made and shown.
    QHash<quint32, QString> windows;

    bool eventFilter(QObject* watched, QEvent* e) override {
        const bool key = (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) &&
                         static_cast<QKeyEvent*>(e)->key() == Qt::Key_Z;
        if (armed_ && inputAt < 0 && (key || e->type() == QEvent::MouseButtonRelease)) inputAt = clock_.elapsed();
        if ((e->type() == QEvent::Show || e->type() == QEvent::WinIdChange) && watched->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow() && w->internalWinId()) windows[quint32(w->internalWinId())] = desktop::describe(w);
        }
        if (pagesPaintedAt < 0 && e->type() == QEvent::Paint && watched->isWidgetType()) {
            const auto* w = static_cast<QWidget*>(watched);
            if (qobject_cast<report::PreviewDialog*>(w->window()) && qobject_cast<QGraphicsView*>(w->parentWidget()))
                pagesPaintedAt = clock_.elapsed();
        }
        return false;
    }

private:
    const QElapsedTimer& clock_;
    bool armed_ = false;
};

// The readings from `from` to `to` where the window under the pointer or the pointer changed, as
// "+601 ms: the arrow over the window manager's 0x400353, in the frame of QDialog「work form」": a
// window of the window manager's is told by the program's window that other readings find in the
// same frame (the window the window manager put at the top, around the program's).
QStringList readingsTold(const QList<desktop::PointerSamples::Sample>& seen, qint64 from, qint64 to,
                         const QList<QByteArray>& ordinary, const Moments& moments) {
    QHash<quint32, quint32> programsInFrame;
    for (const auto& s : seen)
        if (s.overTheProgram && s.windowsUnder.size() > 1) programsInFrame[s.windowsUnder.front()] = s.windowsUnder.back();
    const auto name = [&](const desktop::PointerSamples::Sample& s) {
        if (s.windowsUnder.isEmpty()) return QStringLiteral("the root");
        const quint32 w = s.windowsUnder.back();
        if (s.overTheProgram) return moments.windows.value(w, QStringLiteral("the program's 0x%1").arg(w, 0, 16));
        const QString wm = QStringLiteral("the window manager's 0x%1").arg(w, 0, 16);
        const auto program = programsInFrame.constFind(s.windowsUnder.front());
        return program == programsInFrame.cend() ? wm : wm + QStringLiteral(", in the frame of ") + moments.windows.value(*program);
    };
    QStringList told;
    QString last;
    for (const auto& s : seen) {
        if (s.atMs < from || s.atMs > to) continue;
        const QString reading =
            (ordinary.contains(s.pointer) ? QStringLiteral("the arrow over ") : QStringLiteral("the hourglass over ")) + name(s);
        if (reading != last) told << QStringLiteral("%1%2 ms: %3").arg(s.atMs >= moments.inputAt ? "+" : "").arg(s.atMs - moments.inputAt).arg(reading);
        last = reading;
    }
    return told;
}

// How long the X server may take to show a pointer the program has set.
constexpr qint64 kPointerLatencyMs = 30;

// How long the form's gathering of the rows takes at the least, the program handling no events
// meanwhile, as a query over a large company does: whatever the build's pace, the program's own
// part after it (the hourglass handed over to the preview, the preview made under its wait, its
// window mapped and its pages painted) comes well after the X server's moment to show the
// hourglass, where every reading is judged. (A fast build makes and paints the preview in a few
// tens of milliseconds.)
constexpr unsigned long kGatheringMs = 100;

}  // namespace

// A form's button that gathers rows under its hourglass and hands it over to a long preview,
// pressed by its access key (Alt+Z, which Qt's button takes after showing itself pressed for a
// moment) and by a click: from the moment the program has the key or the click, through the
// wait's window and its closing, until the preview's pages are painted, the X server shows the
// hourglass wherever the pointer is over a window of the program's (the window manager shows its
// own pointer over its frames and the root as the windows change, for as long as it takes: over
// the frame of the form parked below the preview, or of the wait's window, between the program's
// hiding the window and the window manager's taking the frame away); the arrow once they are.
TEST(BusyPointerOnTheDesktop, TheHourglassShowsFromTheKeyOrTheClickUntilThePreviewsPagesArePainted) {
    const ImmediateWait immediately;
    MainWindowOnTheDesktop main;
    for (const bool byKey : {true, false}) {
        SCOPED_TRACE(byKey ? "Alt+Z" : "a click");
        const auto owned = desktop::workForm(&main.window);
        QDialog& form = *owned;
        auto* button = new QPushButton(QStringLiteral("一覧表(&Z)"), &form);
        button->setGeometry(20, 20, 160, 32);
        bool previewClosed = false;
        QObject::connect(button, &QPushButton::clicked, &form, [&] {
            ui::BusyCursor busy;
            report::Report list = longList(1500);
            QThread::msleep(kGatheringMs);
            report::show(list, &busy);
            previewClosed = true;
        });
        QElapsedTimer clock;
        clock.start();
        Moments moments(clock);
        std::optional<desktop::PointerSamples> samples;
        // The pointers the program shows without the hourglass: over the form, over the preview.
        QList<QByteArray> ordinary;
        bool previewShown = false, givenBack = false;
        whenOnTop(form, [&](QDialog&) {
            // The pointer in the middle of the form, over which the preview comes.
            desktop::movePointerTo(form.mapToGlobal(form.rect().center()));
            QByteArray arrow;
            ASSERT_TRUE(QTest::qWaitFor([&] { return !(arrow = desktop::pointerShown()).isEmpty(); }, kSettling))
                << "the X server's pointer cannot be read (XFixes)";
            {
                const ui::BusyCursor busy;
                ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::pointerShown() != arrow; }, kSettling))
                    << "the X server never showed the hourglass";
            }
            ASSERT_TRUE(QTest::qWaitFor([&] { return desktop::pointerShown() == arrow; }, kSettling));
            ordinary << arrow;
            whenOnTop<report::PreviewDialog>([&](QDialog&) {
                previewShown = true;
                givenBack = QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, kSettling);
                QTest::qWait(200);  // the X server shows what the program set
                ordinary << desktop::pointerShown();
            });
            samples.emplace(clock);
            moments.arm();
            if (byKey)
                desktop::typeKey(Qt::Key_Z, Qt::AltModifier);
            else
                desktop::clickAt(button->mapToGlobal(button->rect().center()));
            EXPECT_TRUE(QTest::qWaitFor([&] { return previewClosed; }, kSettling * 3)) << "the preview did not come and go";
        });
        ui::showModal(form);
        ASSERT_TRUE(samples);
        const QList<desktop::PointerSamples::Sample> seen = samples->stop();
        ASSERT_TRUE(previewShown) << "the preview never showed";
        ASSERT_GE(moments.inputAt, 0) << "the program never had the key or the click";
        ASSERT_GE(moments.pagesPaintedAt, 0) << "the preview's pages were never painted";
        EXPECT_TRUE(givenBack) << "the hourglass stayed after the preview's pages were painted";
        // Every reading made from the input (and the server's moment to show it) to the paint, asked
        // for and answered in that time, with the pointer over a window of the program's: none is a
        // pointer shown without the hourglass (the hourglass may be drawn in turns).
        const qint64 from = moments.inputAt + kPointerLatencyMs, to = moments.pagesPaintedAt;
        int readings = 0;
        QStringList arrows;
        qint64 arrowSince = -1;
        const auto at = [&](qint64 ms) { return QString::number(ms - moments.inputAt); };
        for (const auto& s : seen) {
            if (s.atMs < from || s.untilMs > to || !s.overTheProgram) continue;
            ++readings;
            const bool busy = !ordinary.contains(s.pointer);
            if (!busy && arrowSince < 0) arrowSince = s.atMs;
            if (busy && arrowSince >= 0) {
                arrows << QStringLiteral("%1–%2 ms").arg(at(arrowSince), at(s.atMs));
                arrowSince = -1;
            }
        }
        if (arrowSince >= 0) arrows << QStringLiteral("%1 ms to the paint").arg(at(arrowSince));
        EXPECT_GT(readings, 5) << "the pointer was hardly read over the program's windows between the input and the paint";
        EXPECT_TRUE(arrows.isEmpty()) << "no hourglass over the program's windows, from the input on (pages painted at "
                                      << at(to).toStdString() << " ms): " << arrows.join(QStringLiteral(", ")).toStdString()
                                      << "\nThe readings, where the window under the pointer or the pointer changed:\n"
                                      << readingsTold(seen, from - 100, to, ordinary, moments).join(QLatin1Char('\n')).toStdString();
    }
}
