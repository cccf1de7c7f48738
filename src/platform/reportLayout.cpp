#include "platform/report.h"

#include "platform/reportInternal.h"

#include <QFontMetricsF>

#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

// Laying a report out into pages: bands flow down the pages between the page header and the
// page footer, wrapping texts grow their band, and a band that does not fit is carried to the
// next page or split there. A text that does not wrap and is wider than its place is set
// smaller, or wrapped within it, as its page is made (fitToPlace).
//
// A page keeps which band printed which row at which height; the runs of a band printed
// whole are made from its plan when the page is first read, so that laying out a long list
// neither formats nor stores every text of every page at once. Bands that grew or were split
// keep their runs as laid out.

namespace report {

namespace detail {

struct AdvanceBound;

// One band as every printing of it repeats it: its runs relative to the band's top, the
// texts of labels (report caption in) and functions made, the fields' columns and formats.
struct BandPlan {
    int height = 0;
    bool keepTogether = true;
    bool grows = false;  // a wrapping text: each printing is measured
    std::vector<TextRun> texts;
    std::vector<int> columns;  // per text: the field's column; -1 for labels and functions
    std::vector<QString> formats;
    std::vector<bool> fromLabel;  // per text: whether page variables apply
    std::vector<const AdvanceBound*> bounds;  // per text: its font's (Source::bounds)
    std::vector<LineRun> lines;
    std::vector<BoxRun> boxes;
    std::vector<ImageRun> images;

    QString text(size_t i, const Rows& rows, int row) const {
        return columns[i] >= 0 ? formatValue(rows.value(row, columns[i]), formats[i]) : texts[i].text;
    }
};

// --- Texts in their places ------------------------------------------------------------------

// What a font's characters take across, to bound a text's width without laying it out: each
// printable ASCII character's advance, and for any other the widest glyph's (at least the
// size itself, for a character that another face stands in for).
struct AdvanceBound {
    std::array<double, 0x7F - 0x20> ascii{};
    double other = 0;

    explicit AdvanceBound(const QFont& font) {
        const QFontMetricsF fm(font);
        for (char16_t c = 0x20; c < 0x7F; ++c) ascii[c - 0x20] = fm.horizontalAdvance(QChar(c));
        other = std::max(fm.maxWidth(), 1.5 * font.pixelSize());
    }

