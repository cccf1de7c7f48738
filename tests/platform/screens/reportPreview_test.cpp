// The preview as the user works it: from the keyboard (Tab through its tool bar, Ctrl+P, Esc, the
// paging keys), printing to a PDF file what the print dialog chose and going on in the preview,
// and the wait while a long report is made.
#include "platform/screens/reportPreview.h"
#include "fixtures/screens/immediateWait.h"
#include "platform/reportInternal.h"
#include "platform/screens/ui.h"

#include "fixtures/pdfText.h"
#include "fixtures/screens/widgets.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QPageSetupDialog>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace {

using fixtures::ImmediateWait;
using fixtures::printToPdf;

// A list of `rows` employees, a heading on every page and a total at the end.
report::Report employeeList(int rows) {
    report::Report r;
    r.caption = QStringLiteral("社員一覧");
    auto& ph = r.add(report::Band::PageHeader, 300);
    ph.label(QStringLiteral("Label1"), 0, 0, 1880, 240, QStringLiteral("氏　　名"));
    auto& d = r.add(report::Band::Detail, 270);
    d.field(QStringLiteral("Text1"), 0, 0, 1880, 240, QStringLiteral("氏名"));
    d.field(QStringLiteral("Text2"), 2000, 0, 1440, 240, QStringLiteral("基本給"), QStringLiteral("#,##0")).right();
    auto& rf = r.add(report::Band::ReportFooter, 300);
    rf.sum(QStringLiteral("Function1"), 2000, 30, 1440, 240, QStringLiteral("基本給"), QStringLiteral("#,##0")).right();
    r.data = report::Rows({QStringLiteral("氏名"), QStringLiteral("基本給")});
    for (int i = 1; i <= rows; ++i) r.data.append({QStringLiteral("社員%1").arg(i), 200000 + i});
    return r;
}

// The button of the preview's tool bar for Qt's action of that caption ("Print", "Page setup").
QToolButton* toolButton(QDialog& preview, const char* caption) {
    const QString text = QCoreApplication::translate("QPrintPreviewDialog", caption);
    for (QToolButton* b : preview.findChildren<QToolButton*>())
        if (b->defaultAction() && b->defaultAction()->text() == text) return b;
    return nullptr;
}

}  // namespace

// Tab goes round every button of the tool bar that can be pressed, the print button's tip names
// Ctrl+P, Ctrl+P opens the print dialog, and Esc closes the preview.
TEST(ReportPreview, TheKeyboardReachesEveryToolButtonCtrlPPrintsAndEscCloses) {
    ui::ScriptedHandler script;
    QStringList notReached;
    QString printTip;
    bool openAfterThePrintDialog = false, closedByEsc = false;
    script.onNextForm([&](QDialog& preview) {
        fixtures::showActive(preview);
        QSet<QWidget*> focused;
        for (int press = 0; press < 80; ++press) {
            fixtures::pressKey(preview, Qt::Key_Tab);
            focused << QApplication::focusWidget();
        }
        for (QToolButton* b : preview.findChild<QToolBar*>()->findChildren<QToolButton*>())
            if (b->isVisible() && b->isEnabled() && b->defaultAction() && !focused.contains(b)) notReached << b->toolTip();
        if (QToolButton* print = toolButton(preview, "Print")) printTip = print->toolTip();
        script.onNextForm([](QDialog& printDialog) { EXPECT_TRUE(printDialog.inherits("QPrintDialog")); });
        fixtures::pressKey(preview, Qt::Key_P, Qt::ControlModifier);
        openAfterThePrintDialog = preview.isVisible();
        fixtures::pressKey(preview, Qt::Key_Escape);
        closedByEsc = !preview.isVisible();
    });
    report::show(employeeList(80));
    EXPECT_TRUE(notReached.isEmpty()) << "Tab never reaches: " << notReached.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(printTip.contains(QKeySequence(QKeySequence::Print).toString(QKeySequence::NativeText)))
        << printTip.toStdString();
    EXPECT_EQ(script.formsShown(), (QStringList{QStringLiteral("report::PreviewDialog"), QStringLiteral("QPrintDialog")}));
    EXPECT_TRUE(openAfterThePrintDialog);
    EXPECT_TRUE(closedByEsc);
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QLatin1Char('\n')).toStdString();
}

// Printed to a PDF file through the print dialog, the preview stays open: a second copy is
// printed from it as well, and each file reads back as the pages shown.
TEST(ReportPreview, PrintingToAPdfFileLeavesThePreviewOpenForTheNextCopy) {
    QTemporaryDir dir;
    const QString first = dir.filePath(QStringLiteral("first.pdf")), second = dir.filePath(QStringLiteral("second.pdf"));
    ui::ScriptedHandler script;
    report::Document shown;
    bool openAfterFirst = false, openAfterSecond = false;
    script.onNextForm([&](QDialog& dialog) {
        auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
        shown = preview.document();
        QToolButton* print = toolButton(preview, "Print");
        ASSERT_NE(print, nullptr);
        // A print dialog that does not come through ui::showModal is answered the same way.
        QString path = first;
        QTimer outsideTheScript;
        QObject::connect(&outsideTheScript, &QTimer::timeout, [&] {
            if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget())) printToPdf(*d, path);
        });
        outsideTheScript.start(20);
        script.onNextForm([&](QDialog& d) { printToPdf(d, first); });
        print->click();
        openAfterFirst = preview.isVisible();
        if (!openAfterFirst) return;
        path = second;
        script.onNextForm([&](QDialog& d) { printToPdf(d, second); });
        print->click();
        openAfterSecond = preview.isVisible();
    });
    report::show(employeeList(120));
    EXPECT_TRUE(openAfterFirst) << "the preview closed as it printed";
    EXPECT_TRUE(openAfterSecond);
    EXPECT_TRUE(fixtures::pdfReadsBack(shown, first));
    EXPECT_TRUE(fixtures::pdfReadsBack(shown, second));
}

namespace {

// Rows that look, at every read, at what the user sees while the preview is being made.
struct WatchedRows final : report::RowSource {
    int rows = 0;
    mutable int reads = 0, readsWithoutTheHourglass = 0;
    int size() const override { return rows; }
    QVariant value(int row, int column) const override {
        look();
        return column == 0 ? QVariant(QStringLiteral("社員%1").arg(row + 1)) : QVariant(200000 + row);
    }
    Number number(int row, int column) const override {
        look();
        return RowSource::number(row, column);
    }
    void look() const {
        ++reads;
        const QCursor* pointer = QApplication::overrideCursor();
        if (!pointer || pointer->shape() != Qt::WaitCursor) ++readsWithoutTheHourglass;
        if (onRead) onRead();
    }
    std::function<void()> onRead;
};

report::Report watchedList(const std::shared_ptr<WatchedRows>& rows) {
    report::Report r = employeeList(0);
    r.data = report::Rows({QStringLiteral("氏名"), QStringLiteral("基本給")}, rows);
    return r;
}

}  // namespace

// From the moment the preview is asked for until its pages are painted, the pointer is the
// hourglass over the whole program (the form that asked has given its own back by then): while
// the pages are laid out and drawn, and while the preview shows before its first paint. It is
// the arrow again once the pages are painted, the preview still up.
TEST(ReportPreview, TheHourglassShowsUntilThePreviewsPagesArePainted) {
    // Whether the hourglass was up at the first paint of a preview's pages.
    struct FirstPaint : QObject {
        std::optional<bool> underTheHourglass;
        bool eventFilter(QObject* watched, QEvent* e) override {
            if (!underTheHourglass && e->type() == QEvent::Paint && watched->isWidgetType() &&
                qobject_cast<QGraphicsView*>(static_cast<QWidget*>(watched)->parentWidget()) &&
                qobject_cast<report::PreviewDialog*>(static_cast<QWidget*>(watched)->window()))
                underTheHourglass = QApplication::overrideCursor() != nullptr;
            return false;
        }
    } firstPaint;
    qApp->installEventFilter(&firstPaint);
    ui::ScriptedHandler script;
    auto rows = std::make_shared<WatchedRows>();
    rows->rows = 200;
    bool arrowWhileUp = false;
    script.onNextForm([&](QDialog& preview) {
        arrowWhileUp = QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 5000) && preview.isVisible();
    });
    report::show(watchedList(rows));
    qApp->removeEventFilter(&firstPaint);
    EXPECT_GT(rows->reads, 200);
    EXPECT_EQ(rows->readsWithoutTheHourglass, 0) << "of " << rows->reads << " reads";
    ASSERT_TRUE(firstPaint.underTheHourglass.has_value()) << "the pages were never painted";
    EXPECT_TRUE(*firstPaint.underTheHourglass) << "the pages were painted with the arrow";
    EXPECT_TRUE(arrowWhileUp) << "the hourglass stayed on the painted preview";
    EXPECT_EQ(script.pointerTrace(), (QStringList{"hourglass", "form report::PreviewDialog", "arrow"}));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A preview that takes long to make (here at once: the wait's times made 0) tells how far it has
// come in a window of its own, and the windows keep drawing meanwhile; the window is gone when
// the preview is up.
TEST(ReportPreview, ALongPreviewTellsHowFarItHasComeAndTheWindowsKeepDrawing) {
    const ImmediateWait timings;
    struct CountsPaints : QWidget {
        int paints = 0;
        void paintEvent(QPaintEvent*) override { ++paints; }
    } below;
    below.resize(200, 100);
    fixtures::showActive(below);
    const int paintsBefore = below.paints;

    ui::ScriptedHandler script;
    auto rows = std::make_shared<WatchedRows>();
    rows->rows = 300;
    QStringList progressTexts;
    rows->onRead = [&] {
        below.update();
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->isVisible())
                if (progressTexts.isEmpty() || progressTexts.back() != progress->labelText()) progressTexts << progress->labelText();
    };
    bool progressWhenShown = true;
    script.onNextForm([&](QDialog&) {
        progressWhenShown = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QProgressDialog*>(w) && w->isVisible()) progressWhenShown = true;
    });
    report::show(watchedList(rows));
    ASSERT_FALSE(progressTexts.isEmpty());
    EXPECT_TRUE(progressTexts.filter(QStringLiteral("ページ")).size() > 1) << progressTexts.join(QLatin1Char('|')).toStdString();
    EXPECT_GT(below.paints, paintsBefore);
    EXPECT_FALSE(progressWhenShown);
}

namespace {

// The wait's window while it is in sight.
QProgressDialog* waitWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* progress = qobject_cast<QProgressDialog*>(w); progress && progress->isVisible()) return progress;
    return nullptr;
}

// How the user stops a long wait: the 中止 of its window clicked, or Esc on the form below.
enum class Stop { Button, Esc };

