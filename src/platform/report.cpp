/*
 * Holds the data and the layout that a report is made from, and answers questions about the
 * finished pages. Rows keeps values in one flat list or passes reads on to a shared source.
 * Sections and controls are stored in deques, so the references handed out while a layout is being
 * built stay valid as more are added. Lookups by control or section name throw a Failure when
 * nothing matches, whereas an unknown column or band gives -1, null or nullptr.
 */
#include "platform/report.h"

#include "platform/db.h"
#include "platform/reportInternal.h"

#include <QSqlQuery>
#include <QSqlRecord>

// The report model: the rows, the layout's bands and controls, and the page model's queries.
// Formats and fonts are in reportFormats.cpp, the layout into pages in reportLayout.cpp,
// painting and PDF in reportPaint.cpp, the preview in reportPreview.cpp.

namespace report {

using detail::layoutFailure;

// Puts one fixed summary on the layout errors; the argument becomes the detail that says what was
// wrong.
Failure detail::layoutFailure(const QString& what) {
    return Failure(QStringLiteral("帳票を作成できませんでした。"), what);
}

// --- Rows ------------------------------------------------------------------------------------

Rows Rows::fromQuery(QSqlQuery& query) {
    const QSqlRecord rec = query.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
    Rows rows(names);
    while (query.next()) {
        // Values go in row after row without separators; value() finds them again from the column
        // count alone.
        for (int i = 0; i < rec.count(); ++i) rows.values_ << query.value(i);
        ++rows.rows_;
    }
    return rows;
}

Rows Rows::fromSql(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    QSqlQuery q = sql::exec(db, statement, binds);
    return fromQuery(q);
}

// Fills a short row with nulls so that each row takes exactly columns_.size() places: with 3
// columns, 2 values get one null. A longer row is refused, since it would shift the rows after it.
void Rows::append(QVariantList values) {
    if (source_) throw layoutFailure(QStringLiteral("値の元が決まっている行には追加できません。"));
    if (values.size() > columns_.size())
        throw layoutFailure(QStringLiteral("行の値（%1個）が列（%2個）より多くあります。").arg(values.size()).arg(columns_.size()));
    values_ += values;
    for (qsizetype i = values.size(); i < columns_.size(); ++i) values_ << QVariant();
    ++rows_;
}

// Ignores case, unlike Recordset's column lookup. If two columns share a name, the first one is
// found.
int Rows::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Rows::value(int row, int column) const {
    if (row < 0 || row >= size() || column < 0 || column >= columns_.size()) return {};
    if (source_) return source_->value(row, column);
    // With 3 columns, row 2 and column 1 give 2 × 3 + 1 = 7. The cast comes before the
    // multiplication so that a large table does not overflow int.
    return values_[qsizetype(row) * columns_.size() + column];
}

QVariant Rows::value(int row, const QString& column) const { return value(row, columnIndex(column)); }

RowSource::Number RowSource::number(int row, int column) const { return detail::totalsNumber(value(row, column)); }

// Asks the source's own number(), which may answer without making a QVariant. Unlike value(), it
// tests no range: the caller must pass a row and column that exist.
RowSource::Number Rows::number(int row, int column) const {
    if (source_) return source_->number(row, column);
    return detail::totalsNumber(values_[qsizetype(row) * columns_.size() + column]);
}

// --- Layout definition -------------------------------------------------------------------

Control& Section::add(Control c) {
    controls_.push_back(std::move(c));
    return controls_.back();
}

Control& Section::label(const QString& name, int left, int top, int width, int height, const QString& caption) {
    Control c;
    c.kind = Kind::Label;
    c.name = name;
    c.left = left, c.top = top, c.width = width, c.height = height;
    c.caption = caption;
    return add(std::move(c));
}

// The helpers build on one another: average calls sum, sum calls field and field calls label. Each
// gets back the control already stored in the band and alters its kind or binding in place, so a
// change to label's defaults reaches them all.
Control& Section::field(const QString& name, int left, int top, int width, int height, const QString& dataField,
                        const QString& format) {
    Control& c = label(name, left, top, width, height);
    c.kind = Kind::Field;
    c.dataField = dataField;
    c.format = format;
    return c;
}

Control& Section::sum(const QString& name, int left, int top, int width, int height, const QString& dataField,
                      const QString& format) {
    Control& c = field(name, left, top, width, height, dataField, format);
    c.kind = Kind::Function;
    c.aggregate = Aggregate::Sum;
    return c;
}

Control& Section::average(const QString& name, int left, int top, int width, int height, const QString& dataField,
                          const QString& format) {
    Control& c = sum(name, left, top, width, height, dataField, format);
    c.aggregate = Aggregate::Average;
    return c;
}

// Stores the end point as a distance from the start, so width or height is negative for a line
// running left or up. hline at (0, 255) with width 9000 becomes width 9000 and height 0.
Control& Section::line(const QString& name, int x1, int y1, int x2, int y2) {
    Control& c = label(name, x1, y1, x2 - x1, y2 - y1);
    c.kind = Kind::Line;
    return c;
}

Control& Section::hline(const QString& name, int left, int top, int width) {
    return line(name, left, top, left + width, top);
}

Control& Section::vline(const QString& name, int left, int top, int height) {
    return line(name, left, top, left, top + height);
}

Control& Section::box(const QString& name, int left, int top, int width, int height) {
    Control& c = label(name, left, top, width, height);
    c.kind = Kind::Box;
    return c;
}

Control& Section::image(const QString& name, int left, int top, int width, int height, const QImage& picture) {
    Control& c = label(name, left, top, width, height);
    c.kind = Kind::Image;
    c.image = picture;
    return c;
}

// Returns the first control of that name in this band; the name must match in case too.
const Control& Section::control(const QString& name) const {
    for (const Control& c : controls_)
        if (c.name == name) return c;
    throw layoutFailure(QStringLiteral("セクション「%1」にコントロール「%2」がありません。").arg(this->name, name));
}

Control& Section::control(const QString& name) {
    // Shares the const search. The cast takes off only the const that as_const added, as this
    // object itself is not const.
    return const_cast<Control&>(std::as_const(*this).control(name));
}

namespace {
QString defaultName(Band band) {
    switch (band) {
    case Band::ReportHeader: return QStringLiteral("Section4");
    case Band::PageHeader: return QStringLiteral("Section2");
    case Band::Detail: return QStringLiteral("Section1");
    case Band::PageFooter: return QStringLiteral("Section3");
    case Band::ReportFooter: return QStringLiteral("Section5");
    }
    return {};
}
}  // namespace

// Refuses a second band of the same kind, which is what lets find() return a single band. Names
// are not compared, so of two bands given the same name section() returns the first.
Section& Report::add(Band band, int height, const QString& name) {
    if (find(band)) throw layoutFailure(QStringLiteral("レポートに同じ種類のセクションが二つあります。"));
    sections_.emplace_back(band, name.isEmpty() ? defaultName(band) : name, height);
    return sections_.back();
}

const Section& Report::section(const QString& name) const {
    for (const Section& s : sections_)
        if (s.name == name) return s;
    throw layoutFailure(QStringLiteral("レポートにセクション「%1」がありません。").arg(name));
}

Section& Report::section(const QString& name) { return const_cast<Section&>(std::as_const(*this).section(name)); }

// Searches the bands in the order they were added, hidden ones included, and returns the first
// match. A name used in two bands would therefore hide the later control.
const Control& Report::control(const QString& name) const {
    for (const Section& s : sections_)
        for (const Control& c : s.controls())
            if (c.name == name) return c;
    throw layoutFailure(QStringLiteral("レポートにコントロール「%1」がありません。").arg(name));
}

Control& Report::control(const QString& name) { return const_cast<Control&>(std::as_const(*this).control(name)); }

const Section* Report::find(Band band) const {
    for (const Section& s : sections_)
        if (s.band == band) return &s;
    return nullptr;
}

// Twips become points at 20 to the point: a margin of 1440 gives 72 points, one inch. Dividing by
// 20.0 keeps fractions of a point.
QPageLayout Report::pageLayout() const {
    return QPageLayout(pageSize, orientation,
                       QMarginsF(marginLeft / 20.0, marginTop / 20.0, marginRight / 20.0, marginBottom / 20.0),
                       QPageLayout::Point);
}

// --- Page model queries ----------------------------------------------------------------------

const TextRun* Page::text(const QString& control) const {
    for (const TextRun& t : texts)
        if (t.control == control) return &t;
    return nullptr;
}

QStringList Page::allTexts() const {
    QStringList out;
    for (const TextRun& t : texts) out << t.text;
    return out;
}

// Compares whole texts: a page printing "- 1 -" does not contain "1".
bool Page::contains(const QString& text) const { return allTexts().contains(text); }

// Reads the texts of each page, which formats those not read before, so the first call on a long
// document costs more than later ones.
QStringList Document::texts(const QString& control) const {
    QStringList out;
    for (const Page& p : pages)
        for (const TextRun& t : p.texts)
            if (t.control == control) out << t.text;
    return out;
}

}  // namespace report