    // Whether the text, however it is laid out, is no wider than the room.
    bool within(const QString& text, double room) const {
        constexpr double kSlack = 1.02;  // for kerning, which is mostly none
        double width = 0;
        for (const QChar c : text) {
            const char16_t u = c.unicode();
            width += u >= 0x20 && u < 0x7F ? ascii[u - 0x20] : other;
            if (width * kSlack > room) return false;
        }
        return true;
    }
};

// The bounds of the fonts a document prints in, each made once; pages may be made on any
// thread.
class AdvanceBounds {
public:
    const AdvanceBound& of(const TextRun& t) const {
        const Key key{t.face, std::lround(t.size * 20), t.bold, t.italic};
        const std::lock_guard lock(mutex_);
        auto it = bounds_.find(key);
        if (it == bounds_.end()) it = bounds_.emplace(key, AdvanceBound(qfont(t))).first;
        return it->second;
    }

private:
    using Key = std::tuple<QString, long, bool, bool>;  // face, size in twips, bold, italic
    mutable std::mutex mutex_;
    mutable std::map<Key, AdvanceBound> bounds_;  // references stay valid as it grows
};

// The text's width on one line (its own lines, where it holds line breaks).
double naturalWidth(const TextRun& t) {
    const QFontMetricsF fm(qfont(t));
    if (!t.text.contains(QLatin1Char('\n'))) return fm.horizontalAdvance(t.text);
    TextRun unwrapped = t;
    unwrapped.wrap = false;
    return fm.boundingRect(QRectF(0, 0, 1e9, 1e9), textFlags(unwrapped), t.text).width();
}

// What a wrapping text takes within its rect's width: breaking between words, or between any
// two characters where a word is longer than the line (wrapAnywhere set so).
QSizeF wrappedNeed(TextRun& t) {
    const QFontMetricsF fm(qfont(t));
    const QRectF room(0, 0, t.rect.width(), 1e9);
    t.wrapAnywhere = false;
    QSizeF need = fm.boundingRect(room, textFlags(t), t.text).size();
    if (need.width() > t.rect.width()) {
        t.wrapAnywhere = true;
        need = fm.boundingRect(room, textFlags(t), t.text).size();
    }
    return need;
}

// The least size a text of the layout's size is set in (see kLeastTextPoints).
double leastSize(double size) { return std::min(size, std::max(kLeastTextPoints, size * kLeastTextShare)); }

// Sets a text that does not wrap at a smaller size on one line, on the baseline it had (a
// framed or filled text keeps its rect, which is its frame).
void setOnOneLine(TextRun& t, int pixels) {
    const double before = QFontMetricsF(qfont(t)).ascent();
    t.size = pixels / 20.0;
    if (t.framed || t.back.isValid()) return;
    const int drop = int(std::floor(before - QFontMetricsF(qfont(t)).ascent()));
    if (drop > 0 && drop < t.rect.height()) t.rect.setTop(t.rect.top() + drop);
}

// A text that does not wrap, wider than its place: set smaller, or wrapped within its place
// (kLeastTextPoints). Sizes go in steps of a twip, the unit the fonts are set in.
void fitToPlace(TextRun& t, const AdvanceBound& bound) {
    const int room = t.rect.width();
    if (t.wrap || t.text.isEmpty() || room <= 0 || bound.within(t.text, room)) return;
    const double natural = naturalWidth(t);
    if (natural <= room) return;
    const int given = std::max(1, int(std::lround(t.size * 20)));
    const int least = std::max(1, int(std::lround(leastSize(t.size) * 20)));
    // On one line: the size in the room's proportion, and a step smaller while it is still wider.
    TextRun line = t;
    int onLine = std::min(given - 1, int(std::floor(given * room / natural)));
    for (; onLine > 1; --onLine) {
        line.size = onLine / 20.0;
        if (naturalWidth(line) <= room) break;
    }
    onLine = std::max(onLine, 1);
    if (onLine >= least) {
        setOnOneLine(t, onLine);
        return;
    }
    // Wrapped within the place: at the least size, or the largest below it that the place holds.
    TextRun wrapped = t;
    wrapped.wrap = true;
    const auto holds = [&](int pixels) {
        wrapped.size = pixels / 20.0;
        const QSizeF need = wrappedNeed(wrapped);
        return need.width() <= room && need.height() <= t.rect.height();
    };
    int best = 0;
    if (holds(least)) {
        best = least;
    } else {
        int low = onLine, high = least - 1;  // a size above `high` does not hold it
        while (low <= high) {
            const int mid = (low + high + 1) / 2;
            if (holds(mid)) {
                best = mid;
                low = mid + 1;
            } else {
                high = mid - 1;
            }
        }
    }
    if (best <= onLine) {
        setOnOneLine(t, onLine);
        return;
    }
    t.size = best / 20.0;
    t.wrap = true;
    wrappedNeed(t);
}

// What every page of a document is made from.
struct Source {
    std::array<BandPlan, 5> bands;  // by Band
    Rows rows;
    int pageCount = 0;
    AdvanceBounds bounds;
};

// One printing of a band: its runs relative to the band's top, before they go on a page.
// A band printed whole keeps only its band and row (`plain`); one that grew or is split
// holds its runs.
struct Fragment {
    int height = 0;
    bool keepTogether = true;
    int band = 0;
    int row = -1;
    bool plain = true;
    std::vector<TextRun> texts;
    std::vector<bool> fromLabel;  // per text: whether page variables apply
    std::vector<LineRun> lines;
    std::vector<BoxRun> boxes;
    std::vector<ImageRun> images;
};

struct PageContent {
    struct Printing {
        int top;
        int fragment;  // index in fragments; -1 for a plain band
        int band;
        int row;
    };
    std::shared_ptr<const Source> source;
    int number = 1;
    std::vector<Printing> printings;
    std::vector<Fragment> fragments;
    mutable std::once_flag made;
    mutable PageRunLists runs;