// Stops the wait through the event loop, as the user's input arrives, once its window shows a
// text that starts with `stage` (the pages laid out or drawn) at page `atPage` or later:
// the events are posted, so the work takes them where it lets the window system catch up.
// Records the furthest page the window showed.
struct StopWhile {
    Stop how;
    QString stage;
    int atPage;
    QWidget* below = nullptr;  // the form the Esc is pressed on
    bool pressed = false;
    int pageWhenPressed = 0, furthestPage = 0;
    QString buttonText;
    QTimer watch;

    StopWhile(Stop how, QString stage, int atPage, QWidget* below) : how(how), stage(std::move(stage)), atPage(atPage), below(below) {
        QObject::connect(&watch, &QTimer::timeout, [this] { look(); });
        watch.start(0);
    }
    void look() {
        QProgressDialog* window = waitWindow();
        if (!window || !window->labelText().startsWith(stage)) return;
        // "ページを作成しています（12 ページ）", "ページを描いています（12 / 40 ページ）"
        static const QRegularExpression pageOf(QStringLiteral("（(\\d+)"));
        const int page = pageOf.match(window->labelText()).captured(1).toInt();
        furthestPage = std::max(furthestPage, page);
        if (pressed || page < atPage) return;
        pressed = true;
        pageWhenPressed = page;
        if (how == Stop::Esc) {
            QCoreApplication::postEvent(below, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            QCoreApplication::postEvent(below, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier));
            return;
        }
        auto* button = window->findChild<QPushButton*>();
        if (!button) return;
        buttonText = button->text();
        const QPointF at = QRectF(button->rect()).center();
        const QPointF global = button->mapToGlobal(at);
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        QCoreApplication::postEvent(button, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    }
};

}  // namespace

// The user stops a long preview with the wait window's 中止 or with Esc, while its pages are laid
// out or drawn: the work stops within a page, no preview shows, nothing is told, and the wait's
// window and the hourglass are gone.
TEST(ReportPreview, ALongPreviewStopsAtTheWaitsButtonOrEscWithinAPage) {
    const ImmediateWait immediately;
    QWidget below;
    below.resize(200, 100);
    fixtures::showActive(below);
    const struct {
        const char* what;
        Stop how;
        const char* stage;
    } cases[] = {
        {"中止 while the pages are drawn", Stop::Button, "ページを描いています"},
        {"Esc while the pages are drawn", Stop::Esc, "ページを描いています"},
        {"中止 while the pages are laid out", Stop::Button, "ページを作成しています"},
        {"Esc while the pages are laid out", Stop::Esc, "ページを作成しています"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedHandler script;
        StopWhile stop(c.how, QString::fromUtf8(c.stage), 5, &below);
        report::show(employeeList(1500));
        ASSERT_TRUE(stop.pressed) << "the wait never reached page 5 of that stage";
        if (c.how == Stop::Button) EXPECT_EQ(stop.buttonText, QStringLiteral("中止"));
        EXPECT_TRUE(script.formsShown().isEmpty()) << "shown: " << script.formsShown().join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_LE(stop.furthestPage, stop.pageWhenPressed + 1) << "the work went on after the stop";
        EXPECT_EQ(waitWindow(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    }
}

// A print to a PDF file stopped while its pages are drawn leaves no file, tells nothing and
// leaves the preview open as it was; the next print writes the whole file.
TEST(ReportPreview, APrintToAPdfFileStoppedLeavesNoFileAndThePreviewOpen) {
    const ImmediateWait immediately;
    QTemporaryDir dir;
    for (const Stop how : {Stop::Button, Stop::Esc}) {
        SCOPED_TRACE(how == Stop::Button ? "中止" : "Esc");
        const QString pdf = dir.filePath(how == Stop::Button ? QStringLiteral("中止.pdf") : QStringLiteral("Esc.pdf"));
        const QString whole = dir.filePath(how == Stop::Button ? QStringLiteral("中止2.pdf") : QStringLiteral("Esc2.pdf"));
        ui::ScriptedHandler script;
        std::unique_ptr<StopWhile> stop;
        bool fileAfterStop = true, openAfterStop = false, pressed = false;
        size_t pagesShown = 0, pagesAfterStop = 0;
        report::Document shown;
        script.onNextForm([&](QDialog& dialog) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
            shown = preview.document();
            pagesShown = preview.findChild<QPrintPreviewWidget*>()->pageCount();
            script.onNextForm([&](QDialog& printDialog) { printToPdf(printDialog, pdf); });
            stop = std::make_unique<StopWhile>(how, QStringLiteral("ページを描いています"), 5, &preview);
            toolButton(preview, "Print")->click();
            pressed = stop->pressed;
            stop.reset();
            fileAfterStop = QFileInfo::exists(pdf);
            openAfterStop = preview.isVisible();
            pagesAfterStop = preview.findChild<QPrintPreviewWidget*>()->pageCount();
            // Printed again to its end.
            script.onNextForm([&](QDialog& printDialog) { printToPdf(printDialog, whole); });
            toolButton(preview, "Print")->click();
        });
        report::show(employeeList(1500));
        ASSERT_TRUE(pressed);
        EXPECT_FALSE(fileAfterStop) << "a PDF file stopped part way was left";
        EXPECT_TRUE(openAfterStop);
        EXPECT_EQ(pagesAfterStop, pagesShown);
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(fixtures::pdfReadsBack(shown, whole));
    }
}

// A print on the paper turned in the print dialog (landscape, where more pages come out), stopped
// while its pages are laid out or drawn on that paper, leaves the preview as it was: the pages on
// the paper shown, not drawn again.
TEST(ReportPreview, APrintOnAnotherPaperStoppedLeavesThePreviewOnItsPaperWithoutDrawingIt) {
    const ImmediateWait immediately;
    QTemporaryDir dir;
    const struct {
        const char* what;
        const char* stage;
    } cases[] = {
        {"stopped while laid out on the paper turned", "ページを作成しています"},
        {"stopped while drawn on the paper turned", "ページを描いています"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedHandler script;
        std::unique_ptr<StopWhile> stop;
        bool pressed = false;
        int pagesShown = 0, pagesAfter = 0, drawn = 0;
        report::Document after;
        script.onNextForm([&](QDialog& dialog) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
            auto* pages = preview.findChild<QPrintPreviewWidget*>();
            pagesShown = pages->pageCount();
            QObject drawings;
            QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &drawings, [&] { ++drawn; });
            script.onNextForm([&](QDialog& printDialog) {
                static_cast<QPrintDialog&>(printDialog).printer()->setPageOrientation(QPageLayout::Landscape);
                printToPdf(printDialog, dir.filePath(QStringLiteral("turned.pdf")));
            });
            stop = std::make_unique<StopWhile>(Stop::Button, QString::fromUtf8(c.stage), 5, &preview);
            toolButton(preview, "Print")->click();
            pressed = stop->pressed;
            stop.reset();
            pagesAfter = pages->pageCount();
            after = preview.document();
        });
        report::show(employeeList(600));
        ASSERT_TRUE(pressed) << "the print never reached page 5 of that stage";
        EXPECT_EQ(pagesAfter, pagesShown) << "the preview shows another paper's pages";
        EXPECT_EQ(int(after.pages.size()), pagesShown);
        EXPECT_EQ(after.pageLayout.orientation(), QPageLayout::Portrait);
        EXPECT_EQ(drawn, 0) << "the preview's pages were drawn again";
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
    }
}

namespace {

// The document of the pages a print should have written, by their numbers in the preview.
report::Document pagesNumbered(const report::Document& shown, const QList<int>& numbers) {
    report::Document printed{shown.title, shown.pageLayout, shown.body, {}};
    for (int n : numbers) printed.pages.push_back(shown.pages[size_t(n - 1)]);
    return printed;
}

// A control of Qt's print dialog by its name; fails the test when the dialog has none.
template <class Control>
Control* printDialogControl(QDialog& printDialog, const char* name) {
    auto* control = printDialog.findChild<Control*>(QString::fromLatin1(name));
    EXPECT_NE(control, nullptr) << "the print dialog has no " << name;
    return control;
}

}  // namespace

// What the user chooses in the print dialog is what the PDF file gets: a range of pages, the
// page the preview shows, copies collated or page by page, the last page first. Choices the
// preview cannot honour (a selection) are not offered, and the range goes no further than the
// preview's pages.
TEST(ReportPreview, ThePagesAndCopiesChosenInThePrintDialogAreWhatIsPrinted) {
    struct Case {
        const char* what;
        int from = 0, to = 0;  // a range; 0: all pages
        bool currentPage = false;
        int copies = 1;
        bool collate = true, lastFirst = false;
        QList<int> printed;
    };
    const Case cases[] = {
        {"page 2 to 2", 2, 2, false, 1, true, false, {2}},
        {"pages 1 to 3", 1, 3, false, 1, true, false, {1, 2, 3}},
        {"the page shown (3)", 0, 0, true, 1, true, false, {3}},
        {"pages 2 to 3, two copies collated", 2, 3, false, 2, true, false, {2, 3, 2, 3}},
        {"pages 2 to 3, two copies page by page", 2, 3, false, 2, false, false, {2, 2, 3, 3}},
        {"all pages, the last first", 0, 0, false, 1, true, true, {4, 3, 2, 1}},
    };
    QTemporaryDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('_')) + ".pdf");
        ui::ScriptedHandler script;
        report::Document shown;
        bool selectionOffered = true;
        int rangeEnd = 0;
        script.onNextForm([&](QDialog& dialog) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
            shown = preview.document();
            ASSERT_EQ(shown.pages.size(), 4u);
            preview.findChild<QPrintPreviewWidget*>()->setCurrentPage(3);
            script.onNextForm([&](QDialog& printDialog) {
                auto* all = printDialogControl<QRadioButton>(printDialog, "printAll");
                auto* range = printDialogControl<QRadioButton>(printDialog, "printRange");
                auto* current = printDialogControl<QRadioButton>(printDialog, "printCurrentPage");
                auto* selection = printDialogControl<QRadioButton>(printDialog, "printSelection");
                auto* from = printDialogControl<QSpinBox>(printDialog, "from");
                auto* to = printDialogControl<QSpinBox>(printDialog, "to");
                auto* copies = printDialogControl<QSpinBox>(printDialog, "copies");
                auto* collate = printDialogControl<QCheckBox>(printDialog, "collate");
                auto* reverse = printDialogControl<QCheckBox>(printDialog, "reverse");
                ASSERT_TRUE(all && range && current && selection && from && to && copies && collate && reverse);
                // Shown when the user opens the dialog's options (the dialog opens with them folded).
                const auto offered = [](const QWidget* w) { return !w->isHidden() && w->isEnabled(); };
                // Chosen as the user chooses: the file first, then the pages and copies.
                auto* printers = printDialog.findChild<QComboBox*>(QStringLiteral("printers"));
                printers->setCurrentIndex(printers->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")));
                printDialog.findChild<QLineEdit*>(QStringLiteral("filename"))->setText(path);
                selectionOffered = offered(selection);
                rangeEnd = to->maximum();
                if (c.from > 0) {
                    range->click();
                    to->setValue(c.to);
                    from->setValue(c.from);
                } else if (c.currentPage) {
                    EXPECT_TRUE(offered(current)) << "the page shown is not offered";
                    current->click();
                } else {
                    all->click();
                }
                copies->setValue(c.copies);
                if (collate->isChecked() != c.collate) collate->click();
                if (reverse->isChecked() != c.lastFirst) reverse->click();
                printDialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
            });
            toolButton(preview, "Print")->click();
        });
        report::show(employeeList(180));
        EXPECT_FALSE(selectionOffered) << "a selection is offered";
        EXPECT_EQ(rangeEnd, 4) << "the range reaches past the pages";
        EXPECT_TRUE(fixtures::pdfReadsBack(pagesNumbered(shown, c.printed), path));
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(QLatin1Char('\n')).toStdString();
    }
}

