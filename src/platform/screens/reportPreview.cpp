#include "platform/screens/reportPreview.h"

#include "platform/screens/frame.h"
#include "platform/reportInternal.h"
#include "platform/screens/ui.h"

#include <QAction>
#include <QChildEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRadioButton>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <optional>

// The modal print preview of a report, from which the user prints.

namespace report {
namespace {

// The tool bar's action that Qt's preview captions with `text` (in the language of its texts).
QAction* toolBarAction(const QToolBar* bar, const char* text) {
    const QString caption = QCoreApplication::translate("QPrintPreviewDialog", text);
    for (QAction* a : bar->actions())
        if (a->text() == caption) return a;
    return nullptr;
}

// The tool bar's page box, where the user types the page to show: its line edit that is not the
// zoom box's.
QLineEdit* pageBox(const QToolBar* bar) {
    for (QLineEdit* edit : bar->findChildren<QLineEdit*>())
        if (!qobject_cast<QComboBox*>(edit->parentWidget())) return edit;
    return nullptr;
}

// The wait told of each page laid out.
Progress pagesLaidOut(ui::LongWait& wait) {
    return [&wait](int pages) { wait.progress(QStringLiteral("ページを作成しています（%1 ページ）").arg(pages)); };
}

// The wait told of each page drawn, of `total`.
Progress pagesDrawn(ui::LongWait& wait, int total, const QString& doing = QStringLiteral("ページを描いています")) {
    return [&wait, total, doing](int page) {
        wait.progress(QStringLiteral("%1（%2 / %3 ページ）").arg(doing).arg(page).arg(total), page, total);
    };
}

// What Qt's page setup dialog shows, read off its controls: its paper size, orientation, units
// and margins. On this platform the dialog hands its choice to the printer only inside its own
// exec(), and the program shows its forms through ui::showModal.
struct PageSetupShown {
    QPageSize named;  // the size chosen by its name; none for a size of the user's own
    QSizeF size;      // as wide and high as shown
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QPageLayout::Unit units = QPageLayout::Millimeter;
    QMarginsF margins;
    static PageSetupShown of(const QPageSetupDialog& dialog);
    // `layout` with the paper shown.
    QPageLayout pageLayout(QPageLayout layout) const;
    bool operator==(const PageSetupShown&) const = default;
};

PageSetupShown PageSetupShown::of(const QPageSetupDialog& dialog) {
    PageSetupShown shown;
    if (const auto* units = dialog.findChild<QComboBox*>(QStringLiteral("unitCombo")))
        shown.units = units->currentData().value<QPageLayout::Unit>();
    if (const auto* sizes = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo")))
        shown.named = sizes->currentData().value<QPageSize>();
    const auto value = [&dialog](const char* name) {
        const auto* box = dialog.findChild<QDoubleSpinBox*>(QLatin1String(name));
        return box ? box->value() : 0.0;
    };
    shown.size = QSizeF(value("pageWidth"), value("pageHeight"));
    shown.margins = QMarginsF(value("leftMargin"), value("topMargin"), value("rightMargin"), value("bottomMargin"));
    if (const auto* landscape = dialog.findChild<QRadioButton*>(QStringLiteral("landscape")))
        shown.orientation = landscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait;
    return shown;
}

// The paper shown, as the dialog would hand it to the printer: its size (one of the user's own as
// wide and high as shown, in the orientation shown), orientation and margins, in the units shown.
QPageLayout PageSetupShown::pageLayout(QPageLayout layout) const {
    layout.setUnits(units);
    QSizeF own = size;
    if (orientation == QPageLayout::Landscape) own.transpose();
    layout.setPageSize(named.isValid() ? named : QPageSize(own, QPageSize::Unit(units)));
    layout.setOrientation(orientation);
    layout.setMargins(margins);
    return layout;
}

// Shows the paper in Qt's page setup (the page setup dialog, the printer properties of the print
// dialog), which lists a paper by its name but shows a size of the user's own as the first paper
// of its list: here as the user's own, as wide and high as it is, with its margins. The page setup
// takes it as the user's setting, as though typed.
void showPaperInPageSetup(QWidget& pageSetup, const QPageLayout& paper) {
    auto* sizes = pageSetup.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    if (!sizes || sizes->findData(QVariant::fromValue(paper.pageSize())) >= 0) return;
    int own = -1;
    for (int i = 0; i < sizes->count() && own < 0; ++i)
        if (!sizes->itemData(i).value<QPageSize>().isValid()) own = i;
    const auto* units = pageSetup.findChild<QComboBox*>(QStringLiteral("unitCombo"));
    auto* landscape = pageSetup.findChild<QRadioButton*>(QStringLiteral("landscape"));
    auto* portrait = pageSetup.findChild<QRadioButton*>(QStringLiteral("portrait"));
    if (own < 0 || !units || !landscape || !portrait) return;
    (paper.orientation() == QPageLayout::Landscape ? landscape : portrait)->click();
    sizes->setCurrentIndex(own);
    const auto unit = units->currentData().value<QPageLayout::Unit>();
    const QSizeF shown = paper.fullRect(unit).size();
    const QMarginsF margins = paper.margins(unit);
    const auto set = [&pageSetup](const char* name, double value) {
        if (auto* box = pageSetup.findChild<QDoubleSpinBox*>(QLatin1String(name))) box->setValue(value);
    };
    set("pageWidth", shown.width());
    set("pageHeight", shown.height());
    set("leftMargin", margins.left());
    set("topMargin", margins.top());
    set("rightMargin", margins.right());
    set("bottomMargin", margins.bottom());
}

// The print dialog of the preview. The paper is set in its printer properties, which Qt makes
// from the printer when the user opens them, or else as the print is confirmed, and which then
// set the printer's paper: so they show the printer's paper when they open, a size of the user's
// own included, and a print confirmed without the user confirming them keeps the printer's paper.
class PrintDialog : public QPrintDialog {
public:
    using QPrintDialog::QPrintDialog;

    void accept() override {
        const QPageLayout paper = printer()->pageLayout();
        QPrintDialog::accept();
        if (result() != QDialog::Accepted) return;
        for (const QDialog* properties : findChildren<QDialog*>())
            if (properties->inherits("QPrintPropertiesDialog") && properties->property(kConfirmed).toBool()) return;
        printer()->setPageLayout(paper);
    }

protected:
    bool event(QEvent* e) override {
        // The printer properties are polished as they first show, before the user sees them.
        if (e->type() == QEvent::ChildPolished)
            if (auto* properties = qobject_cast<QDialog*>(static_cast<QChildEvent*>(e)->child());
                properties && properties->inherits("QPrintPropertiesDialog")) {
                showPaperInPageSetup(*properties, printer()->pageLayout());
                connect(properties, &QDialog::accepted, properties, [properties] { properties->setProperty(kConfirmed, true); });
            }
        return QPrintDialog::event(e);
    }

private:
    static constexpr const char* kConfirmed = "confirmedByTheUser";
};

}  // namespace

detail::PrintChoice detail::printChoice(const QPrinter& printer, int currentPage) {
    PrintChoice choice;
    switch (printer.printRange()) {
    case QPrinter::PageRange:
        if (printer.fromPage() > 0) {
            choice.firstPage = printer.fromPage();
            choice.lastPage = printer.toPage();
        }
        break;
    case QPrinter::CurrentPage: choice.firstPage = choice.lastPage = currentPage; break;
    case QPrinter::AllPages:
    case QPrinter::Selection: break;  // a selection is not offered
    }
    // A printer that makes its copies itself (and collates them as chosen) gets each page once.
    choice.copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    choice.collated = printer.collateCopies();
    choice.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    return choice;
}

PreviewDialog::PreviewDialog(const Report& report, QWidget* parent) : QPrintPreviewDialog(parent), report_(report) {
    ui::LongWait wait(report_.caption);
    wait_ = &wait;
    printer()->setPageLayout(report_.pageLayout());
    printer()->setDocName(report_.caption);
    try {
        document_ = report::layout(report_, printer()->pageLayout(), pagesLaidOut(wait));
    } catch (const ui::WaitStopped&) {
        wait_ = nullptr;
        stopped_ = true;
        return;
    }
    setWindowTitle(report_.caption.isEmpty() ? QStringLiteral("印刷プレビュー") : report_.caption);
    if (!report_.previewSize.isEmpty())
        resize(frame::twips(report_.previewSize.width()), frame::twips(report_.previewSize.height()));
    frame::install(this, frame::Kind::Preview);
    reachToolBarByKeyboard();
    startOnThePages();
    // The preview shows every page, whatever range the last print took.
    connect(this, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter* printer) {
        if (wait_)
            drawPages(*printer, *wait_);
        else
            drawPagesAnew(*printer);
    });
    // Drawn now, within the wait: Qt's preview would draw them as it shows.
    pages()->updatePreview();
    followThePageInView();
    stopped_ = wait.stopped();
    wait_ = nullptr;
}

void PreviewDialog::setVisible(bool visible) { QDialog::setVisible(visible); }

QPrintPreviewWidget* PreviewDialog::pages() const { return findChild<QPrintPreviewWidget*>(); }

// The print button prints through print() and answers Ctrl+P, shown in its tip; the page setup
// button runs setUpPage(); every button of the bar takes the focus by Tab (Qt's tool bars leave
// their buttons to the mouse).
void PreviewDialog::reachToolBarByKeyboard() {
    const QToolBar* bar = findChild<QToolBar*>();
    if (!bar) return;
    if (QAction* printAction = toolBarAction(bar, "Print")) {
        printAction->disconnect(this);  // Qt's own printing closes the preview
        connect(printAction, &QAction::triggered, this, &PreviewDialog::print);
        printAction->setShortcut(QKeySequence::Print);
        printAction->setToolTip(QStringLiteral("%1 (%2)").arg(
            printAction->toolTip(), printAction->shortcut().toString(QKeySequence::NativeText)));
    }
    if (QAction* pageSetupAction = toolBarAction(bar, "Page setup")) {
        // Qt's own page setup keeps its dialog from one opening to the next, showing the paper
        // chosen there last, not the paper of the pages shown.
        pageSetupAction->disconnect(this);
        connect(pageSetupAction, &QAction::triggered, this, &PreviewDialog::setUpPage);
    }
    for (QToolButton* button : bar->findChildren<QToolButton*>()) button->setFocusPolicy(Qt::TabFocus);
}

// The focus starts on the page view, where the paging keys work at once: PageUp and PageDown
// (the view's own), Home and End, with Ctrl or without, to the first and the last page.
void PreviewDialog::startOnThePages() {
    auto* view = pages()->findChild<QGraphicsView*>();
    if (!view) return;
    view->installEventFilter(this);
    view->setFocus();
}

// The tool bar's page box and arrows show the page in view however it came there. Qt's preview
// sets them when its scrolling brings another page (the wheel, the scroll bar, PageDown) and when
// its arrows are pressed; a page set otherwise (Home and End, a number typed in the box) is told to
// nobody, since the view's scrolling then lands on the page already set, or does not scroll at all
// where two pages stand side by side. Those come through showPageInViewOnToolBar(), which neither
// lays out nor draws a page.
void PreviewDialog::followThePageInView() {
    if (const QToolBar* bar = findChild<QToolBar*>())
        if (QLineEdit* box = pageBox(bar))
            connect(box, &QLineEdit::editingFinished, this, &PreviewDialog::showPageInViewOnToolBar);
}

void PreviewDialog::showPageInViewOnToolBar() {
    // Qt's preview sets its tool bar anew (box, arrows, page count, zoom) as the pages change.
    emit pages()->previewChanged();
}

bool PreviewDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched == pages()->findChild<QGraphicsView*>()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plainOrCtrl = (key->modifiers() & ~(Qt::ControlModifier | Qt::KeypadModifier)) == 0;
        if (plainOrCtrl && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
            pages()->setCurrentPage(key->key() == Qt::Key_Home ? 1 : pages()->pageCount());
            showPageInViewOnToolBar();
            return true;
        }
    }
    return QPrintPreviewDialog::eventFilter(watched, event);
}