    void make() const {
        const QString number = QString::number(this->number);
        const QString count = QString::number(source->pageCount);
        auto pageVariables = [&](QString& text) {
            text.replace(QLatin1String("%p"), number);
            text.replace(QLatin1String("%P"), count);
        };
        for (const Printing& p : printings) {
            const QPoint offset(0, p.top);
            if (p.fragment >= 0) {
                const Fragment& f = fragments[size_t(p.fragment)];
                for (size_t i = 0; i < f.texts.size(); ++i) {
                    TextRun t = f.texts[i];
                    t.rect.translate(offset);
                    if (f.fromLabel[i]) pageVariables(t.text);
                    if (!t.wrap) fitToPlace(t, source->bounds.of(t));
                    runs.texts.push_back(std::move(t));
                }
                add(f.lines, f.boxes, f.images, offset);
            } else {
                const BandPlan& b = source->bands[size_t(p.band)];
                for (size_t i = 0; i < b.texts.size(); ++i) {
                    TextRun t = b.texts[i];
                    t.text = b.text(i, source->rows, p.row);
                    t.rect.translate(offset);
                    if (b.fromLabel[i]) pageVariables(t.text);
                    if (!t.wrap) fitToPlace(t, *b.bounds[i]);
                    runs.texts.push_back(std::move(t));
                }
                add(b.lines, b.boxes, b.images, offset);
            }
        }
    }

    void add(const std::vector<LineRun>& lines, const std::vector<BoxRun>& boxes, const std::vector<ImageRun>& images,
             const QPoint& offset) const {
        for (LineRun l : lines) {
            l.from += offset;
            l.to += offset;
            runs.lines.push_back(std::move(l));
        }
        for (BoxRun b : boxes) {
            b.rect.translate(offset);
            runs.boxes.push_back(std::move(b));
        }
        for (ImageRun i : images) {
            i.rect.translate(offset);
            runs.images.push_back(std::move(i));
        }
    }
};

const PageRunLists& runLists(const PageContent* content) {
    static const PageRunLists none;
    if (!content) return none;
    std::call_once(content->made, [content] { content->make(); });
    return content->runs;
}

}  // namespace detail

namespace {

using namespace detail;

// The page inside its margins, in twips.
QSize bodyOf(const QPageLayout& page) {
    const QRectF body = page.paintRect(QPageLayout::Point);
    return QSize(int(std::lround(body.width() * 20)), int(std::lround(body.height() * 20)));
}

const Section* visibleBand(const Report& r, Band band) {
    const Section* s = r.find(band);
    return s && s->visible ? s : nullptr;
}

// What the layout needs of a page, in twips: as wide as its controls reach, and as high as its
// page header and page footer with the tallest band kept together between them. No more than its
// own paper gives, so that a layout laid out on its own paper is never drawn smaller.
QSize layoutNeeds(const Report& r) {
    int width = 0;
    for (const Section& s : r.sections()) {
        if (!s.visible) continue;
        for (const Control& c : s.controls())
            if (c.visible) width = std::max(width, c.kind == Kind::Line ? std::max(c.left, c.left + c.width) : c.left + c.width);
    }
    const auto height = [&r](Band band, bool keptTogetherOnly = false) {
        const Section* s = visibleBand(r, band);
        return s && (s->keepTogether || !keptTogetherOnly) ? s->height : 0;
    };
    const int kept = std::max({height(Band::ReportHeader, true), height(Band::Detail, true), height(Band::ReportFooter, true)});
    const QSize own = bodyOf(r.pageLayout());
    return QSize(std::min(width, own.width()),
                 std::min(height(Band::PageHeader) + height(Band::PageFooter) + kept, own.height()));
}

// The scale at which the layout fits the paper's body: 1 where it holds the layout.
double fitScale(const QSize& needs, const QSize& body) {
    double scale = 1;
    if (needs.width() > body.width()) scale = std::min(scale, double(body.width()) / needs.width());
    if (needs.height() > body.height()) scale = std::min(scale, double(body.height()) / needs.height());
    return scale > 0 ? scale : 1;  // a paper with no room inside its margins: as it is
}

class Layouter {
public:
    Layouter(const Report& r, const QPageLayout& page, const Progress& progress)
        : r_(r), progress_(progress), source_(std::make_shared<Source>()) {
        doc_.title = r.caption;
        doc_.pageLayout = page;
        const QSize paper = bodyOf(page);
        doc_.scale = fitScale(layoutNeeds(r), paper);
        // Laid out on the paper as the layout sees it at that scale: no more than the paper holds.
        doc_.body = doc_.scale == 1 ? paper
                                    : QSize(int(std::floor(paper.width() / doc_.scale + 1e-6)),
                                            int(std::floor(paper.height() / doc_.scale + 1e-6)));
        reportHeader_ = visibleBand(r, Band::ReportHeader);
        pageHeader_ = visibleBand(r, Band::PageHeader);
        detail_ = visibleBand(r, Band::Detail);
        pageFooter_ = visibleBand(r, Band::PageFooter);
        reportFooter_ = visibleBand(r, Band::ReportFooter);
    }

