#include "platform/screens/reportPreview.h"

#include "platform/screens/frame.h"
#include "platform/reportInternal.h"
#include "platform/screens/ui.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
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
    frame::install(this, frame::Kind::Preview);
    connect(this, &QPrintPreviewDialog::paintRequested, this, &PreviewDialog::paintPages);
}

void PreviewDialog::paintPages(QPrinter* printer) {
    ui::attempt([&] {
        // The user may choose another paper or orientation in the preview: lay out anew.
        if (!printer->pageLayout().isEquivalentTo(document_.pageLayout))
            document_ = report::layout(report_, printer->pageLayout());
        // Printed to a PDF file (not drawn in the preview, which leaves the file as it is): its
        // text map is made to read back as the text printed.
        const QString pdfPath = printer->outputFormat() == QPrinter::PdfFormat ? printer->outputFileName() : QString();
        const QDateTime before = pdfPath.isEmpty() ? QDateTime() : QFileInfo(pdfPath).lastModified();
        paint(document_, *printer);
        if (!pdfPath.isEmpty() && QFileInfo::exists(pdfPath) && QFileInfo(pdfPath).lastModified() != before) {
            QFile file(pdfPath);
            if (!file.open(QIODevice::ReadOnly))
                throw detail::pdfFailure(pdfPath, file.errorString());
            const QByteArray pdf = file.readAll();
            file.close();
            detail::writePdf(pdf, document_, pdfPath);
        }
    });
}

void show(const Report& report) {
    PreviewDialog preview(report, frame::topForm());
    ui::showModal(preview);
}

}  // namespace report