namespace {

// A printer as the print dialog leaves it, saying what it is asked (whether it makes the copies
// itself) and holding what it is told.
class StandInPrintEngine : public QPrintEngine {
public:
    explicit StandInPrintEngine(bool makesCopies) { held_[PPK_SupportsMultipleCopies] = makesCopies; }
    void setProperty(PrintEnginePropertyKey key, const QVariant& value) override { held_[key] = value; }
    QVariant property(PrintEnginePropertyKey key) const override { return held_.value(key); }
    bool newPage() override { return true; }
    bool abort() override { return false; }
    int metric(QPaintDevice::PaintDeviceMetric) const override { return 0; }
    QPrinter::PrinterState printerState() const override { return QPrinter::Idle; }

private:
    QHash<int, QVariant> held_;
};

class StandInPrinter : public QPrinter {
public:
    explicit StandInPrinter(bool makesCopies) : engine_(makesCopies) { setEngines(&engine_, nullptr); }

private:
    StandInPrintEngine engine_;
};

}  // namespace

// The copies the program draws follow from what the printer says: every copy chosen, collated or
// page by page, for a printer that makes one copy of what it gets (a PDF file); each page once
// for a printer that makes the copies itself, which makes as many as chosen (drawn twice as
// well, 2 copies chosen would come out as 4).
TEST(ReportPreview, TheProgramDrawsTheCopiesThePrinterDoesNotMake) {
    report::Document document;
    for (int n = 1; n <= 3; ++n) {
        report::Page page;
        page.number = n;
        document.pages.push_back(page);
    }
    const struct {
        const char* printer;
        bool makesCopies;
        int copies;
        bool collate;
        QList<int> drawn;  // the numbers of the pages drawn, in order
    } cases[] = {
        {"one copy, printer makes one", false, 1, true, {1, 2, 3}},
        {"2 collated, printer makes one", false, 2, true, {1, 2, 3, 1, 2, 3}},
        {"2 page by page, printer makes one", false, 2, false, {1, 1, 2, 2, 3, 3}},
        {"one copy, printer makes copies", true, 1, true, {1, 2, 3}},
        {"2 collated, printer makes copies", true, 2, true, {1, 2, 3}},
        {"3 page by page, printer makes copies", true, 3, false, {1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.printer);
        StandInPrinter printer(c.makesCopies);
        ASSERT_EQ(printer.supportsMultipleCopies(), c.makesCopies);
        printer.setCopyCount(c.copies);
        printer.setCollateCopies(c.collate);
        const report::Document printed = report::detail::pagesToPrint(document, report::detail::printChoice(printer, 1));
        QList<int> drawn;
        for (const report::Page& page : printed.pages) drawn << page.number;
        EXPECT_EQ(drawn, c.drawn);
        EXPECT_EQ(printer.copyCount(), c.copies) << "the copies the printer is to make";
    }
    // Qt's own PDF printer makes one copy of what it gets.
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setCopyCount(2);
    EXPECT_EQ(report::detail::printChoice(pdf, 1).copies, 2);
}

// A print dialog the user cancels prints nothing: not over the file the last print wrote, nor
// anywhere else.
TEST(ReportPreview, ACancelledPrintDialogPrintsNothing) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("社員一覧.pdf"));
    ui::ScriptedHandler script;
    bool firstPrinted = false;
    script.onNextForm([&](QDialog& preview) {
        script.onNextForm([&](QDialog& printDialog) { printToPdf(printDialog, pdf); });
        toolButton(preview, "Print")->click();
        firstPrinted = QFileInfo::exists(pdf);
        QFile::remove(pdf);
        script.onNextForm([&](QDialog& printDialog) {
            printDialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
        });
        toolButton(preview, "Print")->click();
    });
    report::show(employeeList(80));
    ASSERT_TRUE(firstPrinted);
    EXPECT_TRUE(QDir(dir.path()).isEmpty()) << QDir(dir.path()).entryList(QDir::Files).join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(script.formsShown().size(), 3);
    EXPECT_TRUE(script.messages().empty()) << script.texts().join(QLatin1Char('\n')).toStdString();
}

// Printed on the paper turned (landscape chosen in the print dialog, where more pages come out),
// the preview then shows the pages on that paper: all of them, whatever range the print took.
TEST(ReportPreview, PrintedInTheOtherOrientationThePreviewShowsEveryPageOnThatPaper) {
    const struct {
        const char* what;
        int from, to;  // a range; 0: all pages
    } cases[] = {{"all pages", 0, 0}, {"page 2 to 2", 2, 2}};
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString pdf = dir.filePath(QString::fromLatin1(c.what).replace(QLatin1Char(' '), QLatin1Char('_')) + ".pdf");
        ui::ScriptedHandler script;
        int shownBefore = 0, shownAfter = 0;
        report::Document printed;
        script.onNextForm([&](QDialog& dialog) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
            auto* pages = preview.findChild<QPrintPreviewWidget*>();
            shownBefore = pages->pageCount();
            script.onNextForm([&](QDialog& printDialog) {
                static_cast<QPrintDialog&>(printDialog).printer()->setPageOrientation(QPageLayout::Landscape);
                if (c.from > 0) {
                    printDialogControl<QRadioButton>(printDialog, "printRange")->click();
                    printDialogControl<QSpinBox>(printDialog, "to")->setValue(c.to);
                    printDialogControl<QSpinBox>(printDialog, "from")->setValue(c.from);
                }
                printToPdf(printDialog, pdf);
            });
            toolButton(preview, "Print")->click();
            printed = preview.document();
            shownAfter = pages->pageCount();
        });
        report::show(employeeList(200));
        ASSERT_EQ(printed.pageLayout.orientation(), QPageLayout::Landscape);
        ASSERT_GT(int(printed.pages.size()), shownBefore);
        QList<int> range;
        for (int n = c.from > 0 ? c.from : 1; n <= (c.from > 0 ? c.to : int(printed.pages.size())); ++n) range << n;
        EXPECT_TRUE(fixtures::pdfReadsBack(pagesNumbered(printed, range), pdf));
        EXPECT_EQ(shownAfter, int(printed.pages.size())) << "pages before the print: " << shownBefore;
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(QLatin1Char('\n')).toStdString();
    }
}

// A print tells in its wait how far it has come in the pages it draws: pages 2 to 3 of 4 are
// 1 and 2 of 2, not of the document's 4.
TEST(ReportPreview, APrintCountsThePagesItDraws) {
    const ImmediateWait timings;
    const struct {
        const char* what;
        int from, to, copies;
        QStringList told;
    } cases[] = {
        {"pages 2 to 3", 2, 3, 1,
         {QStringLiteral("ページを描いています（1 / 2 ページ）[1/2]"), QStringLiteral("ページを描いています（2 / 2 ページ）[2/2]")}},
        {"two copies of page 4", 4, 4, 2,
         {QStringLiteral("ページを描いています（1 / 2 ページ）[1/2]"), QStringLiteral("ページを描いています（2 / 2 ページ）[2/2]")}},
    };
    QTemporaryDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedHandler script;
        QStringList told;  // what the wait's window said while the print drew, with its bar
        QTimer watch;
        watch.setInterval(0);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* window = qobject_cast<QProgressDialog*>(w);
                if (!window || !window->isVisible()) continue;
                const QString now = QStringLiteral("%1[%2/%3]").arg(window->labelText()).arg(window->value()).arg(window->maximum());
                if (told.isEmpty() || told.back() != now) told << now;
            }
        });
        report::Document shown;
        script.onNextForm([&](QDialog& dialog) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
            shown = preview.document();
            ASSERT_EQ(shown.pages.size(), 4u);
            script.onNextForm([&](QDialog& printDialog) {
                printDialogControl<QRadioButton>(printDialog, "printRange")->click();
                printDialogControl<QSpinBox>(printDialog, "to")->setValue(c.to);
                printDialogControl<QSpinBox>(printDialog, "from")->setValue(c.from);
                printDialogControl<QSpinBox>(printDialog, "copies")->setValue(c.copies);
                watch.start();
                printToPdf(printDialog, dir.filePath(QStringLiteral("%1.pdf").arg(c.from)));
            });
            toolButton(preview, "Print")->click();
            watch.stop();
        });
        report::show(employeeList(180));
        EXPECT_EQ(told, c.told);
        EXPECT_TRUE(script.messages().empty()) << script.texts().join(QLatin1Char('\n')).toStdString();
    }
}

namespace {

// The scripted handler, with each message answered on a message box as the user answers it: a
// click on its OK, and Enter. Notes the answers the box did not take.
struct AnsweredOnABox : ui::ScriptedHandler {
    QStringList notTaken;
    ui::Answer showMessage(const ui::Message& m) override {
        for (const bool byKey : {false, true}) {
            QMessageBox box(QMessageBox::Critical, m.title, m.text, QMessageBox::Ok);
            box.setDefaultButton(QMessageBox::Ok);
            box.setWindowModality(Qt::ApplicationModal);  // as it shows over the preview
            fixtures::showActive(box);
            if (byKey)
                QTest::keyClick(&box, Qt::Key_Return);
            else
                QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton);
            if (box.isVisible()) notTaken << (byKey ? QStringLiteral("Enter") : QStringLiteral("a click on OK"));
        }
        return ui::ScriptedHandler::showMessage(m);
    }
};

}  // namespace