    Document run() {
        checkColumns();
        computeFunctions();
        for (const Section* s : {reportHeader_, pageHeader_, detail_, pageFooter_, reportFooter_})
            if (s) plan(*s);
        source_->rows = r_.data;
        startPage(true);
        if (detail_)
            for (int row = 0; row < r_.data.size(); ++row) {
                currentRow_ = row;
                flow(fragment(*detail_));
            }
        if (reportFooter_) flow(fragment(*reportFooter_));
        finishPage();
        source_->pageCount = int(doc_.pages.size());
        for (size_t i = 0; i < doc_.pages.size(); ++i) {
            Page& page = doc_.pages[i];
            std::shared_ptr<const PageContent> content = std::move(contents_[i]);
            page.texts = decltype(page.texts)(content);
            page.lines = decltype(page.lines)(content);
            page.boxes = decltype(page.boxes)(content);
            page.images = decltype(page.images)(std::move(content));
        }
        return std::move(doc_);
    }

private:
    void checkColumns() const {
        for (const Section& s : r_.sections())
            for (const Control& c : s.controls()) {
                if (!c.visible || (c.kind != Kind::Field && c.kind != Kind::Function) || c.dataField.isEmpty()) continue;
                if (r_.data.columnIndex(c.dataField) < 0)
                    throw layoutFailure(QStringLiteral("レポートのデータに列「%1」がありません。（%2）").arg(c.dataField, c.name));
            }
    }

    // Every function's total, in one pass over the rows: each column's sum and count read
    // once, however many functions total it.
    void computeFunctions() {
        struct Total {
            int column;
            std::int64_t total = 0;
            std::int64_t count = 0;
            const Control* firstControl;  // named when a value is not a number
        };
        std::vector<Total> totals;
        std::vector<std::pair<const Control*, size_t>> functions;  // and their column's total
        for (const Section& s : r_.sections())
            for (const Control& c : s.controls()) {
                if (c.kind != Kind::Function || !c.visible || c.dataField.isEmpty()) continue;
                const int column = r_.data.columnIndex(c.dataField);
                auto t = std::find_if(totals.begin(), totals.end(), [&](const Total& t) { return t.column == column; });
                if (t == totals.end()) t = totals.insert(totals.end(), Total{column, 0, 0, &c});
                functions.emplace_back(&c, size_t(t - totals.begin()));
            }
        if (totals.empty()) return;
        for (int row = 0; row < r_.data.size(); ++row)
            for (Total& t : totals) {
                const RowSource::Number n = r_.data.number(row, t.column);
                if (n.blank) continue;
                if (!n.exact)
                    throw layoutFailure(QStringLiteral("列「%1」の値「%2」は数値ではありません。（%3）")
                                            .arg(t.firstControl->dataField, r_.data.value(row, t.column).toString(),
                                                 t.firstControl->name));
                t.total += *n.exact;
                ++t.count;
            }
        for (const auto& [control, total] : functions) {
            const Control& c = *control;
            const Total& t = totals[total];
            const NumberPattern pattern =
                numberPattern(c.format.isEmpty() ? QStringLiteral("0.####") : c.format).value_or(NumberPattern{});
            QString text;
            if (c.aggregate == Aggregate::Sum) text = formatRatio(t.total, 1, pattern);
            else if (t.count > 0) text = formatRatio(t.total, t.count, pattern);
            functions_[&c] = text;
        }
    }