void PreviewDialog::setUpPage() {
    QPageSetupDialog dialog(printer(), this);
    showPaperInPageSetup(dialog, printer()->pageLayout());
    const PageSetupShown opened = PageSetupShown::of(dialog);
    if (ui::showModal(dialog) != QDialog::Accepted) return;
    const PageSetupShown accepted = PageSetupShown::of(dialog);
    // OK with nothing changed keeps the paper as it is, to the last fraction of a margin.
    if (accepted == opened) return;
    printer()->setPageLayout(accepted.pageLayout(printer()->pageLayout()));
    pages()->updatePreview();
}

void PreviewDialog::print() {
    PrintDialog dialog(printer(), this);
    // Only the choices a print of the preview honours: a range of pages, the page shown, copies,
    // the paper, a PDF file; no selection.
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCurrentPage | QAbstractPrintDialog::PrintCollateCopies |
                      QAbstractPrintDialog::PrintShowPageSize);
    dialog.setMinMax(1, std::max(1, int(document_.pages.size())));
    if (ui::showModal(dialog) != QDialog::Accepted) return;
    if (!printPages(*printer(), detail::printChoice(*printer(), pages()->currentPage()))) {
        // Not printed: the printer keeps the paper the preview shows, for the next print.
        printer()->setPageLayout(document_.pageLayout);
        return;
    }
    // Printed on another paper than the one shown: the preview shows the pages as printed.
    if (laidOutForPrint_) pages()->updatePreview();
}