// A print that cannot start (the file chosen became a folder meanwhile) is told with the ordinary
// pointer, not under the hourglass of the print, on a message that takes the user's click and key
// (the print's wait holds them no longer); the preview stays up.
TEST(ReportPreview, AFailedPrintIsToldWithTheOrdinaryPointer) {
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("社員一覧.pdf"));
    AnsweredOnABox script;
    bool openAfter = false;
    script.onNextForm([&](QDialog& preview) {
        script.onNextForm([&](QDialog& printDialog) {
            printToPdf(printDialog, pdf);
            QDir().mkpath(pdf);
        });
        toolButton(preview, "Print")->click();
        openAfter = preview.isVisible();
    });
    report::show(employeeList(80));
    EXPECT_EQ(script.texts(), QStringList{QStringLiteral("印刷を開始できませんでした。")});
    EXPECT_TRUE(script.shownUnderTheHourglass().isEmpty()) << script.shownUnderTheHourglass().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(script.notTaken.isEmpty()) << "the message did not take " << script.notTaken.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

namespace {

// The preview's tool bar as it tells the page in view: the page box and the four arrows.
struct PageToolBar {
    QPrintPreviewWidget* pages = nullptr;
    QLineEdit* box = nullptr;
    QAction *first = nullptr, *previous = nullptr, *next = nullptr, *last = nullptr;

    explicit PageToolBar(QDialog& preview) : pages(preview.findChild<QPrintPreviewWidget*>()) {
        const QToolBar* bar = preview.findChild<QToolBar*>();
        if (!bar) return;
        // The page box: the tool bar's line edit that is not the zoom's.
        for (QLineEdit* edit : bar->findChildren<QLineEdit*>())
            if (!qobject_cast<QComboBox*>(edit->parentWidget())) box = edit;
        const auto arrow = [bar](const char* caption) -> QAction* {
            const QString text = QCoreApplication::translate("QPrintPreviewDialog", caption);
            for (QAction* a : bar->actions())
                if (a->text() == text) return a;
            return nullptr;
        };
        first = arrow("First page");
        previous = arrow("Previous page");
        next = arrow("Next page");
        last = arrow("Last page");
    }
    bool complete() const { return pages && box && first && previous && next && last; }

    // What the tool bar shows wrongly after `step`: the box reads the page in view, and the arrows
    // are enabled as on that page (back to the first and the previous page past the first, on to
    // the next and the last page before the last).
    QStringList faultsAfter(const QString& step) const {
        QStringList faults;
        const int shown = pages->currentPage(), count = pages->pageCount();
        if (box->text() != QString::number(shown))
            faults << QStringLiteral("%1: page %2 in view, the box reads %3").arg(step).arg(shown).arg(box->text());
        const bool backOn = shown > 1, onwardOn = shown < count;
        if (first->isEnabled() != backOn || previous->isEnabled() != backOn || next->isEnabled() != onwardOn ||
            last->isEnabled() != onwardOn)
            faults << QStringLiteral("%1: on page %2 of %3 the arrows first, previous, next, last are %4 %5 %6 %7")
                          .arg(step).arg(shown).arg(count).arg(first->isEnabled()).arg(previous->isEnabled())
                          .arg(next->isEnabled()).arg(last->isEnabled());
        return faults;
    }
};

}  // namespace

// As the preview opens, the paging keys work at once, where the focus is: PageDown goes down
// the pages, End and Ctrl+End to the last page, Home and Ctrl+Home back to the first. After each
// key the tool bar's page box shows the page in view, and its arrows are enabled as on that page
// (back to the first and the previous page past the first, on to the next and the last page
// before the last).
TEST(ReportPreview, ThePagingKeysWorkAsThePreviewOpensAndTheToolBarFollowsThem) {
    ui::ScriptedHandler script;
    QString focusAtStart;
    QStringList faults;
    script.onNextForm([&](QDialog& preview) {
        QWidget* focus = QApplication::focusWidget();
        focusAtStart = focus ? QString::fromLatin1(focus->metaObject()->className()) + " " + focus->objectName()
                             : QStringLiteral("none");
        const PageToolBar toolBar(preview);
        ASSERT_TRUE(toolBar.complete());
        QPrintPreviewWidget* const pages = toolBar.pages;
        const int last = pages->pageCount();
        auto* view = pages->findChild<QAbstractScrollArea*>();
        const auto toolBarAfter = [&](const QString& key) { faults << toolBar.faultsAfter(key); };
        const int top = view->verticalScrollBar()->value();
        fixtures::pressKey(preview, Qt::Key_PageDown);
        if (view->verticalScrollBar()->value() <= top) faults << QStringLiteral("PageDown did not go down");
        toolBarAfter(QStringLiteral("PageDown"));
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            int page;
        } steps[] = {{Qt::Key_End, Qt::NoModifier, last},
                     {Qt::Key_Home, Qt::NoModifier, 1},
                     {Qt::Key_End, Qt::ControlModifier, last},
                     {Qt::Key_Home, Qt::ControlModifier, 1},
                     {Qt::Key_End, Qt::NoModifier, last}};
        for (const auto& step : steps) {
            const QString key = QKeySequence(step.key | step.modifiers).toString();
            fixtures::pressKey(preview, step.key, step.modifiers);
            if (pages->currentPage() != step.page)
                faults << QStringLiteral("%1 shows page %2 of %3").arg(key).arg(pages->currentPage()).arg(last);
            toolBarAfter(key);
        }
        // And from the last page the view's own PageUp still moves the box with it.
        fixtures::pressKey(preview, Qt::Key_PageUp);
        toolBarAfter(QStringLiteral("PageUp"));
    });
    report::show(employeeList(300));
    EXPECT_TRUE(focusAtStart.startsWith(QStringLiteral("GraphicsView"))) << "the focus starts on " << focusAtStart.toStdString();
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// However the user goes to another page (the paging keys on the pages, a number typed in the page
// box and Enter, the wheel, the scroll bar dragged, the tool bar's arrows), the page box shows the
// page in view and the arrows are enabled as on that page; and not one page is laid out or drawn
// again for it. So too with two pages side by side, where going to the page beside the one in view
// does not move the view.
TEST(ReportPreview, EveryWayToAnotherPageSetsThePageBoxAndArrowsWithoutDrawingThePagesAgain) {
    ui::ScriptedHandler script;
    QStringList faults;
    int pageCount = 0;
    script.onNextForm([&](QDialog& dialog) {
        auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
        fixtures::showActive(preview);
        const PageToolBar toolBar(preview);
        ASSERT_TRUE(toolBar.complete());
        QPrintPreviewWidget* const pages = toolBar.pages;
        auto* view = pages->findChild<QGraphicsView*>();
        ASSERT_NE(view, nullptr);
        pageCount = pages->pageCount();
        const int last = pageCount, middle = pageCount / 2;
        ASSERT_GT(middle, 2);
        ASSERT_EQ(last % 2, 1) << "the last page is to stand beside another when two pages are shown side by side";
        int drawn = 0;
        QObject drawings;
        QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &drawings, [&] { ++drawn; });

        const auto type = [&](int page) {
            return [&, page] {
                toolBar.box->setFocus();
                toolBar.box->selectAll();
                QTest::keyClicks(toolBar.box, QString::number(page));
                QTest::keyClick(toolBar.box, Qt::Key_Return);
            };
        };
        // A key pressed on the pages, clicked into first when the focus is elsewhere.
        const auto press = [&](Qt::Key key) {
            return [&, key] {
                view->setFocus();
                fixtures::pressKey(preview, key);
            };
        };
        const auto wheelDown = [&] {
            const QPointF at = QRectF(view->viewport()->rect()).center();
            QWheelEvent wheel(at, view->viewport()->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton,
                              Qt::NoModifier, Qt::NoScrollPhase, false);
            QApplication::sendEvent(view->viewport(), &wheel);
        };
        // The scroll bar's slider dragged to the middle of its groove.
        const auto dragToTheMiddle = [&] {
            QScrollBar* bar = view->verticalScrollBar();
            bar->setSliderDown(true);
            bar->setSliderPosition((bar->minimum() + bar->maximum()) / 2);
            bar->setSliderDown(false);
        };
        const auto click = [&](QAction* action) {
            return [&, action] { static_cast<QToolButton*>(preview.findChild<QToolBar*>()->widgetForAction(action))->click(); };
        };
        auto* facingPages = preview.findChild<QAction*>(QStringLiteral("facingModeAction"));
        ASSERT_NE(facingPages, nullptr);
        const int anotherPage = 0, anyPage = -1;
        const struct {
            QString what;
            std::function<void()> act;
            int page;  // the page in view after it; anotherPage: one other than before
        } steps[] = {
            {QStringLiteral("%1 typed").arg(middle), type(middle), middle},
            {QStringLiteral("%1 typed").arg(last), type(last), last},
            {QStringLiteral("1 typed"), type(1), 1},
            {QStringLiteral("PageDown"), press(Qt::Key_PageDown), 2},
            {QStringLiteral("End"), press(Qt::Key_End), last},
            {QStringLiteral("Home"), press(Qt::Key_Home), 1},
            {QStringLiteral("the wheel turned down"), wheelDown, anotherPage},
            {QStringLiteral("the scroll bar dragged"), dragToTheMiddle, anotherPage},
            {QStringLiteral("1 typed"), type(1), 1},
            {QStringLiteral("the next page arrow"), click(toolBar.next), 2},
            {QStringLiteral("1 typed after the arrow"), type(1), 1},
            {QStringLiteral("the last page arrow"), click(toolBar.last), last},
            {QStringLiteral("the previous page arrow"), click(toolBar.previous), last - 1},
            {QStringLiteral("the first page arrow"), click(toolBar.first), 1},
            {QStringLiteral("two pages side by side"), click(facingPages), anyPage},
            {QStringLiteral("End, two pages side by side"), press(Qt::Key_End), last},
            {QStringLiteral("%1 typed, the page beside it").arg(last - 1), type(last - 1), last - 1},
            {QStringLiteral("End, to the page beside it"), press(Qt::Key_End), last},
            {QStringLiteral("Home, two pages side by side"), press(Qt::Key_Home), 1},
        };
        for (const auto& step : steps) {
            const int before = pages->currentPage(), drawnBefore = drawn;
            step.act();
            const int now = pages->currentPage();
            if (step.page == anotherPage ? now == before : step.page != anyPage && now != step.page)
                faults << QStringLiteral("%1: page %2 in view, was %3").arg(step.what).arg(now).arg(before);
            faults << toolBar.faultsAfter(step.what);
            if (drawn != drawnBefore) faults << step.what + QStringLiteral(": the pages were drawn again");
            if (pages->pageCount() != last) faults << step.what + QStringLiteral(": %1 pages").arg(pages->pageCount());
        }
    });
    report::show(employeeList(400));
    EXPECT_GT(pageCount, 6);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

