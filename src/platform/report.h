#pragma once
// Banded reports: a layout built in code, filled from rows held in memory, laid out into
// pages (a plain structure that tests read) and saved as PDF; screens/reportPreview.h previews
// and prints them.
//
// A layout is made by a factory function, fresh for every showing, so nothing one showing
// changes (a hidden control, a caption, a binding) reaches the next:
//
//     report::Report employeeListReport() {
//         report::Report r;
//         r.caption = QStringLiteral("社員一覧");              // preview window title, "%i"
//         auto& rh = r.add(report::Band::ReportHeader, 1320);    // named "Section4"
//         rh.label("Label1", 567, 0, 4560, 567, QStringLiteral("%i")).pt(20.25).bold();
//         auto& ph = r.add(report::Band::PageHeader, 300);       // "Section2"
//         ph.label("Label2", 0, 0, 870, 240, QStringLiteral("Code")).center();
//         ph.hline("Line1", 0, 255, 9000);
//         auto& d = r.add(report::Band::Detail, 270);            // "Section1"
//         d.field("Text1", 0, 0, 870, 240, QStringLiteral("社員Code"), QStringLiteral("000000"));
//         d.field("Text2", 1000, 0, 1440, 240, QStringLiteral("金額"), QStringLiteral("#,##0")).right();
//         auto& pf = r.add(report::Band::PageFooter, 540);       // "Section3"
//         pf.label("Label3", 4300, 300, 1440, 240, QStringLiteral("- %p -"));
//         auto& rf = r.add(report::Band::ReportFooter, 300);     // "Section5"
//         rf.sum("Function1", 1000, 30, 1440, 240, QStringLiteral("金額"), QStringLiteral("#,##0")).right();
//         return r;
//     }
//
//     report::Report r = employeeListReport();
//     r.data = report::Rows::fromSql(company::connection(), QStringLiteral("SELECT ..."), {code});
//     r.control("Label1").caption = title;        // run-time changes, controls found by name
//     r.control("Text2").visible = false;
//     report::show(r);                            // modal preview (screens/reportPreview.h)
//
// Lengths are twips (1440 an inch), measured from the top left of the report body (inside the
// margins) for pages and from the top left of its band for controls.
#include "platform/errors.h"

#include <QColor>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class QPagedPaintDevice;
class QSqlDatabase;
class QSqlQuery;

namespace report {

constexpr int kTwipsPerInch = 1440;

// A band, a control or a column that the layout does not hold, a value a function cannot add
// up, or a page that cannot be printed or written is a Failure (platform/errors.h): the
// summary names what could not be done, the detail what was missing.

// Values that a report reads where they are kept, instead of a copy of them in Rows: a list
// built in memory that gives each value when it is asked for.
class RowSource {
public:
    virtual ~RowSource() = default;
    virtual int size() const = 0;
    // The value of a row's column (by its place among the Rows' columns); both in range.
    virtual QVariant value(int row, int column) const = 0;

    // A value as the report's totals read it: left out (null or blank text), or its exact
    // count of 1/10000, or neither (not a number). By default read from value(); a source of
    // amounts may answer without making the value.
    struct Number {
        bool blank = false;
        std::optional<std::int64_t> exact;
    };
    virtual Number number(int row, int column) const;
};

// The rows a report prints: named columns and values held in memory, so that the table
// they came from may be dropped while the preview is open. Column names match without
// regard to case.
class Rows {
public:
    Rows() = default;
    explicit Rows(QStringList columns) : columns_(std::move(columns)) {}
    // Rows whose values a source gives; the source is shared, not copied. No row may be
    // appended to them.
    Rows(QStringList columns, std::shared_ptr<const RowSource> source)
        : columns_(std::move(columns)), source_(std::move(source)) {}
    // Every row the query still has, with its column names.
    static Rows fromQuery(QSqlQuery& query);
    // Runs the statement (values bound, see sql::exec; throws Failure) and reads its rows.
    static Rows fromSql(const QSqlDatabase& db, const QString& statement, const QVariantList& binds = {});

    // A row in the order of columns(); missing values are null, more values than columns a Failure.
    void append(QVariantList values);

