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
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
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

    bool eventFilter(QObject* watched, QEvent* e) override {
        const bool key = (e->type() == QEvent::KeyPress || e->type() == QEvent::ShortcutOverride) &&
                         static_cast<QKeyEvent*>(e)->key() == Qt::Key_Z;
        if (armed_ && inputAt < 0 && (key || e->type() == QEvent::MouseButtonRelease)) inputAt = clock_.elapsed();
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

// How long the X server may take to show a pointer the program has set.
constexpr qint64 kPointerLatencyMs = 30;

}  // namespace

// A form's button that gathers rows under its hourglass and hands it over to a long preview,
// pressed by its access key (Alt+Z, which Qt's button takes after showing itself pressed for a
// moment) and by a click: from the moment the program has the key or the click, through the
// wait's window and its closing, until the preview's pages are painted, the X server shows the
// hourglass wherever the pointer is over a window of the program's (the window manager shows its
// own pointer over its frames and the root as the windows change, for as long as it takes); the
// arrow once they are.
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
            report::show(longList(1500), &busy);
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
        // Every reading from the input (and the server's moment to show it) to the paint with the
        // pointer over a window of the program's: none is a pointer shown without the hourglass
        // (the hourglass may be drawn in turns).
        const qint64 from = moments.inputAt + kPointerLatencyMs, to = moments.pagesPaintedAt;
        int readings = 0;
        QStringList arrows;
        qint64 arrowSince = -1;
        const auto at = [&](qint64 ms) { return QString::number(ms - moments.inputAt); };
        for (const auto& s : seen) {
            if (s.atMs < from || s.atMs > to || !s.overTheProgram) continue;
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
                                      << at(to).toStdString() << " ms): " << arrows.join(QStringLiteral(", ")).toStdString();
    }
}