    // The band's plan: each visible control's run made once, with its text where every
    // printing shows the same.
    void plan(const Section& s) {
        BandPlan& b = source_->bands[size_t(s.band)];
        b.height = s.height;
        b.keepTogether = s.keepTogether;
        for (const Control& c : s.controls()) {
            if (!c.visible) continue;
            switch (c.kind) {
            case Kind::Label: {
                TextRun t = textRun(s, c);
                t.text = c.caption;
                t.text.replace(QLatin1String("%i"), r_.caption);
                addText(b, std::move(t), -1, {}, true);
                break;
            }
            case Kind::Field:
                addText(b, textRun(s, c), c.dataField.isEmpty() ? -1 : r_.data.columnIndex(c.dataField), c.format, false);
                break;
            case Kind::Function: {
                const auto it = functions_.find(&c);
                TextRun t = textRun(s, c);
                if (it != functions_.end()) t.text = it->second;
                addText(b, std::move(t), -1, {}, false);
                break;
            }
            case Kind::Line:
                b.lines.push_back({s.name, c.name, QPoint(c.left, c.top), QPoint(c.left + c.width, c.top + c.height),
                                   c.lineWidth, c.foreColor});
                break;
            case Kind::Box:
                b.boxes.push_back({s.name, c.name, QRect(c.left, c.top, c.width, c.height), c.lineWidth, c.foreColor,
                                   c.backColor});
                break;
            case Kind::Image:
                if (!c.image.isNull()) b.images.push_back({s.name, c.name, QRect(c.left, c.top, c.width, c.height), c.image});
                break;
            }
        }
        for (const TextRun& t : b.texts) b.bounds.push_back(&source_->bounds.of(t));
    }

    static void addText(BandPlan& b, TextRun t, int column, const QString& format, bool fromLabel) {
        b.grows = b.grows || t.wrap;
        b.texts.push_back(std::move(t));
        b.columns.push_back(column);
        b.formats.push_back(format);
        b.fromLabel.push_back(fromLabel);
    }

    TextRun textRun(const Section& s, const Control& c) const {
        TextRun t;
        t.section = s.name;
        t.control = c.name;
        t.rect = QRect(c.left, c.top, c.width, c.height);
        t.face = fontFace(c.font.name.isEmpty() ? r_.font.name : c.font.name);
        t.size = c.font.size > 0 ? c.font.size : (r_.font.size > 0 ? r_.font.size : 9);
        t.bold = c.font.bold;
        t.italic = c.font.italic;
        t.align = c.align;
        t.color = c.foreColor;
        t.back = c.backColor;
        t.framed = c.border;
        t.wrap = c.canGrow;
        t.lineWidth = c.lineWidth;
        return t;
    }

    // A printing of the band with the current row (the first row outside the detail band).
    Fragment fragment(const Section& s) const {
        const BandPlan& b = source_->bands[size_t(s.band)];
        Fragment f;
        f.height = b.height;
        f.keepTogether = b.keepTogether;
        f.band = int(s.band);
        f.row = currentRow_ >= 0 ? currentRow_ : (r_.data.empty() ? -1 : 0);
        if (b.grows) {
            expand(f);
            grow(f);
        }
        return f;
    }

    // Gives a plain fragment its runs, for measuring or splitting.
    void expand(Fragment& f) const {
        if (!f.plain) return;
        const BandPlan& b = source_->bands[size_t(f.band)];
        f.plain = false;
        f.texts = b.texts;
        for (size_t i = 0; i < b.texts.size(); ++i)
            if (b.columns[i] >= 0) f.texts[i].text = b.text(i, r_.data, f.row);
        f.fromLabel = b.fromLabel;
        f.lines = b.lines;
        f.boxes = b.boxes;
        f.images = b.images;
    }

