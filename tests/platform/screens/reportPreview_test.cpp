// The preview as the user works it: from the keyboard (Tab through its tool bar, Ctrl+P, Esc),
// printing to a PDF file and going on in the preview, and the wait while a long report is made.
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"

#include "fixtures/pdfText.h"
#include "fixtures/screens/widgets.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QProgressDialog>
#include <QPushButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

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

// What the user does in the print dialog to save a PDF: the PDF file among the printers, its
// name, then the dialog's print button.
void printToPdf(QDialog& printDialog, const QString& path) {
    auto* printers = printDialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* name = printDialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    auto* buttons = printDialog.findChild<QDialogButtonBox*>();
    ASSERT_TRUE(printers && name && buttons);
    const int pdf = printers->findText(QCoreApplication::translate("QPrintDialog", "Print to File (PDF)"));
    ASSERT_GE(pdf, 0);
    printers->setCurrentIndex(pdf);
    name->setText(path);
    buttons->button(QDialogButtonBox::Ok)->click();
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

// From the moment the preview is asked for until it shows, the pointer is the hourglass over
// the whole program (the form that asked has given its own back by then): while the pages are
// laid out and while they are drawn. It is the arrow again once the preview is up.
TEST(ReportPreview, TheHourglassShowsUntilThePreviewIsUp) {
    ui::ScriptedHandler script;
    auto rows = std::make_shared<WatchedRows>();
    rows->rows = 200;
    bool busyWhenShown = true;
    script.onNextForm([&](QDialog&) { busyWhenShown = QApplication::overrideCursor() != nullptr; });
    report::show(watchedList(rows));
    EXPECT_GT(rows->reads, 200);
    EXPECT_EQ(rows->readsWithoutTheHourglass, 0) << "of " << rows->reads << " reads";
    EXPECT_FALSE(busyWhenShown);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A preview that takes long to make (here at once: the wait's times made 0) tells how far it has
// come in a window of its own, and the windows keep drawing meanwhile; the window is gone when
// the preview is up.
TEST(ReportPreview, ALongPreviewTellsHowFarItHasComeAndTheWindowsKeepDrawing) {
    struct Timings {
        Timings() { ui::LongWait::setTimings(0, 0); }
        ~Timings() { ui::LongWait::setTimings(-1, -1); }
    } timings;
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
