#pragma once
// What the parts of the report runtime share and nothing outside it uses: the failure of a
// layout that does not fit its rows, exact numbers and number patterns (the formats and the
// layout's functions), the font and flags a text run is measured and painted with, the pages
// a print takes and the writing of PDF files.
#include "platform/report.h"

#include <QFont>

#include <cstdint>
#include <optional>

namespace report::detail {

// A layout that does not fit its rows: a fault of the program, reported as a failure.
Failure layoutFailure(const QString& detail);

// A value as an exact count of 1/10000; nullopt when it is not a number.
std::optional<std::int64_t> exactNumber(const QVariant& v);
// A value as the totals read it: blank when null or blank text (a number is never blank),
// else its exact number if it has one.
RowSource::Number totalsNumber(const QVariant& v);

// A number format ("#,##0.00"): grouping, least integer digits, least and most decimals.
struct NumberPattern {
    bool grouped = false;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
};
// The pattern of a number format; nullopt for any other format.
std::optional<NumberPattern> numberPattern(const QString& f);
// raw / den (raw in 1/10000) in the pattern, rounded half away from zero.
QString formatRatio(std::int64_t raw, std::int64_t den, const NumberPattern& p);

// The font a text run prints in, sized in twips.
QFont qfont(const TextRun& t);
// The alignment and wrapping flags a text run is drawn and measured with.
int textFlags(const TextRun& t);

// What a print takes of a document: a range of its pages (numbered from 1; out-of-range ends
// are cut to the document), as many copies as the program makes itself (a printer that makes
// its copies itself gets 1), collated (1 2 3, 1 2 3) or page by page (1 1, 2 2, 3 3), and in
// order from the first or from the last page.
struct PrintChoice {
    int firstPage = 1;
    int lastPage = 0;  // 0: to the document's last page
    int copies = 1;
    bool collated = true;
    bool lastPageFirst = false;
};
// The document as printed: only the chosen pages, in the order and as often as they print.
// The pages share what they print with the document; nothing is laid out or drawn.
Document pagesToPrint(const Document& document, const PrintChoice& choice);

// Writes a PDF of the document (as Qt's PDF writer made it) to the file, its text map set so
// that the file reads back as the characters printed (reportPdf.cpp). Throws Failure when the
// file cannot be written; an existing file is then left as it was.
void writePdf(const QByteArray& pdf, const Document& document, const QString& path);
// A PDF file that could not be written.
Failure pdfFailure(const QString& path, const QString& detail = {});

}  // namespace report::detail