    const QStringList& columns() const { return columns_; }
    int columnIndex(const QString& name) const;  // -1 when there is no such column
    int size() const { return source_ ? source_->size() : rows_; }
    bool empty() const { return size() == 0; }
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;  // null for an unknown column
    // A value as the report's totals read it (RowSource::number); row and column in range.
    RowSource::Number number(int row, int column) const;

private:
    QStringList columns_;
    QVariantList values_;  // row after row, columns_.size() values to a row
    int rows_ = 0;
    std::shared_ptr<const RowSource> source_;  // instead of values_
};

enum class Band { ReportHeader, PageHeader, Detail, PageFooter, ReportFooter };
enum class Kind { Label, Field, Function, Line, Box, Image };
enum class Align { Left, Center, Right };
enum class Aggregate { Sum, Average };

// A font as the layout names it. An empty name or a size of 0 takes the report's font.
// Japanese face names ("ＭＳ Ｐゴシック", "ＭＳ 明朝", ...) map to installed faces (fontFace()).
struct Font {
    QString name;
    double size = 0;  // points
    bool bold = false;
    bool italic = false;
};

// One control of a band. All members may be changed at run time before the report is laid
// out; the chaining setters only shorten the factory functions.
struct Control {
    Kind kind = Kind::Label;
    QString name;
    int left = 0, top = 0, width = 0, height = 0;  // a line runs from (left, top) to (left + width, top + height)
    QString caption;    // label text; "%p" page number, "%P" page count, "%i" the report caption
    QString dataField;  // field and function: the column shown or aggregated
    QString format;     // field and function: see formatValue()
    Aggregate aggregate = Aggregate::Sum;
    Align align = Align::Left;
    Font font;
    QColor foreColor = Qt::black;  // text, line and frame colour
    QColor backColor;              // fill; invalid means none
    bool border = false;           // a frame around a label or field
    int lineWidth = 15;            // twips, for lines, boxes and frames
    bool visible = true;
    bool canGrow = false;  // the text wraps within the width and the band grows to hold it
    QImage image;

    Control& right() { align = Align::Right; return *this; }
    Control& center() { align = Align::Center; return *this; }
    Control& pt(double points) { font.size = points; return *this; }
    Control& bold(bool on = true) { font.bold = on; return *this; }
    Control& face(const QString& fontName) { font.name = fontName; return *this; }
    Control& color(const QColor& c) { foreColor = c; return *this; }
    Control& fill(const QColor& c) { backColor = c; return *this; }
    Control& framed(bool on = true) { border = on; return *this; }
    Control& grows(bool on = true) { canGrow = on; return *this; }
};

class Section {
public:
    Section(Band band, QString name, int height) : band(band), name(std::move(name)), height(height) {}

    Band band;
    QString name;
    int height;
    bool visible = true;
    // Never split across a page break: when less room than its height is left, the band
    // starts the next page. A band that is not kept together may be split between controls;
    // a band taller than a whole page is always split.
    bool keepTogether = true;

    Control& label(const QString& name, int left, int top, int width, int height, const QString& caption = {});
    Control& field(const QString& name, int left, int top, int width, int height, const QString& dataField = {},
                   const QString& format = {});
    Control& sum(const QString& name, int left, int top, int width, int height, const QString& dataField = {},
                 const QString& format = {});
    Control& average(const QString& name, int left, int top, int width, int height, const QString& dataField = {},
                     const QString& format = {});
    Control& hline(const QString& name, int left, int top, int width);
    Control& vline(const QString& name, int left, int top, int height);
    Control& line(const QString& name, int x1, int y1, int x2, int y2);
    Control& box(const QString& name, int left, int top, int width, int height);
    Control& image(const QString& name, int left, int top, int width, int height, const QImage& picture);

    // The control of that name in this band; throws Failure when there is none.
    Control& control(const QString& name);
    const Control& control(const QString& name) const;
    const std::deque<Control>& controls() const { return controls_; }

private:
    Control& add(Control c);
    std::deque<Control> controls_;  // a deque keeps references stable while controls are added
};

class Report {
public:
    QString caption;  // the preview window's title, and "%i" in captions
    QString tag;      // kept with the report; nothing prints it
    Font font{QStringLiteral("ＭＳ Ｐゴシック"), 9};
    QPageSize pageSize{QPageSize::A4};
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    int marginLeft = 1440, marginTop = 1440, marginRight = 1440, marginBottom = 1440;  // twips
    QSize previewSize;  // twips; empty for a size of the window's choosing
    Rows data;

    // Adds a band; the name defaults to the runtime's: Section4 report header, Section2 page
    // header, Section1 detail, Section3 page footer, Section5 report footer. One band per kind.
    Section& add(Band band, int height, const QString& name = {});
    // Bands and controls by name; throw Failure when there is none. Control names are unique
    // within a report.
    Section& section(const QString& name);
    const Section& section(const QString& name) const;
    Control& control(const QString& name);
    const Control& control(const QString& name) const;
    const Section* find(Band band) const;  // nullptr when the report has no such band
    const std::deque<Section>& sections() const { return sections_; }

