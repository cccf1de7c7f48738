#include "platform/report.h"

#include "platform/reportInternal.h"

#include <QFontMetricsF>

#include <cmath>
#include <map>

// Laying a report out into pages: bands flow down the pages between the page header and the
// page footer, wrapping texts grow their band, and a band that does not fit is carried to the
// next page or split there.

namespace report {

namespace {

using namespace detail;

// One printing of a band: its runs relative to the band's top, before they go on a page.
struct Fragment {
    int height = 0;
    std::vector<TextRun> texts;
    std::vector<bool> fromLabel;  // per text: whether page variables apply
    std::vector<LineRun> lines;
    std::vector<BoxRun> boxes;
    std::vector<ImageRun> images;
    bool keepTogether = true;
};

class Layouter {
public:
    Layouter(const Report& r, const QPageLayout& page) : r_(r) {
        doc_.title = r.caption;
        doc_.pageLayout = page;
        const QRectF body = page.paintRect(QPageLayout::Point);
        doc_.body = QSize(int(std::lround(body.width() * 20)), int(std::lround(body.height() * 20)));
        reportHeader_ = visible(r.find(Band::ReportHeader));
        pageHeader_ = visible(r.find(Band::PageHeader));
        detail_ = visible(r.find(Band::Detail));
        pageFooter_ = visible(r.find(Band::PageFooter));
        reportFooter_ = visible(r.find(Band::ReportFooter));
    }

    Document run() {
        checkColumns();
        computeFunctions();
        startPage(true);
        if (detail_)
            for (int row = 0; row < r_.data.size(); ++row) {
                currentRow_ = row;
                flow(fragment(*detail_));
            }
        if (reportFooter_) flow(fragment(*reportFooter_));
        finishPage();
        const QString count = QString::number(doc_.pages.size());
        for (auto [page, index] : pageCountRuns_) {
            QString& text = doc_.pages[page].texts[index].text;
            text.replace(QLatin1String("%P"), count);
        }
        return std::move(doc_);
    }

private:
    static const Section* visible(const Section* s) { return s && s->visible ? s : nullptr; }

    void checkColumns() const {
        for (const Section& s : r_.sections())
            for (const Control& c : s.controls()) {
                if (!c.visible || (c.kind != Kind::Field && c.kind != Kind::Function) || c.dataField.isEmpty()) continue;
                if (r_.data.columnIndex(c.dataField) < 0)
                    throw layoutFailure(QStringLiteral("レポートのデータに列「%1」がありません。（%2）").arg(c.dataField, c.name));
            }
    }

    void computeFunctions() {
        for (const Section& s : r_.sections())
            for (const Control& c : s.controls()) {
                if (c.kind != Kind::Function || !c.visible || c.dataField.isEmpty()) continue;
                const int col = r_.data.columnIndex(c.dataField);
                std::int64_t total = 0;
                std::int64_t count = 0;
                for (int row = 0; row < r_.data.size(); ++row) {
                    const QVariant v = r_.data.value(row, col);
                    if (v.isNull() || v.toString().trimmed().isEmpty()) continue;
                    const auto n = exactNumber(v);
                    if (!n)
                        throw layoutFailure(QStringLiteral("列「%1」の値「%2」は数値ではありません。（%3）")
                                        .arg(c.dataField, v.toString(), c.name));
                    total += *n;
                    ++count;
                }
                const NumberPattern pattern =
                    numberPattern(c.format.isEmpty() ? QStringLiteral("0.####") : c.format).value_or(NumberPattern{});
                QString text;
                if (c.aggregate == Aggregate::Sum) text = formatRatio(total, 1, pattern);
                else if (count > 0) text = formatRatio(total, count, pattern);
                functions_[&c] = text;
            }
    }