// The pages drawn anew on another paper (the tool bar's landscape button) while the preview is
// up: the pages the view showed are gone as the drawing starts, and none is painted while the new
// ones are drawn, as the wait lets the windows draw; the view then shows the pages on that paper.
TEST(ReportPreview, ThePagesDrawnAnewOnAnotherPaperAreNotPaintedMeanwhile) {
    const ImmediateWait immediately;
    // Paints of the page view with pages in sight, while the pages are drawn.
    struct Paints : QObject {
        QGraphicsView* view = nullptr;
        bool counting = false;
        int withPages = 0;
        bool eventFilter(QObject*, QEvent* e) override {
            const QProgressDialog* wait = waitWindow();
            const bool drawing = wait && wait->labelText().startsWith(QStringLiteral("ページを描いています"));
            if (counting && drawing && e->type() == QEvent::Paint)
                for (const QGraphicsItem* page : view->scene()->items())
                    if (page->isVisible()) {
                        ++withPages;
                        break;
                    }
            return false;
        }
    } paints;
    ui::ScriptedHandler script;
    int before = 0, after = 0;
    script.onNextForm([&](QDialog& preview) {
        fixtures::showActive(preview);
        QToolButton* landscape = toolButton(preview, "Landscape");
        ASSERT_NE(landscape, nullptr);
        auto* pages = preview.findChild<QPrintPreviewWidget*>();
        paints.view = pages->findChild<QGraphicsView*>();
        QWidget* viewport = paints.view->viewport();
        before = pages->pageCount();
        viewport->installEventFilter(&paints);
        // The view asks to be painted at every turn of the events, as when a window moves over it.
        QTimer exposed;
        QObject::connect(&exposed, &QTimer::timeout, viewport, [viewport] { viewport->update(); });
        exposed.start(0);
        paints.counting = true;
        landscape->click();
        paints.counting = false;
        exposed.stop();
        viewport->removeEventFilter(&paints);
        after = pages->pageCount();
    });
    report::show(employeeList(600));
    EXPECT_EQ(paints.withPages, 0) << "pages were painted while they were drawn anew";
    EXPECT_GT(after, before);
}

namespace {

// A dialog of Qt's that the preview opens modally: once one of `className` is the modal window on
// top, `step` runs on it and the user answers it: OK, or its Cancel button clicked.
template <class Dialog>
struct ModalDialogBy {
    enum Answer { Ok, Cancel };
    std::function<void(Dialog&)> step;
    Answer answer;
    bool shown = false;
    QTimer watch;
    ModalDialogBy(const char* className, std::function<void(Dialog&)> step, Answer answer)
        : step(std::move(step)), answer(answer) {
        QObject::connect(&watch, &QTimer::timeout, [this, className] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->inherits(className) || shown) return;
            shown = true;
            this->step(*dialog);
            if (this->answer == Ok) {
                dialog->accept();
                return;
            }
            auto* buttons = dialog->template findChild<QDialogButtonBox*>();
            QPushButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
            ASSERT_NE(cancel, nullptr) << className << " has no Cancel button";
            cancel->click();
        });
        watch.start(0);
    }
};

// Qt's page setup dialog, whichever way the preview shows it.
struct PageSetupBy : ModalDialogBy<QPageSetupDialog> {
    explicit PageSetupBy(std::function<void(QPageSetupDialog&)> step, Answer answer = Ok)
        : ModalDialogBy("QPageSetupDialog", std::move(step), answer) {}
};

// The paper a page setup shows (the page setup dialog, the printer properties): "A5", "A5 横", or
// "100 x 150 mm" for a size of the user's own, as wide and high as shown.
QString paperIn(const QWidget& pageSetup) {
    const auto* sizes = pageSetup.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    const auto* landscape = pageSetup.findChild<QRadioButton*>(QStringLiteral("landscape"));
    const auto* width = pageSetup.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"));
    const auto* height = pageSetup.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"));
    if (!sizes || !landscape || !width || !height) return QStringLiteral("(a page setup without its paper)");
    const QPageSize named = sizes->currentData().value<QPageSize>();
    if (!named.isValid()) return QStringLiteral("%1 x %2 %3").arg(width->value()).arg(height->value()).arg(width->suffix());
    return named.name() + (landscape->isChecked() ? QStringLiteral(" 横") : QString());
}
// Chooses the paper in a page setup (the page setup dialog, the print dialog's printer properties).
void choosePaper(QWidget& dialog, const QString& size, QPageLayout::Orientation orientation = QPageLayout::Portrait) {
    auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    const int index = sizes ? sizes->findText(size, Qt::MatchStartsWith) : -1;
    ASSERT_GE(index, 0) << "no " << size.toStdString() << " in page setup";
    sizes->setCurrentIndex(index);
    auto* button = dialog.findChild<QRadioButton*>(
        orientation == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
    ASSERT_NE(button, nullptr);
    button->click();
}

}  // namespace

// A drawing of the preview's pages anew on another paper that the user stops, however it came
// (the landscape button, page setup's A3, a print on landscape paper, the preview's own drawing
// after that print) and wherever it was stopped (the pages laid out or drawn): the preview stays
// as it was, with every page on its paper, the page shown, the page box, arrows and orientation
// buttons; the printer keeps that paper, so that the next print dialog offers the pages shown and
// prints them; nothing is drawn again afterwards. A stop once the drawing has started draws the
// pages shown back, which cannot be stopped.
TEST(ReportPreview, ADrawingOnAnotherPaperStoppedLeavesThePreviewAndThePrinterAsTheyWere) {
    const ImmediateWait immediately;
    QTemporaryDir dir;
    enum class Way { Landscape, PageSetup, Print, AfterPrint };
    const QString layingOut = QStringLiteral("ページを作成しています"), drawing = QStringLiteral("ページを描いています");
    const struct {
        const char* what;
        Way way;
        const QString& stage;
    } cases[] = {
        {"the landscape button, stopped while laid out", Way::Landscape, layingOut},
        {"the landscape button, stopped while drawn", Way::Landscape, drawing},
        {"page setup's A3, stopped while laid out", Way::PageSetup, layingOut},
        {"page setup's A3, stopped while drawn", Way::PageSetup, drawing},
        {"a print on landscape paper, stopped while laid out", Way::Print, layingOut},
        {"a print on landscape paper, stopped while printed", Way::Print, drawing},
        {"the preview drawn anew after a print on landscape paper, stopped", Way::AfterPrint, drawing},
    };
    int caseNumber = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ++caseNumber;
        ui::ScriptedHandler script;
        std::unique_ptr<StopWhile> stop;
        bool pressed = false;
        QStringList faults;
        int pagesBefore = 0;
        QRectF paperBefore;
        QPageLayout layoutBefore;
        int drawnAfterTheStop = 0;
        bool putBackWithStopGreyed = false, putBackWithStopOn = false;
        int printDialogsLast = 0;
        QPageLayout printDialogsPaper;
        report::Document shown;
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(caseNumber));
        const QString pdfAfter = dir.filePath(QStringLiteral("%1-after.pdf").arg(caseNumber));
        script.onNextForm([&](QDialog& dialog) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
            fixtures::showActive(preview);
            const PageToolBar bar(preview);
            ASSERT_TRUE(bar.complete());
            QGraphicsScene* scene = bar.pages->findChild<QGraphicsView*>()->scene();
            bar.next->trigger();
            bar.next->trigger();
            QCoreApplication::processEvents();
            pagesBefore = bar.pages->pageCount();
            paperBefore = scene->items().front()->boundingRect();
            layoutBefore = preview.printer()->pageLayout();
            shown = preview.document();

            // The text of the wait window whenever the windows are drawn.
            QTimer watchWait;
            QObject::connect(&watchWait, &QTimer::timeout, [&] {
                const QProgressDialog* wait = waitWindow();
                if (!wait || !wait->labelText().startsWith(QStringLiteral("元のページに戻しています"))) return;
                const auto* button = wait->findChild<QPushButton*>();
                (button && button->isEnabled() ? putBackWithStopOn : putBackWithStopGreyed) = true;
            });
            watchWait.start(0);
            stop = std::make_unique<StopWhile>(Stop::Button, c.stage, 5, &preview);
            switch (c.way) {
            case Way::Landscape: toolButton(preview, "Landscape")->click(); break;
            case Way::PageSetup: {
                PageSetupBy a3([](QPageSetupDialog& d) { choosePaper(d, QStringLiteral("A3")); });
                toolButton(preview, "Page setup")->click();
                if (!a3.shown) faults << QStringLiteral("A3 was not chosen in page setup");
                break;
            }
            case Way::Print:
            case Way::AfterPrint:
                script.onNextForm([&](QDialog& printDialog) {
                    static_cast<QPrintDialog&>(printDialog).printer()->setPageOrientation(QPageLayout::Landscape);
                    if (c.way == Way::AfterPrint) {  // one page printed, too few to stop at
                        printDialogControl<QRadioButton>(printDialog, "printRange")->click();
                        printDialogControl<QSpinBox>(printDialog, "to")->setValue(1);
                        printDialogControl<QSpinBox>(printDialog, "from")->setValue(1);
                    }
                    printToPdf(printDialog, pdf);
                });
                toolButton(preview, "Print")->click();
                break;
            }
            watchWait.stop();
            pressed = stop->pressed;
            stop.reset();
            QCoreApplication::processEvents();

            QObject drawings;
            QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &drawings, [&] { ++drawnAfterTheStop; });
            faults << bar.faultsAfter(QStringLiteral("after the stop"));
            if (bar.pages->pageCount() != pagesBefore || bar.pages->currentPage() != 3)
                faults << QStringLiteral("page %1 of %2 shown, not 3 of %3")
                              .arg(bar.pages->currentPage()).arg(bar.pages->pageCount()).arg(pagesBefore);
            for (const QGraphicsItem* page : scene->items())
                if (!page->isVisible() || page->boundingRect() != paperBefore) {
                    faults << QStringLiteral("a page shown is out of sight or on another paper");
                    break;
                }
            if (!toolButton(preview, "Portrait")->isChecked() || toolButton(preview, "Landscape")->isChecked())
                faults << QStringLiteral("the orientation buttons show landscape");
            if (!preview.printer()->pageLayout().isEquivalentTo(layoutBefore))
                faults << QStringLiteral("the printer has another paper");
            if (preview.document().pages.size() != shown.pages.size())
                faults << QStringLiteral("the preview holds %1 pages").arg(preview.document().pages.size());
            // The next print offers the pages shown, on their paper, and prints them.
            script.onNextForm([&](QDialog& printDialog) {
                auto& print = static_cast<QPrintDialog&>(printDialog);
                printDialogsLast = print.maxPage();
                printDialogsPaper = print.printer()->pageLayout();
                printDialogControl<QRadioButton>(printDialog, "printAll")->click();
                printToPdf(printDialog, pdfAfter);
            });
            toolButton(preview, "Print")->click();
        });
        report::show(employeeList(600));
        ASSERT_TRUE(pressed) << "the wait never reached page 5 of that stage";
        EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(printDialogsLast, pagesBefore);
        EXPECT_TRUE(printDialogsPaper.isEquivalentTo(layoutBefore));
        EXPECT_TRUE(fixtures::pdfReadsBack(shown, pdfAfter));
        EXPECT_EQ(drawnAfterTheStop, 0) << "the preview was drawn again after the stop";
        EXPECT_FALSE(putBackWithStopOn) << "the pages shown were being drawn back with 中止 on";
        EXPECT_EQ(putBackWithStopGreyed, c.stage == drawing && c.way != Way::Print)
            << "the pages shown are drawn back only when their drawing anew had started";
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
    }
}

