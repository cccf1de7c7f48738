#pragma once
// The modal print preview of a report, from which the user prints.
#include "platform/report.h"

#include <QPrintPreviewDialog>

#include <optional>

class QPrinter;
class QPrintPreviewWidget;

namespace ui {
class BusyCursor;
class LongWait;
}

namespace report {
namespace detail {
struct PrintChoice;
// What the user chose in the print dialog, as the printer holds it, as the print takes it:
// `currentPage` is the page the preview shows. The program draws every copy chosen for a
// printer that makes one copy of what it gets, and each page once for a printer that makes
// the copies itself (QPrinter::supportsMultipleCopies).
PrintChoice printChoice(const QPrinter& printer, int currentPage);
}  // namespace detail

// Shows the modal print preview (through ui::showModal) from which the user prints; returns
// when the user has closed it. Throws Failure as layout() does, before anything is shown. The
// hourglass shows over the whole program from the call until the preview's pages are painted
// (at the latest until the preview closes); `handedOver`, the hourglass of the caller's own work
// before it (gathering the report's rows), goes once that one holds, so that the arrow never
// comes back in between. When the user stops the long wait while the preview is made (中止, Esc),
// it returns without showing anything.
void show(const Report& report, ui::BusyCursor* handedOver = nullptr);

// The window show() opens. Its pages are laid out and drawn as it is made, with the hourglass
// (and, for a long report, a window that tells how far it has come) until they are ready.
// Printing (the print button, Ctrl+P) goes through the print dialog, where a PDF file may be
// chosen, and leaves the preview open; a print stopped in its wait leaves no PDF file. Turned to
// another paper (the orientation buttons, page setup, a print on another paper), the pages are
// laid out and drawn anew in a wait; stopped there, the preview, its tool bar and the printer stay
// as they were, on the paper before. The focus starts on the pages, where the paging keys
// work; every button of its tool bar takes the focus by Tab. The tool bar's page box and arrows
// follow the page in view however it changes, and no change of page draws the pages again.
// Tests read what it shows through the form that ui::ScriptedHandler hands to their callback:
//     script.onNextForm([&](QDialog& d) { doc = static_cast<report::PreviewDialog&>(d).document(); });
class PreviewDialog : public QPrintPreviewDialog {
    Q_OBJECT
public:
    explicit PreviewDialog(const Report& report, QWidget* parent = nullptr);
    const Document& document() const { return document_; }
    // Whether the user stopped the wait while the preview was made: it is then not to be shown.
    bool stopped() const { return stopped_; }

    // Shows page setup (through ui::showModal) on the paper of the pages shown; its OK draws the
    // pages anew on the paper chosen, and nothing when that is the paper shown.
    void setUpPage();
    // Shows the print dialog (through ui::showModal) and prints on what the user chose there:
    // the pages of the range or the page shown, as many copies as chosen. Cancelled, it prints
    // nothing.
    void print();
    // The pages were drawn as the preview was made: showing it draws them no second time.
    void setVisible(bool visible) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Prints what the choice takes, laid out anew for another paper (kept in laidOutForPrint_);
    // false when the print was stopped or failed (told).
    bool printPages(QPrinter& printer, const detail::PrintChoice& choice);
    // Draws the pages as the preview is made.
    void drawPages(QPrinter& printer, ui::LongWait& wait);
    void drawPagesAnew(QPrinter& printer);
    void putBackThePagesShown(QPrinter& printer, ui::LongWait& wait, bool drawn);
    void showPaperOnToolBar();
    void reachToolBarByKeyboard();
    void startOnThePages();
    void followThePageInView();
    void showPageInViewOnToolBar();
    QPrintPreviewWidget* pages() const;

    Report report_;
    Document document_;
    ui::LongWait* wait_ = nullptr;  // the wait the pages are made in, while there is one
    std::optional<Document> laidOutForPrint_;  // a print's pages on another paper, for the preview to show
    bool stopped_ = false;
};

}  // namespace report