    QPageLayout pageLayout() const;

private:
    std::deque<Section> sections_;
};

// --- The page model ------------------------------------------------------------------------

struct TextRun {
    QString section, control;
    QString text;
    QRect rect;  // twips from the top left of the page body
    QString face;  // the installed font face used
    double size = 9;
    bool bold = false, italic = false;
    Align align = Align::Left;
    QColor color = Qt::black;
    QColor back;  // invalid: none
    bool framed = false;
    // Lines break within the rect's width: the text of a growing control (Control::canGrow),
    // or one that its place holds on no single line at the least size a text is set in
    // (kLeastTextPoints).
    bool wrap = false;
    bool wrapAnywhere = false;  // with wrap: a word longer than the line breaks between any two characters
    int lineWidth = 15;
};

// A text wider than its place is set smaller until it fits on one line (its baseline kept),
// down to the least size a text is set in: the larger of kLeastTextPoints and a share
// (kLeastTextShare) of the size the layout gives it, so that a heading stays larger than the
// lines under it. Below that it wraps within its place at that size, and where even that does
// not hold it, it is set smaller still until it lies whole in its place. A text that fits
// prints as the layout sets it; a growing text wraps and grows its band instead.
// 5.5 points is still read on paper, and is the size at which the lists' line of 240 twips
// (12 points) holds two lines of the IPA faces (1.076 of the size each).
constexpr double kLeastTextPoints = 5.5;
constexpr double kLeastTextShare = 0.5;

struct LineRun {
    QString section, control;
    QPoint from, to;
    int width = 15;
    QColor color = Qt::black;
};

struct BoxRun {
    QString section, control;
    QRect rect;
    int width = 15;
    QColor color = Qt::black;
    QColor fill;  // invalid: none
};

struct ImageRun {
    QString section, control;
    QRect rect;
    QImage image;
};

namespace detail {
struct PageContent;  // what a page's bands printed, and where
struct PageRunLists {
    std::vector<TextRun> texts;
    std::vector<LineRun> lines;
    std::vector<BoxRun> boxes;
    std::vector<ImageRun> images;
};
// The runs of a page's content, made the first time they are read; empty lists for none.
const PageRunLists& runLists(const PageContent* content);
}  // namespace detail

// The runs of one kind on a page, read like a constant vector. A laid-out page keeps which
// band printed which row where; its runs, texts formatted, are made when first read.
template <class Run, std::vector<Run> detail::PageRunLists::*List>
class PageRuns {
public:
    using value_type = Run;
    using const_iterator = typename std::vector<Run>::const_iterator;
    using iterator = const_iterator;

    PageRuns() = default;
    explicit PageRuns(std::shared_ptr<const detail::PageContent> content) : content_(std::move(content)) {}

    const_iterator begin() const { return all().begin(); }
    const_iterator end() const { return all().end(); }
    size_t size() const { return all().size(); }
    bool empty() const { return all().empty(); }
    const Run& operator[](size_t i) const { return all()[i]; }
    const Run& front() const { return all().front(); }
    const Run& back() const { return all().back(); }

private:
    const std::vector<Run>& all() const { return detail::runLists(content_.get()).*List; }
    std::shared_ptr<const detail::PageContent> content_;
};

struct Page {
    int number = 1;
    PageRuns<TextRun, &detail::PageRunLists::texts> texts;
    PageRuns<LineRun, &detail::PageRunLists::lines> lines;
    PageRuns<BoxRun, &detail::PageRunLists::boxes> boxes;
    PageRuns<ImageRun, &detail::PageRunLists::images> images;

    // The first text of a control on this page; nullptr when it does not print here.
    const TextRun* text(const QString& control) const;
    // Every text of the page, in printing order.
    QStringList allTexts() const;
    bool contains(const QString& text) const;
};

struct Document {
    QString title;
    QPageLayout pageLayout;
    // Twips of the layout: the page inside its margins, as the pages are laid out on it. On a
    // paper that does not hold the layout it is the paper's, enlarged by 1 / scale.
    QSize body;
    std::vector<Page> pages;
    // The size the pages are drawn at: 1, or less on a paper narrower (or shorter) than the
    // layout, where every page is drawn smaller by one scale across and down, so that all the
    // layout prints inside the paper's margins.
    double scale = 1;

    // The texts a control printed, over all pages in order (a detail field: one per row).
    QStringList texts(const QString& control) const;
};

// Told how far a long report has come: the pages laid out, or painted, so far.
using Progress = std::function<void(int pages)>;

// Lays the report out on its own page settings, or on another page layout (the printer's),
// telling `progress` of each page it begins. Where the paper's body (inside its margins) is
// narrower than the layout's controls reach, or too short for its page header, page footer and a
// band kept together, the pages are laid out on a body enlarged to hold them and drawn smaller
// (Document::scale); a paper that holds the layout has it at its own size. Throws Failure for a field or function bound to a
// column the rows do not have.
Document layout(const Report& report);
Document layout(const Report& report, const QPageLayout& page, const Progress& progress = {});

// Paints the pages onto a device whose page layout is the document's (a printer, a PDF),
// telling `progress` of each page painted.
void paint(const Document& document, QPagedPaintDevice& device, const Progress& progress = {});
// Writes the report as a PDF file; throws Failure when the file cannot be written.
void savePdf(const Report& report, const QString& path);
// A value as a text box with this format prints it. Null prints empty. Number formats
// "#,##0", "##,##0", "0", "00", "0000", "000000", "#,##0.00", "0.0" ..., and with a trailing
// "%" the percentage ("0.00%": 0.25 prints as 25.00%) (half away from zero;
// a numeric text is formatted as its number, other text prints as it is). Date formats
// `yyyy"年"M"月"d"日"`, "yyyy年m月d日", "yyyy/m/d", "yyyy/mm/dd", "Long Date" (a stored ISO
// date text or a QDate). No format: the value as text.
QString formatValue(const QVariant& value, const QString& format);

// The installed face for a font name of the layouts (fonts::face: IPAPGothic for
// "ＭＳ Ｐゴシック", IPAMincho for "ＭＳ 明朝", ...; other names as they are).
QString fontFace(const QString& name);

}  // namespace report