    // Wrapping texts that need more room than their height push what lies below them down,
    // stretch the lines and boxes that reach below them, and make the band taller. A word
    // longer than its line breaks between any two characters.
    static void grow(Fragment& f) {
        int growth = 0;
        int below = 0;  // the bottom of the control that grew most, before growing
        for (TextRun& t : f.texts) {
            if (!t.wrap || t.text.isEmpty()) continue;
            const QFontMetricsF fm(qfont(t));
            const QSizeF need = wrappedNeed(t);
            // A single line that overfills its box a little does not make the band grow.
            const int extra = int(std::ceil(need.height())) - std::max(t.rect.height(), int(std::ceil(fm.height())));
            if (extra <= 0) continue;
            if (extra > growth) {
                growth = extra;
                below = t.rect.top() + t.rect.height();
            }
            t.rect.setHeight(t.rect.height() + extra);
        }
        if (growth <= 0) return;
        for (TextRun& t : f.texts)
            if (t.rect.top() >= below) t.rect.translate(0, growth);
        for (ImageRun& i : f.images)
            if (i.rect.top() >= below) i.rect.translate(0, growth);
        for (BoxRun& b : f.boxes) {
            if (b.rect.top() >= below) b.rect.translate(0, growth);
            else if (b.rect.bottom() + 1 >= below) b.rect.setHeight(b.rect.height() + growth);
        }
        for (LineRun& l : f.lines) {
            QPoint& low = l.from.y() >= l.to.y() ? l.from : l.to;
            QPoint& high = l.from.y() >= l.to.y() ? l.to : l.from;
            if (high.y() >= below) high.ry() += growth;
            if (low.y() >= below) low.ry() += growth;
        }
        f.height += growth;
    }

    // Splits a fragment at `cut` (twips from its top): what lies above goes into the result,
    // what lies below stays in `f`, moved up. Texts and images are never cut; lines and boxes
    // are cut in two.
    static Fragment split(Fragment& f, int cut) {
        Fragment head;
        head.height = cut;
        head.plain = false;
        Fragment tail;
        tail.height = f.height - cut;
        tail.keepTogether = f.keepTogether;
        tail.plain = false;
        for (size_t i = 0; i < f.texts.size(); ++i) {
            TextRun t = f.texts[i];
            if (t.rect.top() < cut) {
                head.texts.push_back(t);
                head.fromLabel.push_back(f.fromLabel[i]);
            } else {
                t.rect.translate(0, -cut);
                tail.texts.push_back(t);
                tail.fromLabel.push_back(f.fromLabel[i]);
            }
        }
        for (ImageRun i : f.images) {
            if (i.rect.top() < cut) {
                head.images.push_back(i);
            } else {
                i.rect.translate(0, -cut);
                tail.images.push_back(i);
            }
        }
        for (const BoxRun& b : f.boxes) {
            const int top = b.rect.top(), bottom = b.rect.top() + b.rect.height();
            if (top < cut) {
                BoxRun h = b;
                h.rect.setHeight(std::min(bottom, cut) - top);
                head.boxes.push_back(h);
            }
            if (bottom > cut) {
                BoxRun t = b;
                t.rect = QRect(b.rect.left(), std::max(top, cut) - cut, b.rect.width(), bottom - std::max(top, cut));
                tail.boxes.push_back(t);
            }
        }
        for (const LineRun& l : f.lines) {
            const QPoint a = l.from.y() <= l.to.y() ? l.from : l.to;
            const QPoint b = l.from.y() <= l.to.y() ? l.to : l.from;
            auto at = [&](int y) {
                if (b.y() == a.y()) return QPoint(a.x(), y);
                return QPoint(a.x() + int(std::lround(double(b.x() - a.x()) * (y - a.y()) / (b.y() - a.y()))), y);
            };
            if (a.y() < cut || (a.y() == cut && b.y() == cut)) {
                LineRun h = l;
                h.from = a;
                h.to = b.y() <= cut ? b : at(cut);
                head.lines.push_back(h);
            }
            if (b.y() > cut) {
                LineRun t = l;
                t.from = (a.y() >= cut ? a : at(cut)) - QPoint(0, cut);
                t.to = b - QPoint(0, cut);
                tail.lines.push_back(t);
            }
        }
        f = std::move(tail);
        return head;
    }