bool PreviewDialog::printPages(QPrinter& printer, const detail::PrintChoice& choice) {
    ui::LongWait wait(report_.caption);
    try {
        // The user may have chosen another paper or orientation in the print dialog: laid out anew.
        std::optional<Document> laidOut;
        if (!printer.pageLayout().isEquivalentTo(document_.pageLayout))
            laidOut = report::layout(report_, printer.pageLayout(), pagesLaidOut(wait));
        const Document printed = detail::pagesToPrint(laidOut ? *laidOut : document_, choice);
        // Printed to a PDF file: its text map is made to read back as the text printed.
        const QString pdfPath = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
        const QDateTime before = pdfPath.isEmpty() ? QDateTime() : QFileInfo(pdfPath).lastModified();
        const auto written = [&] {
            return !pdfPath.isEmpty() && QFileInfo::exists(pdfPath) && QFileInfo(pdfPath).lastModified() != before;
        };
        try {
            paint(printed, printer, pagesDrawn(wait, int(printed.pages.size())));
        } catch (const ui::WaitStopped&) {
            // A PDF file stopped part way is no print: it goes (the painter has closed it).
            if (written()) QFile::remove(pdfPath);
            throw;
        }
        if (written()) {
            QFile file(pdfPath);
            if (!file.open(QIODevice::ReadOnly))
                throw detail::pdfFailure(pdfPath, file.errorString());
            const QByteArray pdf = file.readAll();
            file.close();
            detail::writePdf(pdf, printed, pdfPath);
        }
        laidOutForPrint_ = std::move(laidOut);
        return true;
    } catch (const Error& e) {
        wait.end();
        ui::reportFailure(e);
    } catch (const ui::WaitStopped&) {
        // Stopped by the user: nothing printed, nothing told.
    }
    return false;
}

