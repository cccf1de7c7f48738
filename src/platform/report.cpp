#include "platform/report.h"

#include "platform/dates.h"
#include "platform/money.h"
#include "platform/db.h"
#include "platform/frame.h"
#include "platform/ui.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>

namespace report {

namespace {
// A layout that does not fit its rows: a fault of the program, reported as a failure.
Failure layoutFailure(const QString& detail) { return Failure(QStringLiteral("帳票を作成できませんでした。"), detail); }
}  // namespace

// --- Rows ------------------------------------------------------------------------------------

Rows Rows::fromQuery(QSqlQuery& query) {
    const QSqlRecord rec = query.record();
    QStringList names;
    for (int i = 0; i < rec.count(); ++i) names << rec.fieldName(i);
    Rows rows(names);
    while (query.next()) {
        QVariantList values;
        values.reserve(rec.count());
        for (int i = 0; i < rec.count(); ++i) values << query.value(i);
        rows.rows_.push_back(std::move(values));
    }
    return rows;
}

Rows Rows::fromSql(const QSqlDatabase& db, const QString& statement, const QVariantList& binds) {
    QSqlQuery q = sql::exec(db, statement, binds);
    return fromQuery(q);
}

void Rows::append(QVariantList values) {
    if (values.size() > columns_.size())
        throw layoutFailure(QStringLiteral("行の値（%1個）が列（%2個）より多くあります。").arg(values.size()).arg(columns_.size()));
    while (values.size() < columns_.size()) values << QVariant();
    rows_.push_back(std::move(values));
}

int Rows::columnIndex(const QString& name) const {
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

QVariant Rows::value(int row, int column) const {
    if (row < 0 || row >= size() || column < 0 || column >= columns_.size()) return {};
    return rows_[size_t(row)][column];
}

QVariant Rows::value(int row, const QString& column) const { return value(row, columnIndex(column)); }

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

const Control& Section::control(const QString& name) const {
    for (const Control& c : controls_)
        if (c.name == name) return c;
    throw layoutFailure(QStringLiteral("セクション「%1」にコントロール「%2」がありません。").arg(this->name, name));
}

Control& Section::control(const QString& name) {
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

bool Page::contains(const QString& text) const { return allTexts().contains(text); }

QStringList Document::texts(const QString& control) const {
    QStringList out;
    for (const Page& p : pages)
        for (const TextRun& t : p.texts)
            if (t.control == control) out << t.text;
    return out;
}

// --- Formats ---------------------------------------------------------------------------------

namespace {

// A value as an exact count of 1/10000; nullopt when it is not a number.
std::optional<std::int64_t> exactNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
        return Money::fromVariant(v.typeId() == QMetaType::Bool ? QVariant(v.toBool() ? 1 : 0) : v).raw();
    default: break;
    }
    const QString s = v.toString().trimmed();
    if (s.isEmpty()) return std::nullopt;
    if (auto m = Money::parse(s)) return m->raw();
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return Money::fromVariant(d).raw();
}

struct NumberPattern {
    bool grouped = false;
    int minInt = 0;
    int minDec = 0;
    int maxDec = 0;
};

std::optional<NumberPattern> numberPattern(const QString& f) {
    NumberPattern p;
    bool afterPoint = false;
    for (QChar c : f) {
        if (c == u'0') {
            if (afterPoint) ++p.minDec, ++p.maxDec;
            else ++p.minInt;
        } else if (c == u'#') {
            if (afterPoint) ++p.maxDec;
        } else if (c == u',') {
            if (!afterPoint) p.grouped = true;
        } else if (c == u'.' && !afterPoint) {
            afterPoint = true;
        } else {
            return std::nullopt;
        }
    }
    p.maxDec = std::min(p.maxDec, 4);
    p.minDec = std::min(p.minDec, p.maxDec);
    return p;
}

// raw / den (raw in 1/10000) in the pattern, rounded half away from zero.
QString formatRatio(std::int64_t raw, std::int64_t den, const NumberPattern& p) {
    std::int64_t step = den;
    for (int i = p.maxDec; i < 4; ++i) step *= 10;
    const bool negative = (raw < 0) != (den < 0);
    const std::uint64_t mag = std::uint64_t(std::llabs(raw));
    const std::uint64_t d = std::uint64_t(std::llabs(step));
    const std::uint64_t q = (2 * mag + d) / (2 * d);
    std::uint64_t scale = 1;
    for (int i = 0; i < p.maxDec; ++i) scale *= 10;
    const std::uint64_t whole = q / scale;
    QString frac = p.maxDec ? QStringLiteral("%1").arg(q % scale, p.maxDec, 10, QLatin1Char('0')) : QString();
    while (frac.size() > p.minDec && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    QString digits = whole == 0 && p.minInt == 0 ? QString() : QString::number(whole);
    while (digits.size() < p.minInt) digits.prepend(QLatin1Char('0'));
    if (p.grouped)
        for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
    QString out = digits;
    if (!frac.isEmpty()) out += QLatin1Char('.') + frac;
    if (out.isEmpty()) out = QStringLiteral("0");
    if (negative && q != 0) out.prepend(QLatin1Char('-'));
    return out;
}

bool isDatePattern(const QString& f) {
    if (f.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0) return true;
    if (f.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0) return true;
    bool quoted = false;
    for (QChar c : f) {
        if (c == u'"') quoted = !quoted;
        else if (!quoted && QStringLiteral("yYmMdD").contains(c)) return true;
    }
    return false;
}

QString formatDate(const QDate& d, const QString& f) {
    if (f.compare(QLatin1String("Long Date"), Qt::CaseInsensitive) == 0) return dates::longDate(d);
    if (f.compare(QLatin1String("Short Date"), Qt::CaseInsensitive) == 0) return d.toString(QStringLiteral("yyyy/MM/dd"));
    QString out;
    for (int i = 0; i < f.size();) {
        const QChar c = f[i];
        if (c == u'"') {
            const int end = f.indexOf(u'"', i + 1);
            out += f.mid(i + 1, (end < 0 ? f.size() : end) - i - 1);
            i = end < 0 ? f.size() : end + 1;
            continue;
        }
        if (c == u'\\' && i + 1 < f.size()) {
            out += f[i + 1];
            i += 2;
            continue;
        }
        const QChar lower = c.toLower();
        if (lower != u'y' && lower != u'm' && lower != u'd') {
            out += c;
            ++i;
            continue;
        }
        int n = 1;
        while (i + n < f.size() && f[i + n].toLower() == lower) ++n;
        i += n;
        if (lower == u'y') out += n >= 3 ? QString::number(d.year()) : QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
        else if (lower == u'm') out += n >= 2 ? QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')) : QString::number(d.month());
        else out += n >= 2 ? QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')) : QString::number(d.day());
    }
    return out;
}

QString plainText(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: return QString::number(v.toDouble(), 'g', 15);
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy/MM/dd"));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss"));
    default: return v.toString();
    }
}

}  // namespace