    int limit() const { return doc_.body.height() - (pageFooter_ ? pageFooter_->height : 0); }

    void startPage(bool first) {
        Page p;
        p.number = int(doc_.pages.size()) + 1;
        auto content = std::make_shared<PageContent>();
        content->source = source_;
        content->number = p.number;
        // A page mostly holds as much as the one before: room made once, not grown step by step.
        if (!contents_.empty()) content->printings.reserve(contents_.back()->printings.size());
        doc_.pages.push_back(std::move(p));
        contents_.push_back(std::move(content));
        y_ = 0;
        if (progress_) progress_(int(doc_.pages.size()));
        if (first && reportHeader_) {
            flow(fragment(*reportHeader_));
            if (doc_.pages.size() > 1) return;  // a header longer than a page; the last page has its heading
        }
        if (pageHeader_) {
            Fragment f = fragment(*pageHeader_);
            const int height = f.height;
            put(std::move(f), y_);
            y_ += height;
        }
    }

    void finishPage() {
        if (pageFooter_) put(fragment(*pageFooter_), limit());
    }

    void newPage() {
        finishPage();
        startPage(false);
    }

    // Places a band where the page has room for it, starting new pages as needed.
    void flow(Fragment f) {
        const int freshRoom = limit() - (pageHeader_ ? pageHeader_->height : 0);
        for (int guard = 0; guard < 100000; ++guard) {
            const int room = limit() - y_;
            if (f.height <= room) {
                const int height = f.height;
                put(std::move(f), y_);
                y_ += height;
                return;
            }
            // A new page would give no more room: the page is as fresh as a page gets. Not so on the
            // first page under the report header, where a band kept together that a new page holds
            // goes on to it.
            const bool fresh = room >= freshRoom;
            if (!fresh && (f.keepTogether ? f.height <= freshRoom : room <= 0)) {
                newPage();
                continue;
            }
            if (room <= 0) {  // the headers fill the page: print over the foot rather than loop
                const int height = f.height;
                put(std::move(f), y_);
                y_ += height;
                return;
            }
            expand(f);
            int cut = room;
            for (const TextRun& t : f.texts)
                if (t.rect.top() < cut && t.rect.top() + t.rect.height() > cut) cut = std::min(cut, t.rect.top());
            for (const ImageRun& i : f.images)
                if (i.rect.top() < cut && i.rect.top() + i.rect.height() > cut) cut = std::min(cut, i.rect.top());
            if (cut <= 0) {
                if (!fresh) {
                    newPage();
                    continue;
                }
                cut = room;  // a text taller than a page: it prints whole, over the foot
            }
            Fragment head = split(f, cut);
            put(std::move(head), y_);
            newPage();
        }
    }

    void put(Fragment f, int top) {
        PageContent& page = *contents_.back();
        if (f.plain) {
            page.printings.push_back({top, -1, f.band, f.row});
        } else {
            page.printings.push_back({top, int(page.fragments.size()), f.band, f.row});
            page.fragments.push_back(std::move(f));
        }
    }

    const Report& r_;
    const Progress& progress_;
    Document doc_;
    const Section* reportHeader_;
    const Section* pageHeader_;
    const Section* detail_;
    const Section* pageFooter_;
    const Section* reportFooter_;
    std::map<const Control*, QString> functions_;
    std::shared_ptr<Source> source_;
    std::vector<std::shared_ptr<PageContent>> contents_;  // by page, until the pages are done
    int currentRow_ = -1;
    int y_ = 0;
};

}  // namespace

Document layout(const Report& report, const QPageLayout& page, const Progress& progress) {
    return Layouter(report, page, progress).run();
}

Document layout(const Report& report) { return layout(report, report.pageLayout()); }

}  // namespace report