namespace {

// The paper of the pages the preview shows, as page setup names it (paperIn): "A5", "A5 横",
// "100 x 150 mm".
QString paperOf(const report::Document& shown) {
    if (shown.pageLayout.pageSize().id() == QPageSize::Custom) {
        const QSizeF mm = shown.pageLayout.fullRect(QPageLayout::Millimeter).size();
        return QStringLiteral("%1 x %2 mm").arg(mm.width()).arg(mm.height());
    }
    return shown.pageLayout.pageSize().name() +
           (shown.pageLayout.orientation() == QPageLayout::Landscape ? QStringLiteral(" 横") : QString());
}

}  // namespace

// Whatever the user has done in the preview (page setup, the orientation buttons, a drawing on
// another paper stopped while laid out or drawn, a print on another paper, a print stopped or
// cancelled, page setup cancelled after another paper was chosen in it), every place that shows
// the paper shows the paper of the pages shown: the pages themselves, the orientation buttons, the
// page box, page setup as it opens, and the print dialog (its printer and its last page). Page
// setup's OK with nothing changed, its Cancel, and the orientation already pressed pressed again,
// change nothing and draw nothing: no wait, the same pages.
TEST(ReportPreview, PageSetupTheOrientationButtonsAndThePrintDialogShowThePaperOfThePagesShown) {
    const ImmediateWait immediately;
    QTemporaryDir dir;
    const QString layingOut = QStringLiteral("ページを作成しています"), drawing = QStringLiteral("ページを描いています");
    ui::ScriptedHandler script;
    QStringList faults;
    int steps = 0;
    script.onNextForm([&](QDialog& dialog) {
        auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
        fixtures::showActive(preview);
        const PageToolBar bar(preview);
        ASSERT_TRUE(bar.complete());
        QToolButton* const portrait = toolButton(preview, "Portrait");
        QToolButton* const landscape = toolButton(preview, "Landscape");
        ASSERT_TRUE(portrait && landscape);
        const auto waits = [&] { return script.pointerTrace().count(QStringLiteral("hourglass")); };
        int printed = 0;
        // What the user does, with the wait it starts stopped at page 2 of `stage` when one is given.
        const auto stoppedWhile = [&](const QString& stage, const std::function<void()>& act) {
            std::unique_ptr<StopWhile> stop;
            if (!stage.isEmpty()) stop = std::make_unique<StopWhile>(Stop::Button, stage, 2, &preview);
            act();
            if (stop && !stop->pressed) faults << QStringLiteral("the wait was not stopped");
        };
        // A print through the print dialog on the paper given (none: the one it offers), to a PDF file.
        const auto print = [&](std::optional<QPageLayout> paper, const QString& stage = {}) {
            stoppedWhile(stage, [&] {
                script.onNextForm([&, paper](QDialog& printDialog) {
                    if (paper) static_cast<QPrintDialog&>(printDialog).printer()->setPageLayout(*paper);
                    printToPdf(printDialog, dir.filePath(QStringLiteral("%1.pdf").arg(++printed)));
                });
                toolButton(preview, "Print")->click();
            });
        };
        // Page setup's paper chosen, and page setup answered OK (or Cancel).
        const auto pageSetup = [&](const QString& size, QPageLayout::Orientation orientation, const QString& stage = {},
                                   PageSetupBy::Answer answer = PageSetupBy::Ok) {
            stoppedWhile(stage, [&] {
                PageSetupBy setup([&](QPageSetupDialog& d) { choosePaper(d, size, orientation); }, answer);
                toolButton(preview, "Page setup")->click();
                if (!setup.shown) faults << QStringLiteral("page setup did not open");
            });
        };
        const auto press = [&](QToolButton* button, const QString& stage = {}) {
            stoppedWhile(stage, [&] { button->click(); });
        };
        const QPageLayout a4 = preview.printer()->pageLayout();
        QPageLayout a4Landscape = a4;
        a4Landscape.setOrientation(QPageLayout::Landscape);
        const struct {
            QString what;
            std::function<void()> act;
            QString paper;  // of the pages shown after it
        } ways[] = {
            {QStringLiteral("page setup's A5"), [&] { pageSetup(QStringLiteral("A5"), QPageLayout::Portrait); }, QStringLiteral("A5")},
            {QStringLiteral("the landscape button"), [&] { press(landscape); }, QStringLiteral("A5 横")},
            {QStringLiteral("page setup's B5, stopped while laid out"),
             [&] { pageSetup(QStringLiteral("B5"), QPageLayout::Portrait, layingOut); }, QStringLiteral("A5 横")},
            {QStringLiteral("page setup's B5, stopped while drawn"),
             [&] { pageSetup(QStringLiteral("B5"), QPageLayout::Portrait, drawing); }, QStringLiteral("A5 横")},
            {QStringLiteral("the portrait button, stopped while drawn"), [&] { press(portrait, drawing); }, QStringLiteral("A5 横")},
            {QStringLiteral("a print on A4"), [&] { print(a4); }, QStringLiteral("A4")},
            {QStringLiteral("a print on A4 landscape"), [&] { print(a4Landscape); }, QStringLiteral("A4 横")},
            {QStringLiteral("a print on A4, stopped while laid out"), [&] { print(a4, layingOut); }, QStringLiteral("A4 横")},
            {QStringLiteral("a print on A4, stopped while printed"), [&] { print(a4, drawing); }, QStringLiteral("A4 横")},
            {QStringLiteral("a print on the paper shown"), [&] { print(std::nullopt); }, QStringLiteral("A4 横")},
            {QStringLiteral("a print cancelled"),
             [&] {
                 script.onNextForm([](QDialog& printDialog) { printDialog.reject(); });
                 toolButton(preview, "Print")->click();
             },
             QStringLiteral("A4 横")},
            {QStringLiteral("page setup's A3 chosen, then cancelled"),
             [&] {
                 const int waitsBefore = waits();
                 pageSetup(QStringLiteral("A3"), QPageLayout::Portrait, {}, PageSetupBy::Cancel);
                 if (waits() != waitsBefore) faults << QStringLiteral("page setup cancelled: the pages were laid out or drawn anew");
             },
             QStringLiteral("A4 横")},
        };
        for (const auto& way : ways) {
            ++steps;
            way.act();
            QCoreApplication::processEvents();
            const report::Document& shown = preview.document();
            const QString step = way.what;
            if (paperOf(shown) != way.paper)
                faults << QStringLiteral("%1: the pages shown are on %2, not %3").arg(step, paperOf(shown), way.paper);
            const bool shownLandscape = shown.pageLayout.orientation() == QPageLayout::Landscape;
            if (landscape->isChecked() != shownLandscape || portrait->isChecked() == shownLandscape)
                faults << QStringLiteral("%1: the pages are on %2, the orientation buttons show %3")
                              .arg(step, paperOf(shown), landscape->isChecked() ? QStringLiteral("landscape") : QStringLiteral("portrait"));
            if (bar.pages->pageCount() != int(shown.pages.size()))
                faults << QStringLiteral("%1: %2 pages in view, %3 laid out").arg(step).arg(bar.pages->pageCount()).arg(shown.pages.size());
            faults << bar.faultsAfter(step);
            if (!preview.printer()->pageLayout().isEquivalentTo(shown.pageLayout))
                faults << QStringLiteral("%1: the printer is on another paper than the pages shown").arg(step);

            // Page setup opens on the paper shown; its OK with nothing changed draws nothing.
            const int waitsBefore = waits();
            const report::Document before = shown;
            QString inPageSetup;
            {
                PageSetupBy look([&](QPageSetupDialog& d) { inPageSetup = paperIn(d); });
                toolButton(preview, "Page setup")->click();
            }
            if (inPageSetup != way.paper)
                faults << QStringLiteral("%1: page setup opens on %2, the pages are on %3").arg(step, inPageSetup, way.paper);
            // The orientation shown pressed again draws nothing either.
            (shownLandscape ? landscape : portrait)->click();
            QCoreApplication::processEvents();
            if (waits() != waitsBefore)
                faults << QStringLiteral("%1: page setup's OK unchanged or the orientation pressed again waited").arg(step);
            if (preview.document().pages.size() != before.pages.size() || paperOf(preview.document()) != way.paper)
                faults << QStringLiteral("%1: page setup's OK unchanged or the orientation pressed again changed the pages").arg(step);

            // The print dialog offers the pages shown, on their paper.
            int lastPage = 0;
            QPageLayout offered;
            script.onNextForm([&](QDialog& printDialog) {
                auto& p = static_cast<QPrintDialog&>(printDialog);
                lastPage = p.maxPage();
                offered = p.printer()->pageLayout();
                printDialog.reject();
            });
            toolButton(preview, "Print")->click();
            if (lastPage != int(shown.pages.size()) || !offered.isEquivalentTo(shown.pageLayout))
                faults << QStringLiteral("%1: the print dialog offers %2 pages, %3 shown, on %4").arg(step).arg(lastPage)
                              .arg(shown.pages.size()).arg(offered.isEquivalentTo(shown.pageLayout) ? QStringLiteral("their paper") : QStringLiteral("another paper"));
        }
    });
    report::show(employeeList(600));
    EXPECT_EQ(steps, 12);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
}