    // A control's text run without its text, and its data column (-1: none), made once per
    // control: every printing of a band copies them.
    struct Prepared {
        TextRun run;
        int column = -1;
    };
    const Prepared& prepared(const Section& s, const Control& c) const {
        auto it = prepared_.find(&c);
        if (it == prepared_.end()) {
            const int column = c.dataField.isEmpty() ? -1 : r_.data.columnIndex(c.dataField);
            it = prepared_.emplace(&c, Prepared{textRun(s, c), column}).first;
        }
        return it->second;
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

    Fragment fragment(const Section& s) const {
        Fragment f;
        f.height = s.height;
        f.keepTogether = s.keepTogether;
        f.texts.reserve(s.controls().size());
        f.fromLabel.reserve(s.controls().size());
        f.lines.reserve(s.controls().size());
        const int row = currentRow_ >= 0 ? currentRow_ : (r_.data.empty() ? -1 : 0);
        for (const Control& c : s.controls()) {
            if (!c.visible) continue;
            switch (c.kind) {
            case Kind::Label: {
                TextRun t = prepared(s, c).run;
                t.text = c.caption;
                t.text.replace(QLatin1String("%i"), r_.caption);
                f.texts.push_back(std::move(t));
                f.fromLabel.push_back(true);
                break;
            }
            case Kind::Field: {
                const Prepared& p = prepared(s, c);
                TextRun t = p.run;
                if (p.column >= 0) t.text = formatValue(r_.data.value(row, p.column), c.format);
                f.texts.push_back(std::move(t));
                f.fromLabel.push_back(false);
                break;
            }
            case Kind::Function: {
                const auto it = functions_.find(&c);
                TextRun t = prepared(s, c).run;
                if (it != functions_.end()) t.text = it->second;
                f.texts.push_back(std::move(t));
                f.fromLabel.push_back(false);
                break;
            }
            case Kind::Line:
                f.lines.push_back({s.name, c.name, QPoint(c.left, c.top), QPoint(c.left + c.width, c.top + c.height),
                                   c.lineWidth, c.foreColor});
                break;
            case Kind::Box:
                f.boxes.push_back({s.name, c.name, QRect(c.left, c.top, c.width, c.height), c.lineWidth, c.foreColor,
                                   c.backColor});
                break;
            case Kind::Image:
                if (!c.image.isNull()) f.images.push_back({s.name, c.name, QRect(c.left, c.top, c.width, c.height), c.image});
                break;
            }
        }
        grow(f);
        return f;
    }

    // Wrapping texts that need more room than their height push what lies below them down,
    // stretch the lines and boxes that reach below them, and make the band taller.
    static void grow(Fragment& f) {
        int growth = 0;
        int below = 0;  // the bottom of the control that grew most, before growing
        for (TextRun& t : f.texts) {
            if (!t.wrap || t.text.isEmpty()) continue;
            const QFontMetricsF fm(qfont(t));
            const QRectF need = fm.boundingRect(QRectF(0, 0, t.rect.width(), 1e9), textFlags(t), t.text);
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
        Fragment tail;
        tail.height = f.height - cut;
        tail.keepTogether = f.keepTogether;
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
        // A page mostly holds as much as the one before: room made once, not grown step by step.
        if (!doc_.pages.empty()) {
            p.texts.reserve(doc_.pages.back().texts.size());
            p.lines.reserve(doc_.pages.back().lines.size());
        }
        doc_.pages.push_back(std::move(p));
        y_ = 0;
        pageTop_ = 0;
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
        pageTop_ = y_;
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
            const bool fresh = y_ <= pageTop_;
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
        Page& page = doc_.pages.back();
        const QString number = QString::number(page.number);
        const QPoint offset(0, top);
        for (size_t i = 0; i < f.texts.size(); ++i) {
            TextRun t = std::move(f.texts[i]);
            t.rect.translate(offset);
            if (f.fromLabel[i]) {
                t.text.replace(QLatin1String("%p"), number);
                if (t.text.contains(QLatin1String("%P")))
                    pageCountRuns_.emplace_back(doc_.pages.size() - 1, page.texts.size());
            }
            page.texts.push_back(std::move(t));
        }
        for (LineRun& l : f.lines) {
            l.from += offset;
            l.to += offset;
            page.lines.push_back(std::move(l));
        }
        for (BoxRun b : f.boxes) {
            b.rect.translate(offset);
            page.boxes.push_back(std::move(b));
        }
        for (ImageRun i : f.images) {
            i.rect.translate(offset);
            page.images.push_back(std::move(i));
        }
    }

    const Report& r_;
    Document doc_;
    const Section* reportHeader_;
    const Section* pageHeader_;
    const Section* detail_;
    const Section* pageFooter_;
    const Section* reportFooter_;
    std::map<const Control*, QString> functions_;
    mutable std::map<const Control*, Prepared> prepared_;
    std::vector<std::pair<size_t, size_t>> pageCountRuns_;
    int currentRow_ = -1;
    int y_ = 0;
    int pageTop_ = 0;
};

}  // namespace

Document layout(const Report& report, const QPageLayout& page) { return Layouter(report, page).run(); }

Document layout(const Report& report) { return layout(report, report.pageLayout()); }

}  // namespace report