QString formatValue(const QVariant& value, const QString& format) {
    if (value.isNull()) return {};
    if (format.isEmpty()) return plainText(value);
    if (isDatePattern(format)) {
        QDate d;
        if (value.typeId() == QMetaType::QDate) d = value.toDate();
        else if (value.typeId() == QMetaType::QDateTime) d = value.toDateTime().date();
        else {
            d = dates::fromStored(value);
            if (!d.isValid())
                if (auto typed = dates::parse(value.toString())) d = *typed;
        }
        return d.isValid() ? formatDate(d, format) : plainText(value);
    }
    const auto pattern = numberPattern(format);
    const auto number = exactNumber(value);
    if (!pattern || !number) return plainText(value);
    return formatRatio(*number, 1, *pattern);
}

// --- Fonts -----------------------------------------------------------------------------------

QString fontFace(const QString& name) {
    static QHash<QString, QString> cache;
    if (auto it = cache.constFind(name); it != cache.constEnd()) return *it;
    QString key = name.normalized(QString::NormalizationForm_KC).toUpper();
    key.remove(QLatin1Char(' '));
    const bool gothic = key.isEmpty() || key.contains(QStringLiteral("ゴシック")) || key.contains(QLatin1String("GOTHIC"));
    const bool mincho = key.contains(QStringLiteral("明朝")) || key.contains(QLatin1String("MINCHO"));
    QString face = name;
    if (gothic || mincho) {
        const QStringList candidates =
            gothic ? QStringList{QStringLiteral("Noto Sans CJK JP"), QStringLiteral("Noto Sans JP"),
                                 QStringLiteral("IPAexGothic"), QStringLiteral("IPAPGothic")}
                   : QStringList{QStringLiteral("Noto Serif CJK JP"), QStringLiteral("Noto Serif JP"),
                                 QStringLiteral("IPAexMincho"), QStringLiteral("IPAPMincho"),
                                 QStringLiteral("Noto Sans CJK JP")};
        face = candidates.front();
        const QStringList installed = QFontDatabase::families();
        for (const QString& c : candidates)
            if (installed.contains(c)) {
                face = c;
                break;
            }
    }
    cache.insert(name, face);
    return face;
}