// What the user sets in page setup is the paper the pages are laid out on: a paper by its name and
// orientation, a size of the user's own, the margins; in the units page setup shows. OK with
// nothing set keeps the paper to the last fraction of a margin (one that page setup shows rounded)
// and lays nothing out again.
TEST(ReportPreview, ThePaperSetInPageSetupIsThePaperThePagesAreLaidOutOn) {
    const auto spin = [](QPageSetupDialog& d, const char* name, double value) {
        auto* box = d.findChild<QDoubleSpinBox*>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        box->setValue(value);
    };
    const auto own = [](QPageSetupDialog& d) {
        auto* sizes = d.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        ASSERT_NE(sizes, nullptr);
        // The size of the user's own: the one that names no paper.
        for (int i = 0; i < sizes->count(); ++i)
            if (!sizes->itemData(i).value<QPageSize>().isValid()) sizes->setCurrentIndex(i);
    };
    const struct {
        const char* what;
        std::function<void(QPageSetupDialog&)> set;
        QSizeF paperMm;  // as laid out, across and down
        std::optional<QMarginsF> marginsMm;  // none: as they were
        int reportMarginRight = 1440;  // twips
        bool laidOutAnew = true;  // false: the pages shown stay
    } cases[] = {
        {"A3 landscape", [](QPageSetupDialog& d) { choosePaper(d, QStringLiteral("A3"), QPageLayout::Landscape); },
         QSizeF(420, 297), std::nullopt},
        {"a size of the user's own, 200 x 250 mm",
         [&](QPageSetupDialog& d) {
             own(d);
             spin(d, "pageWidth", 200);
             spin(d, "pageHeight", 250);
         },
         QSizeF(200, 250), std::nullopt},
        // As wide and high as page setup shows it on landscape paper, not turned once more.
        {"a size of the user's own on landscape paper, 250 x 200 mm as shown",
         [&](QPageSetupDialog& d) {
             own(d);
             auto* landscape = d.findChild<QRadioButton*>(QStringLiteral("landscape"));
             ASSERT_NE(landscape, nullptr);
             landscape->click();
             spin(d, "pageWidth", 250);
             spin(d, "pageHeight", 200);
         },
         QSizeF(250, 200), std::nullopt},
        {"a left margin of 30 mm, a bottom one of 25", [&](QPageSetupDialog& d) {
             spin(d, "leftMargin", 30);
             spin(d, "bottomMargin", 25);
         },
         QSizeF(210, 297), QMarginsF(30, 0, 0, 25)},
        {"nothing, on a report with a right margin of 770 twips (38.5 pt)", [](QPageSetupDialog&) {}, QSizeF(210, 297),
         std::nullopt, 770, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedHandler script;
        QPageLayout before, after;
        int pagesAfter = 0;
        qsizetype laidOut = 0;
        bool waited = false;
        script.onNextForm([&](QDialog& dialog) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
            fixtures::showActive(preview);
            before = preview.document().pageLayout;
            const qsizetype waits = script.pointerTrace().count(QStringLiteral("hourglass"));
            PageSetupBy setup(c.set);
            toolButton(preview, "Page setup")->click();
            ASSERT_TRUE(setup.shown);
            waited = script.pointerTrace().count(QStringLiteral("hourglass")) != waits;
            after = preview.document().pageLayout;
            laidOut = preview.document().pages.size();
            pagesAfter = preview.findChild<QPrintPreviewWidget*>()->pageCount();
            EXPECT_TRUE(preview.printer()->pageLayout().isEquivalentTo(after));
        });
        report::Report r = employeeList(120);
        r.marginRight = c.reportMarginRight;
        report::show(r);
        const QRectF paper = after.fullRect(QPageLayout::Millimeter);
        EXPECT_NEAR(paper.width(), c.paperMm.width(), 0.5);
        EXPECT_NEAR(paper.height(), c.paperMm.height(), 0.5);
        if (c.marginsMm) {
            const QMarginsF margins = after.margins(QPageLayout::Millimeter);
            EXPECT_NEAR(margins.left(), c.marginsMm->left(), 0.01);
            EXPECT_NEAR(margins.bottom(), c.marginsMm->bottom(), 0.01);
        } else {
            EXPECT_EQ(after.margins(QPageLayout::Point), before.margins(QPageLayout::Point));
        }
        EXPECT_EQ(waited, c.laidOutAnew) << "laid out anew";
        EXPECT_EQ(pagesAfter, int(laidOut));
        EXPECT_TRUE(script.texts().isEmpty());
    }
}

namespace {

// The print dialog's printer properties (its Properties button), opened from the print dialog
// shown.
struct PrinterPropertiesBy : ModalDialogBy<QDialog> {
    PrinterPropertiesBy(QDialog& printDialog, std::function<void(QDialog&)> step, Answer answer)
        : ModalDialogBy("QPrintPropertiesDialog", std::move(step), answer) {
        auto* open = printDialog.findChild<QPushButton*>(QStringLiteral("properties"));
        if (open && open->isEnabled()) open->click();
        else ADD_FAILURE() << "the print dialog has no Properties button to press";
    }
};

// Sets a size of the user's own in a page setup, as wide and high as shown on paper of the
// orientation.
std::function<void(QPageSetupDialog&)> ownSize(double width, double height, QPageLayout::Orientation orientation) {
    return [=](QPageSetupDialog& d) {
        auto* sizes = d.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
        ASSERT_NE(sizes, nullptr);
        for (int i = 0; i < sizes->count(); ++i)
            if (!sizes->itemData(i).value<QPageSize>().isValid()) sizes->setCurrentIndex(i);
        d.findChild<QRadioButton*>(orientation == QPageLayout::Landscape ? QStringLiteral("landscape")
                                                                        : QStringLiteral("portrait"))->click();
        d.findChild<QDoubleSpinBox*>(QStringLiteral("pageWidth"))->setValue(width);
        d.findChild<QDoubleSpinBox*>(QStringLiteral("pageHeight"))->setValue(height);
    };
}

}  // namespace

// A paper of the user's own size set in page setup is the paper printed: the print dialog's printer
// properties show it, and a print that the user gives no other paper comes out on it (the PDF's
// pages that size), the preview and page setup staying on it. A paper the user chooses in the
// printer properties is the one printed, and the preview then shows the pages on it.
TEST(ReportPreview, APaperOfTheUsersOwnSizeSetInPageSetupIsThePaperPrinted) {
    QTemporaryDir dir;
    enum class Properties { NotOpened, ConfirmedUnchanged, Cancelled, CancelledThenConfirmed, A5Landscape };
    const struct {
        const char* what;
        std::function<void(QPageSetupDialog&)> set;
        QString own;  // as page setup shows it
        Properties properties;
        QSizeF printedMm;
        QString printedPaper;  // as the preview and page setup show it after the print
    } cases[] = {
        {"100 x 150 mm", ownSize(100, 150, QPageLayout::Portrait), QStringLiteral("100 x 150 mm"), Properties::NotOpened,
         QSizeF(100, 150), QStringLiteral("100 x 150 mm")},
        {"50 x 50 mm", ownSize(50, 50, QPageLayout::Portrait), QStringLiteral("50 x 50 mm"), Properties::NotOpened,
         QSizeF(50, 50), QStringLiteral("50 x 50 mm")},
        {"250 x 200 mm on landscape paper", ownSize(250, 200, QPageLayout::Landscape), QStringLiteral("250 x 200 mm"),
         Properties::NotOpened, QSizeF(250, 200), QStringLiteral("250 x 200 mm")},
        {"100 x 150 mm, the printer properties confirmed unchanged", ownSize(100, 150, QPageLayout::Portrait),
         QStringLiteral("100 x 150 mm"), Properties::ConfirmedUnchanged, QSizeF(100, 150), QStringLiteral("100 x 150 mm")},
        {"100 x 150 mm, the printer properties cancelled", ownSize(100, 150, QPageLayout::Portrait),
         QStringLiteral("100 x 150 mm"), Properties::Cancelled, QSizeF(100, 150), QStringLiteral("100 x 150 mm")},
        {"100 x 150 mm, the printer properties cancelled after A3 was chosen, opened again and confirmed",
         ownSize(100, 150, QPageLayout::Portrait), QStringLiteral("100 x 150 mm"), Properties::CancelledThenConfirmed,
         QSizeF(100, 150), QStringLiteral("100 x 150 mm")},
        {"100 x 150 mm, then A5 landscape chosen in the printer properties", ownSize(100, 150, QPageLayout::Portrait),
         QStringLiteral("100 x 150 mm"), Properties::A5Landscape, QSizeF(210, 148), QStringLiteral("A5 横")},
    };
    int printed = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ui::ScriptedHandler script;
        const QString pdf = dir.filePath(QStringLiteral("%1.pdf").arg(++printed));
        QString inProperties, inPageSetupAfter, shownBefore, shownAfter;
        report::Document printedPages;
        script.onNextForm([&](QDialog& dialog) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
            fixtures::showActive(preview);
            {
                PageSetupBy setup(c.set);
                toolButton(preview, "Page setup")->click();
                ASSERT_TRUE(setup.shown);
            }
            shownBefore = paperOf(preview.document());
            script.onNextForm([&](QDialog& printDialog) {
                auto* printers = printDialog.findChild<QComboBox*>(QStringLiteral("printers"));
                ASSERT_NE(printers, nullptr);
                printers->setCurrentIndex(printers->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)")));
                if (c.properties == Properties::CancelledThenConfirmed) {
                    PrinterPropertiesBy cancelled(
                        printDialog, [](QDialog& p) { choosePaper(p, QStringLiteral("A3")); }, PrinterPropertiesBy::Cancel);
                    ASSERT_TRUE(cancelled.shown) << "the printer properties did not open";
                }
                if (c.properties != Properties::NotOpened) {
                    PrinterPropertiesBy properties(
                        printDialog,
                        [&](QDialog& p) {
                            inProperties = paperIn(p);
                            if (c.properties == Properties::A5Landscape)
                                choosePaper(p, QStringLiteral("A5"), QPageLayout::Landscape);
                        },
                        c.properties == Properties::Cancelled ? PrinterPropertiesBy::Cancel : PrinterPropertiesBy::Ok);
                    ASSERT_TRUE(properties.shown) << "the printer properties did not open";
                }
                printToPdf(printDialog, pdf);
            });
            toolButton(preview, "Print")->click();
            QCoreApplication::processEvents();
            shownAfter = paperOf(preview.document());
            printedPages = preview.document();
            PageSetupBy look([&](QPageSetupDialog& d) { inPageSetupAfter = paperIn(d); });
            toolButton(preview, "Page setup")->click();
        });
        report::show(employeeList(40));
        EXPECT_EQ(shownBefore, c.own) << "page setup's own size laid out";
        if (c.properties != Properties::NotOpened) EXPECT_EQ(inProperties, c.own) << "the printer properties as they open";
        const std::vector<fixtures::PdfPage> pages = fixtures::pdfPageWords(pdf);
        ASSERT_FALSE(pages.empty());
        const double pointsPerMm = 72.0 / 25.4;
        for (const fixtures::PdfPage& page : pages) {
            EXPECT_NEAR(page.size.width() / pointsPerMm, c.printedMm.width(), 1.0);
            EXPECT_NEAR(page.size.height() / pointsPerMm, c.printedMm.height(), 1.0);
        }
        EXPECT_EQ(shownAfter, c.printedPaper) << "the preview after the print";
        EXPECT_EQ(inPageSetupAfter, c.printedPaper) << "page setup after the print";
        EXPECT_EQ(int(pages.size()), int(printedPages.pages.size())) << "the pages shown are the pages printed";
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
    }
}