void PreviewDialog::drawPages(QPrinter& printer, ui::LongWait& wait) {
    try {
        paint(document_, printer, pagesDrawn(wait, int(document_.pages.size())));
    } catch (const Error& e) {
        wait.end();
        ui::reportFailure(e);
    } catch (const ui::WaitStopped&) {
        // The preview being made is not shown (stopped_, from its wait).
    }
}

// Drawn anew on the printer's paper: after a print on another paper (laid out for it), or as the
// orientation buttons or page setup turned it. The preview shows the pages it has until the new
// ones are laid out. Stopped, or failed, it shows them as before, on the paper before, and the
// printer keeps that paper: while the pages are laid out nothing else has changed yet; once the
// drawing has started they are drawn back, since Qt's preview drops the pages it shows as a
// drawing starts.
void PreviewDialog::drawPagesAnew(QPrinter& printer) {
    std::optional<Document> next = std::exchange(laidOutForPrint_, std::nullopt);
    // On the paper shown (page setup left as it was, the orientation shown pressed again) the
    // pages shown stay.
    if (!next && printer.pageLayout().isEquivalentTo(document_.pageLayout)) return;
    ui::LongWait wait(report_.caption);
    bool drawing = false;
    try {
        if (!next || !next->pageLayout.isEquivalentTo(printer.pageLayout()))
            next = report::layout(report_, printer.pageLayout(), pagesLaidOut(wait));
        // The pages in view are gone as the drawing starts, while the wait lets the windows draw:
        // out of sight until Qt's preview puts the new ones in their place.
        if (const QGraphicsScene* scene = pages()->findChild<QGraphicsView*>()->scene())
            for (QGraphicsItem* page : scene->items()) page->hide();
        drawing = true;
        paint(*next, printer, pagesDrawn(wait, int(next->pages.size())));
        document_ = std::move(*next);
        showPaperOnToolBar();
        return;
    } catch (const Error& e) {
        putBackThePagesShown(printer, wait, drawing);
        wait.end();
        ui::reportFailure(e);
    } catch (const ui::WaitStopped&) {
        putBackThePagesShown(printer, wait, drawing);
    }
}

