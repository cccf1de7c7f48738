#include "platform/report.h"

#include "platform/frame.h"
#include "platform/ui.h"

#include <QApplication>
#include <QPrinter>

// The modal print preview of a report, from which the user prints.

namespace report {

PreviewDialog::PreviewDialog(const Report& report, QWidget* parent) : QPrintPreviewDialog(parent), report_(report) {
    printer()->setPageLayout(report_.pageLayout());
    printer()->setDocName(report_.caption);
    document_ = report::layout(report_, printer()->pageLayout());
    setWindowTitle(report_.caption.isEmpty() ? QStringLiteral("印刷プレビュー") : report_.caption);
    if (!report_.previewSize.isEmpty())
        resize(frame::twips(report_.previewSize.width()), frame::twips(report_.previewSize.height()));
    connect(this, &QPrintPreviewDialog::paintRequested, this, &PreviewDialog::paintPages);
}

void PreviewDialog::paintPages(QPrinter* printer) {
    try {
        // The user may choose another paper or orientation in the preview: lay out anew.
        if (!printer->pageLayout().isEquivalentTo(document_.pageLayout))
            document_ = report::layout(report_, printer->pageLayout());
        paint(document_, *printer);
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
}

void show(const Report& report) {
    PreviewDialog preview(report, QApplication::activeWindow());
    ui::showModal(preview);
}

}  // namespace report