// A paper of the user's own opens in page setup and in the print dialog's printer properties as it
// is: its orientation pressed, as wide and high as it is, each margin in its own box (a report
// whose left and right margins differ included). A change there (the top margin) lays the pages
// out on that paper with the change and nothing else changed.
TEST(ReportPreview, APaperOfTheUsersOwnOpensInPageSetupAsItIsAndAChangeThereKeepsTheRest) {
    // What a page setup shows: the orientation pressed, the size and the margins (left, top,
    // right, bottom) in millimetres.
    struct Shown {
        QPageLayout::Orientation orientation;
        QSizeF size;
        QMarginsF margins;
    };
    const auto shownIn = [](const QWidget& pageSetup) {
        Shown shown{};
        const auto value = [&](const char* name) {
            const auto* box = pageSetup.findChild<QDoubleSpinBox*>(QLatin1String(name));
            return box ? box->value() : -1.0;
        };
        const auto* units = pageSetup.findChild<QComboBox*>(QStringLiteral("unitCombo"));
        EXPECT_TRUE(units && units->currentData().value<QPageLayout::Unit>() == QPageLayout::Millimeter);
        const auto* landscape = pageSetup.findChild<QRadioButton*>(QStringLiteral("landscape"));
        shown.orientation = landscape && landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
        shown.size = QSizeF(value("pageWidth"), value("pageHeight"));
        shown.margins = QMarginsF(value("leftMargin"), value("topMargin"), value("rightMargin"), value("bottomMargin"));
        return shown;
    };
    constexpr double mmPerTwip = 25.4 / 1440;
    const struct {
        const char* what;
        int marginLeft, marginRight;  // twips, of the report
        double width, height;
        QPageLayout::Orientation orientation;
    } cases[] = {
        {"250 x 200 mm on landscape paper", 1440, 1440, 250, 200, QPageLayout::Landscape},
        {"100 x 150 mm, a left margin of 1,440 twips and a right one of 770", 1440, 770, 100, 150, QPageLayout::Portrait},
        {"250 x 200 mm on landscape paper, a left margin of 1,440 twips and a right one of 770", 1440, 770, 250, 200,
         QPageLayout::Landscape},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        report::Report r = employeeList(40);
        r.marginLeft = c.marginLeft;
        r.marginRight = c.marginRight;
        const QMarginsF margins(c.marginLeft * mmPerTwip, r.marginTop * mmPerTwip, c.marginRight * mmPerTwip,
                                r.marginBottom * mmPerTwip);
        std::optional<Shown> inPageSetup, inProperties;
        QPageLayout laidOut;
        ui::ScriptedHandler script;
        script.onNextForm([&](QDialog& dialog) {
            auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
            fixtures::showActive(preview);
            {
                PageSetupBy setup(ownSize(c.width, c.height, c.orientation));
                toolButton(preview, "Page setup")->click();
                ASSERT_TRUE(setup.shown);
            }
            {
                PageSetupBy again([&](QPageSetupDialog& d) {
                    inPageSetup = shownIn(d);
                    d.findChild<QDoubleSpinBox*>(QStringLiteral("topMargin"))->setValue(30);
                });
                toolButton(preview, "Page setup")->click();
                ASSERT_TRUE(again.shown);
            }
            laidOut = preview.document().pageLayout;
            script.onNextForm([&](QDialog& printDialog) {
                PrinterPropertiesBy properties(
                    printDialog, [&](QDialog& p) { inProperties = shownIn(p); }, PrinterPropertiesBy::Cancel);
                printDialog.reject();
            });
            toolButton(preview, "Print")->click();
        });
        report::show(r);
        ASSERT_TRUE(inPageSetup && inProperties);
        const QMarginsF changed(margins.left(), 30, margins.right(), margins.bottom());
        for (const auto& [where, shown, expectedMargins] :
             {std::tuple{"page setup opened again", *inPageSetup, margins}, std::tuple{"the printer properties", *inProperties, changed}}) {
            SCOPED_TRACE(where);
            EXPECT_EQ(shown.orientation, c.orientation);
            EXPECT_NEAR(shown.size.width(), c.width, 0.01);
            EXPECT_NEAR(shown.size.height(), c.height, 0.01);
            EXPECT_NEAR(shown.margins.left(), expectedMargins.left(), 0.01);
            EXPECT_NEAR(shown.margins.top(), expectedMargins.top(), 0.01);
            EXPECT_NEAR(shown.margins.right(), expectedMargins.right(), 0.01);
            EXPECT_NEAR(shown.margins.bottom(), expectedMargins.bottom(), 0.01);
        }
        // Laid out with the top margin changed, and nothing else.
        EXPECT_EQ(laidOut.orientation(), c.orientation);
        const QRectF paper = laidOut.fullRect(QPageLayout::Millimeter);
        EXPECT_NEAR(paper.width(), c.width, 0.5);
        EXPECT_NEAR(paper.height(), c.height, 0.5);
        const QMarginsF laidOutMargins = laidOut.margins(QPageLayout::Millimeter);
        EXPECT_NEAR(laidOutMargins.left(), changed.left(), 0.01);
        EXPECT_NEAR(laidOutMargins.top(), changed.top(), 0.01);
        EXPECT_NEAR(laidOutMargins.right(), changed.right(), 0.01);
        EXPECT_NEAR(laidOutMargins.bottom(), changed.bottom(), 0.01);
        EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
    }
}

// From the start of a drawing of the pages on another paper (the button of the other orientation,
// page setup's OK on another paper) and of a print (to a PDF file) until its end, the pointer is
// the hourglass over the whole program: at every step of its wait, the wait's window shown (at
// once) or not (the work ends before it would show). Before and after, it is the arrow.
TEST(ReportPreview, TheHourglassHoldsThroughEveryWaitOfThePreviewWithItsWindowOrWithout) {
    const ImmediateWait immediately;  // the program's own times again after the test
    QTemporaryDir dir;
    ui::ScriptedHandler script;
    auto rows = std::make_shared<WatchedRows>();  // looks at every read as the pages are laid out
    rows->rows = 600;
    QStringList faults;
    int steps = 0;
    script.onNextForm([&](QDialog& dialog) {
        auto& preview = dynamic_cast<report::PreviewDialog&>(dialog);
        fixtures::showActive(preview);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::overrideCursor() == nullptr; }, 5000))
            << "the hourglass stayed on the painted preview";
        QToolButton* const portrait = toolButton(preview, "Portrait");
        QToolButton* const landscape = toolButton(preview, "Landscape");
        ASSERT_TRUE(portrait && landscape);
        // What the user sees at every step of a drawing (the printer painted on, for the preview or
        // the print) and whenever the wait's window is up.
        int looks = 0, looksWithTheWindow = 0, withoutTheHourglass = 0;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const bool windowUp = waitWindow() != nullptr;
            if (!windowUp && !preview.printer()->paintingActive()) return;
            ++looks;
            if (windowUp) ++looksWithTheWindow;
            const QCursor* pointer = QApplication::overrideCursor();
            if (!pointer || pointer->shape() != Qt::WaitCursor) ++withoutTheHourglass;
        });
        watch.start(0);
        const struct {
            QString what;
            std::function<void()> act;
            bool laysOut;  // reads the rows
        } ways[] = {
            {QStringLiteral("the other orientation pressed"),
             [&] { (landscape->isChecked() ? portrait : landscape)->click(); }, true},
            {QStringLiteral("page setup's OK on another paper"),
             [&] {
                 const QString other = paperOf(preview.document()).startsWith(QStringLiteral("A5")) ? QStringLiteral("B5")
                                                                                                  : QStringLiteral("A5");
                 PageSetupBy setup([&](QPageSetupDialog& d) { choosePaper(d, other); });
                 toolButton(preview, "Page setup")->click();
                 if (!setup.shown) faults << QStringLiteral("page setup did not open");
             },
             true},
            {QStringLiteral("a print to a PDF file"),
             [&] {
                 script.onNextForm([&](QDialog& printDialog) {
                     printToPdf(printDialog, dir.filePath(QStringLiteral("%1.pdf").arg(steps)));
                 });
                 toolButton(preview, "Print")->click();
             },
             false},
        };
        for (const bool windowShows : {true, false}) {
            // The wait's window at once, or only after an hour; the windows drawn at every step
            // either way.
            ui::LongWait::setTimings(windowShows ? 0 : 3600 * 1000, 0);
            for (const auto& way : ways) {
                ++steps;
                const QString step = way.what + (windowShows ? QStringLiteral(", its wait's window shown")
                                                             : QStringLiteral(", no window"));
                looks = looksWithTheWindow = withoutTheHourglass = 0;
                rows->reads = rows->readsWithoutTheHourglass = 0;
                const qsizetype traceBefore = script.pointerTrace().size();
                const QString paperBefore = paperOf(preview.document());
                way.act();
                if (way.laysOut && paperOf(preview.document()) == paperBefore)
                    faults << QStringLiteral("%1: the pages stayed on %2").arg(step, paperBefore);
                if (looks == 0 || (way.laysOut && rows->reads == 0))
                    faults << QStringLiteral("%1: no step of its work was seen").arg(step);
                if ((looksWithTheWindow > 0) != windowShows)
                    faults << QStringLiteral("%1: the wait's window was %2")
                                  .arg(step, windowShows ? QStringLiteral("never up") : QStringLiteral("up"));
                if (withoutTheHourglass > 0 || rows->readsWithoutTheHourglass > 0)
                    faults << QStringLiteral("%1: the arrow at %2 of %3 steps drawn (%4 with the wait's window up), at %5 of %6 rows read")
                                  .arg(step).arg(withoutTheHourglass).arg(looks).arg(looksWithTheWindow)
                                  .arg(rows->readsWithoutTheHourglass).arg(rows->reads);
                const QStringList pointer = script.pointerTrace().mid(traceBefore);
                if (pointer.mid(pointer.indexOf(QStringLiteral("hourglass"))) != QStringList{"hourglass", "arrow"})
                    faults << QStringLiteral("%1: the pointer went %2").arg(step, pointer.join(QStringLiteral(", ")));
                if (QApplication::overrideCursor() != nullptr)
                    faults << QStringLiteral("%1: the hourglass stayed after it").arg(step);
            }
        }
    });
    report::show(watchedList(rows));
    EXPECT_EQ(steps, 6);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(script.unexpected().isEmpty()) << script.unexpected().join(QLatin1Char('\n')).toStdString();
}