void PreviewDialog::putBackThePagesShown(QPrinter& printer, ui::LongWait& wait, bool drawn) {
    printer.setPageLayout(document_.pageLayout);
    showPaperOnToolBar();
    if (!drawn) return;
    wait.holdToTheEnd();
    try {
        paint(document_, printer, pagesDrawn(wait, int(document_.pages.size()), QStringLiteral("元のページに戻しています")));
    } catch (const Error& e) {
        wait.end();
        ui::reportFailure(e);
    }
}

// The orientation buttons show the paper of the pages shown (Qt's preview checks the one pressed
// before it draws).
void PreviewDialog::showPaperOnToolBar() {
    const QToolBar* bar = findChild<QToolBar*>();
    if (!bar) return;
    const bool portrait = document_.pageLayout.orientation() == QPageLayout::Portrait;
    if (QAction* shown = toolBarAction(bar, portrait ? "Portrait" : "Landscape")) shown->setChecked(true);
}

namespace {

// Gives the hourglass back once the pages of the preview have been painted for the first time:
// after that paint, as the events of the preview go on.
class BusyUntilPainted : public QObject {
public:
    BusyUntilPainted(QWidget& pagesView, ui::BusyCursor& busy) : QObject(&pagesView), busy_(busy) {
        pagesView.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] { busy_.release(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    ui::BusyCursor& busy_;
};

}  // namespace

void show(const Report& report, ui::BusyCursor* handedOver) {
    // The hourglass from the call until the preview's pages are painted: Qt's preview takes its
    // time to be made, above all the first time, and a window shows unpainted for a moment after
    // it is mapped. So the arrow comes neither between the wait's window and the preview nor over
    // the preview before its pages are there.
    ui::BusyCursor making;
    if (handedOver) handedOver->release();
    PreviewDialog preview(report, frame::topForm());
    if (preview.stopped()) return;
    if (auto* view = preview.findChild<QGraphicsView*>())
        new BusyUntilPainted(*view->viewport(), making);
    else
        making.release();
    ui::showModal(preview);
}

}  // namespace report