namespace {

QFont qfont(const TextRun& t) {
    QFont f(t.face);
    f.setPixelSize(std::max(1, int(std::lround(t.size * 20))));  // in twips: 20 to the point
    f.setBold(t.bold);
    f.setItalic(t.italic);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

int textFlags(const TextRun& t) {
    int flags = Qt::AlignTop | Qt::TextDontClip;
    if (t.wrap) flags |= Qt::TextWordWrap;
    switch (t.align) {
    case Align::Left: flags |= Qt::AlignLeft; break;
    case Align::Center: flags |= Qt::AlignHCenter; break;
    case Align::Right: flags |= Qt::AlignRight; break;
    }
    return flags;
}

// --- Layout ----------------------------------------------------------------------------------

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

    TextRun textRun(const Section& s, const Control& c, const QString& text) const {
        TextRun t;
        t.section = s.name;
        t.control = c.name;
        t.text = text;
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
        const int row = currentRow_ >= 0 ? currentRow_ : (r_.data.empty() ? -1 : 0);
        for (const Control& c : s.controls()) {
            if (!c.visible) continue;
            switch (c.kind) {
            case Kind::Label: {
                QString text = c.caption;
                text.replace(QLatin1String("%i"), r_.caption);
                f.texts.push_back(textRun(s, c, text));
                f.fromLabel.push_back(true);
                break;
            }
            case Kind::Field:
                f.texts.push_back(textRun(s, c, c.dataField.isEmpty() ? QString() : formatValue(r_.data.value(row, c.dataField), c.format)));
                f.fromLabel.push_back(false);
                break;
            case Kind::Function: {
                const auto it = functions_.find(&c);
                f.texts.push_back(textRun(s, c, it == functions_.end() ? QString() : it->second));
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
        doc_.pages.push_back(std::move(p));
        y_ = 0;
        pageTop_ = 0;
        if (first && reportHeader_) {
            flow(fragment(*reportHeader_));
            if (doc_.pages.size() > 1) return;  // a header longer than a page; the last page has its heading
        }
        if (pageHeader_) {
            Fragment f = fragment(*pageHeader_);
            put(f, y_);
            y_ += f.height;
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
                put(f, y_);
                y_ += f.height;
                return;
            }
            const bool fresh = y_ <= pageTop_;
            if (!fresh && (f.keepTogether ? f.height <= freshRoom : room <= 0)) {
                newPage();
                continue;
            }
            if (room <= 0) {  // the headers fill the page: print over the foot rather than loop
                put(f, y_);
                y_ += f.height;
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
            put(head, y_);
            newPage();
        }
    }

    void put(const Fragment& f, int top) {
        Page& page = doc_.pages.back();
        const QString number = QString::number(page.number);
        const QPoint offset(0, top);
        for (size_t i = 0; i < f.texts.size(); ++i) {
            TextRun t = f.texts[i];
            t.rect.translate(offset);
            if (f.fromLabel[i]) {
                t.text.replace(QLatin1String("%p"), number);
                if (t.text.contains(QLatin1String("%P")))
                    pageCountRuns_.emplace_back(doc_.pages.size() - 1, page.texts.size());
            }
            page.texts.push_back(std::move(t));
        }
        for (LineRun l : f.lines) {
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
    std::vector<std::pair<size_t, size_t>> pageCountRuns_;
    int currentRow_ = -1;
    int y_ = 0;
    int pageTop_ = 0;
};

void paintPage(QPainter& p, const Page& page) {
    for (const BoxRun& b : page.boxes) {
        p.setPen(QPen(b.color, b.width));
        p.setBrush(b.fill.isValid() ? QBrush(b.fill) : QBrush(Qt::NoBrush));
        p.drawRect(b.rect);
    }
    for (const ImageRun& i : page.images) {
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
        if (t.text.isEmpty()) continue;
        p.setFont(qfont(t));
        p.setPen(t.color);
        p.drawText(QRectF(t.rect), textFlags(t), t.text);
    }
    for (const LineRun& l : page.lines) {
        p.setPen(QPen(l.color, l.width, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(l.from, l.to);
    }
}

}  // namespace

Document layout(const Report& report, const QPageLayout& page) { return Layouter(report, page).run(); }

Document layout(const Report& report) { return layout(report, report.pageLayout()); }

void paint(const Document& document, QPagedPaintDevice& device) {
    QPainter p;
    if (!p.begin(&device)) throw Failure(QStringLiteral("印刷を開始できませんでした。"));
    const double sx = device.logicalDpiX() / double(kTwipsPerInch);
    const double sy = device.logicalDpiY() / double(kTwipsPerInch);
    for (size_t i = 0; i < document.pages.size(); ++i) {
        if (i > 0 && !device.newPage()) throw Failure(QStringLiteral("印刷を続けられませんでした。"));
        p.save();
        p.scale(sx, sy);
        paintPage(p, document.pages[i]);
        p.restore();
    }
    p.end();
}

void savePdf(const Report& report, const QString& path) {
    const Document document = layout(report);
    QPdfWriter writer(path);
    writer.setPageLayout(document.pageLayout);
    writer.setTitle(document.title);
    writer.setCreator(QCoreApplication::applicationName());
    try {
        paint(document, writer);
    } catch (const Error&) {
        throw Failure(QStringLiteral("PDFファイル「%1」を書き込めませんでした。").arg(path));
    }
}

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
