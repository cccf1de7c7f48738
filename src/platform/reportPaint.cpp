/*
 * Draws laid-out pages on a paged device, picks the pages of a print job, and writes a report as a
 * PDF. Page coordinates stay in the layout's own units; paint sets the scale for the device and
 * has paintPage draw each page. pagesToPrint puts order and copies into the page list itself, so
 * paint can simply run through it. savePdf paints into memory first and passes the bytes on to be
 * written only once painting has succeeded.
 */
#include "platform/report.h"

#include "platform/reportInternal.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

// Painting the pages of a laid-out report on a printer or a PDF file.

namespace report {

namespace {

using detail::qfont;
using detail::textFlags;

void paintPage(QPainter& p, const Page& page) {
    for (const BoxRun& b : page.boxes) {
        p.setPen(QPen(b.color, b.width));
        p.setBrush(b.fill.isValid() ? QBrush(b.fill) : QBrush(Qt::NoBrush));
        p.drawRect(b.rect);
    }
    for (const ImageRun& i : page.images) {
        // Fits the image inside its box and centres it: 200x100 in a 1000x1000 box becomes
        // 1000x500, 250 down from the top.
        const QSize fitted = i.image.size().scaled(i.rect.size(), Qt::KeepAspectRatio);
        const QRect target(i.rect.left() + (i.rect.width() - fitted.width()) / 2,
                           i.rect.top() + (i.rect.height() - fitted.height()) / 2, fitted.width(), fitted.height());
        p.drawImage(target, i.image);
    }
    for (const TextRun& t : page.texts) {
        if (t.back.isValid()) p.fillRect(t.rect, t.back);
        if (t.framed) {
            p.setPen(QPen(t.color, t.lineWidth));
            p.setBrush(Qt::NoBrush);
            p.drawRect(t.rect);
        }
        // An empty run still gets its background and frame above.
        if (t.text.isEmpty()) continue;
        p.setFont(qfont(t));
        p.setPen(t.color);
        p.drawText(QRectF(t.rect), textFlags(t), t.text);
    }
    for (const LineRun& l : page.lines) {
        // A flat cap ends the line exactly at its end points; QPen's default square cap would
        // overshoot by half the width.
        p.setPen(QPen(l.color, l.width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(l.from, l.to);
    }
}

}  // namespace

void paint(const Document& document, QPagedPaintDevice& device, const Progress& progress) {
    QPainter p;
    if (!p.begin(&device)) throw Failure(QStringLiteral("印刷を開始できませんでした。"));
    const double sx = document.scale * device.logicalDpiX() / double(kTwipsPerInch);
    const double sy = document.scale * device.logicalDpiY() / double(kTwipsPerInch);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        // begin() has already opened the first page, so only later ones need newPage().
        if (i > 0 && !device.newPage()) throw Failure(QStringLiteral("印刷を続けられませんでした。"));
        // Without save and restore the scale would compound from page to page.
        p.save();
        p.scale(sx, sy);
        paintPage(p, document.pages[i]);
        p.restore();
        if (progress) progress(int(i) + 1);
    }
    p.end();
}

Document detail::pagesToPrint(const Document& document, const PrintChoice& choice) {
    const int count = int(document.pages.size());
    const int last = choice.lastPage <= 0 ? count : std::min(choice.lastPage, count);
    // A first page beyond the last is pulled back to it: 5 to 3 prints page 3. The inner max keeps
    // the clamp bounds valid for an empty document, which yields no pages.
    const int first = std::clamp(choice.firstPage, 1, std::max(last, 1));
    std::vector<int> range;  // indexes of the pages, in the order a copy prints them
    for (int i = first - 1; i < last; ++i) range.push_back(i);
    if (choice.lastPageFirst) std::reverse(range.begin(), range.end());
    const int copies = std::max(choice.copies, 1);
    Document printed = document;
    printed.pages.clear();
    // Two copies of pages 1 and 2 come out as 1 2 1 2 collated, else 1 1 2 2.
    if (choice.collated) {
        for (int copy = 0; copy < copies; ++copy)
            for (int i : range) printed.pages.push_back(document.pages[size_t(i)]);
    } else {
        for (int i : range)
            for (int copy = 0; copy < copies; ++copy) printed.pages.push_back(document.pages[size_t(i)]);
    }
    return printed;
}

void savePdf(const Report& report, const QString& path) {
    const Document document = layout(report);
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&pdf);
        writer.setPageLayout(document.pageLayout);
        writer.setTitle(document.title);
        writer.setCreator(QCoreApplication::applicationName());
        try {
            paint(document, writer);
        } catch (const Error& e) {
            throw detail::pdfFailure(path, e.detail());
        }
    }
    detail::writePdf(pdf.data(), document, path);
}

}  // namespace report
