#include "platform/report.h"

#include "platform/reportInternal.h"

#include <QFont>
#include <QHash>
#include <QRawFont>
#include <QSaveFile>
#include <QSet>

#include <algorithm>
#include <map>
#include <optional>

// The text map of a written PDF: what a reader (a search, a copy, pdftotext) takes each
// printed glyph for.
//
// Qt's PDF writer maps each glyph of an embedded font back to the lowest code point that the
// font draws with it. Where a font draws several characters with one glyph, the PDF then
// reads back as another character than the one printed: Noto Sans CJK draws 山 and the radical
// ⼭ (U+2F2D) alike, so 山 reads back as ⼭ (and 一, 日, 人, 金 ... likewise); the IPA faces draw
// ～ (U+FF5E) and 〜 (U+301C) alike, and ￥ and ¥. Every such entry of the written file is set
// back to the character that the report printed.

namespace report::detail {

namespace {

using TextMap = std::map<uint, QString>;  // glyph (the font's code in the PDF) -> its text

// The characters a document printed, and for each face it printed in, which of them each
// glyph stands for.
class PrintedText {
public:
    explicit PrintedText(const Document& document) {
        QSet<QString> faces;
        std::vector<const TextRun*> styles;
        for (const Page& page : document.pages)
            for (const TextRun& t : page.texts) {
                for (char32_t c : t.text.toUcs4()) chars_.insert(c);
                const QString key = t.face + QLatin1Char('/') + QString::number(t.bold) + QString::number(t.italic);
                if (!faces.contains(key)) {
                    faces.insert(key);
                    styles.push_back(&t);
                }
            }
        for (const TextRun* t : styles) {
            Face f{QRawFont::fromFont(qfont(*t)), {}};
            if (!f.font.isValid()) continue;
            for (char32_t c : std::as_const(chars_))
                if (const quint32 g = glyph(f.font, c); g != 0 && !f.printed.contains(g)) f.printed.insert(g, c);
            faces_.push_back(std::move(f));
        }
    }

    // The text a glyph mapped to `shown` printed: `shown` itself when the document printed
    // it, else the printed character that a face of the document draws with the same glyph,
    // else the printed character `shown` is a compatibility form of (a radical from a face
    // that stood in for a missing character); else `shown` as it is.
    QString printed(const QString& shown) const {
        const QList<uint> codes = shown.toUcs4();
        if (codes.size() != 1 || chars_.contains(codes[0])) return shown;
        for (const Face& f : faces_)
            if (const quint32 g = glyph(f.font, codes[0]); g != 0)
                if (auto it = f.printed.constFind(g); it != f.printed.constEnd()) return text(*it);
        const QList<uint> compatible = shown.normalized(QString::NormalizationForm_KC).toUcs4();
        if (compatible.size() == 1 && chars_.contains(compatible[0])) return text(compatible[0]);
        return shown;
    }

private:
    struct Face {
        QRawFont font;
        QHash<quint32, char32_t> printed;  // glyph -> the first printed character drawn with it
    };
    static QString text(char32_t c) { return QString::fromUcs4(&c, 1); }
    static quint32 glyph(const QRawFont& font, char32_t c) {
        const QList<quint32> g = font.glyphIndexesForString(text(c));
        return g.size() == 1 ? g[0] : 0;
    }
    QSet<char32_t> chars_;
    std::vector<Face> faces_;
};

// --- The CMap of a ToUnicode stream ----------------------------------------------------------

// Tokens of a CMap: <hex> strings, [ and ], and words.
QList<QByteArray> tokens(const QByteArray& text) {
    QList<QByteArray> out;
    for (qsizetype i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '<' && i + 1 < text.size() && text[i + 1] != '<') {
            const qsizetype end = text.indexOf('>', i);
            if (end < 0) break;
            out << text.mid(i, end - i + 1);
            i = end + 1;
        } else if (c == '[' || c == ']') {
            out << QByteArray(1, c);
            ++i;
        } else if (QChar::isSpace(uchar(c))) {
            ++i;
        } else {
            qsizetype end = i;
            while (end < text.size() && !QChar::isSpace(uchar(text[end])) && text[end] != '<' && text[end] != '[' &&
                   text[end] != ']')
                ++end;
            if (end == i) end = i + 1;  // a lone ">" or "<<"
            out << text.mid(i, end - i);
            i = end;
        }
    }
    return out;
}

bool isHex(const QByteArray& t) { return t.size() >= 3 && t.front() == '<' && t.back() == '>'; }

uint code(const QByteArray& hex) { return hex.mid(1, hex.size() - 2).toUInt(nullptr, 16); }

// A destination: UTF-16BE in hex.
QString utf16(const QByteArray& hex) {
    const QByteArray digits = hex.mid(1, hex.size() - 2);
    QString s;
    for (qsizetype i = 0; i + 4 <= digits.size(); i += 4) s += QChar(char16_t(digits.mid(i, 4).toUInt(nullptr, 16)));
    return s;
}

QByteArray hexOf(const QString& s) {
    QByteArray out = "<";
    for (QChar c : s) out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out + '>';
}

// The bfchar and bfrange entries of a CMap; nullopt when it holds anything else it would lose.
std::optional<TextMap> parseCMap(const QByteArray& cmap) {
    const QList<QByteArray> t = tokens(cmap);
    TextMap map;
    qsizetype i = 0;
    auto hexAt = [&](qsizetype k) { return k < t.size() && isHex(t[k]); };
    while (i < t.size()) {
        if (t[i] == "beginbfchar") {
            for (++i; i < t.size() && t[i] != "endbfchar"; i += 2) {
                if (!hexAt(i) || !hexAt(i + 1)) return std::nullopt;
                map[code(t[i])] = utf16(t[i + 1]);
            }
        } else if (t[i] == "beginbfrange") {
            for (++i; i < t.size() && t[i] != "endbfrange";) {
                if (!hexAt(i) || !hexAt(i + 1)) return std::nullopt;
                const uint low = code(t[i]), high = code(t[i + 1]);
                if (high < low || high - low > 0xFFFF) return std::nullopt;
                if (hexAt(i + 2)) {  // consecutive: the last UTF-16 unit counts up
                    QString text = utf16(t[i + 2]);
                    if (text.isEmpty()) return std::nullopt;
                    for (uint g = low; g <= high; ++g) {
                        map[g] = text;
                        text.back() = QChar(char16_t(text.back().unicode() + 1));
                    }
                    i += 3;
                } else if (i + 2 < t.size() && t[i + 2] == "[") {
                    i += 3;
                    for (uint g = low; g <= high; ++g, ++i) {
                        if (!hexAt(i)) return std::nullopt;
                        map[g] = utf16(t[i]);
                    }
                    if (i >= t.size() || t[i] != "]") return std::nullopt;
                    ++i;
                } else {
                    return std::nullopt;
                }
            }
        } else if (t[i] == "beginnotdefchar" || t[i] == "beginnotdefrange" || t[i] == "begincidchar" ||
                   t[i] == "begincidrange") {
            return std::nullopt;
        }
        ++i;
    }
    return map;
}

QByteArray cmapText(const TextMap& map) {
    QByteArray out =
        "/CIDInit /ProcSet findresource begin\n"
        "12 dict begin\n"
        "begincmap\n"
        "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
        "/CMapName /Adobe-Identity-UCS def\n"
        "/CMapType 2 def\n"
        "1 begincodespacerange\n"
        "<0000> <FFFF>\n"
        "endcodespacerange\n";
    auto it = map.begin();
    while (it != map.end()) {
        QByteArray block;
        int n = 0;
        for (; it != map.end() && n < 100; ++it, ++n)  // at most 100 entries to a block
            block += hexOf(QString(QChar(char16_t(it->first)))) + ' ' + hexOf(it->second) + '\n';
        out += QByteArray::number(n) + " beginbfchar\n" + block + "endbfchar\n";
    }
    out +=
        "endcmap\n"
        "CMapName currentdict /CMap defineresource pop\n"
        "end\n"
        "end\n";
    return out;
}

// --- The file ----------------------------------------------------------------------------------

// The number written at `at` (after blanks); -1 when there is none.
qint64 numberAt(const QByteArray& pdf, qsizetype at, qsizetype* end = nullptr) {
    while (at < pdf.size() && QChar::isSpace(uchar(pdf[at]))) ++at;
    qsizetype e = at;
    while (e < pdf.size() && pdf[e] >= '0' && pdf[e] <= '9') ++e;
    if (end) *end = e;
    return e == at ? -1 : pdf.mid(at, e - at).toLongLong();
}

struct Edit {
    qsizetype begin, end;  // the object's bytes
    QByteArray replacement;
};

// The text maps of the PDF (as Qt's writer lays it out: one cross-reference table, each
// ToUnicode stream a direct object with a direct length) with every entry set to the
// character printed. A file laid out otherwise is left as it is.
QByteArray correctedPdf(const QByteArray& pdf, const Document& document) {
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0) return pdf;
    qsizetype startxrefEnd = 0;
    const qint64 xref = numberAt(pdf, startxref + 9, &startxrefEnd);
    if (xref < 0 || !pdf.mid(xref).startsWith("xref")) return pdf;
    qsizetype at = 0;
    if (numberAt(pdf, xref + 4, &at) != 0) return pdf;
    const qint64 count = numberAt(pdf, at, &at);
    while (at < pdf.size() && (pdf[at] == '\r' || pdf[at] == '\n' || pdf[at] == ' ')) ++at;
    const qsizetype entries = at;
    if (count <= 0 || entries + count * 20 > pdf.size()) return pdf;
    std::vector<qint64> offsets(size_t(count), 0);
    for (qint64 i = 0; i < count; ++i) offsets[size_t(i)] = numberAt(pdf, entries + i * 20);

    QSet<qint64> maps;
    for (qsizetype i = pdf.indexOf("/ToUnicode"); i >= 0; i = pdf.indexOf("/ToUnicode", i + 1)) {
        qsizetype e = 0;
        const qint64 id = numberAt(pdf, i + 10, &e);
        if (id > 0 && id < count && pdf.mid(e).startsWith(" 0 R")) maps.insert(id);
    }

    const PrintedText printed(document);
    std::vector<Edit> edits;
    for (qint64 id : std::as_const(maps)) {
        const qsizetype begin = offsets[size_t(id)];
        const QByteArray head = QByteArray::number(id) + " 0 obj";
        if (begin <= 0 || !pdf.mid(begin).startsWith(head)) continue;
        const qsizetype stream = pdf.indexOf("stream\n", begin);
        const qsizetype lengthKey = pdf.indexOf("/Length", begin);
        if (stream < 0 || lengthKey < 0 || lengthKey > stream) continue;
        qsizetype e = 0;
        const qint64 length = numberAt(pdf, lengthKey + 7, &e);
        if (length < 0 || pdf.mid(e).startsWith(" 0 R")) continue;  // an indirect length
        const qsizetype data = stream + 7;
        const qsizetype endstream = pdf.indexOf("endstream", data + length);
        const qsizetype endobj = endstream < 0 ? -1 : pdf.indexOf("endobj", endstream);
        if (endobj < 0) continue;
        std::optional<TextMap> map = parseCMap(pdf.mid(data, length));
        if (!map) continue;
        bool changed = false;
        for (auto& [glyph, text] : *map) {
            const QString corrected = printed.printed(text);
            if (corrected != text) {
                text = corrected;
                changed = true;
            }
        }
        if (!changed) continue;
        const QByteArray cmap = cmapText(*map);
        edits.push_back({begin, endobj + 6,
                         head + "\n<< /Length " + QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap +
                             "endstream\nendobj"});
    }
    if (edits.empty()) return pdf;

    std::sort(edits.begin(), edits.end(), [](const Edit& a, const Edit& b) { return a.begin > b.begin; });
    QByteArray out = pdf;
    for (const Edit& edit : edits) out.replace(edit.begin, edit.end - edit.begin, edit.replacement);
    // Every object after an edit moved by what the edits before it added.
    auto moved = [&](qint64 offset) {
        qint64 shift = 0;
        for (const Edit& edit : edits)
            if (edit.begin < offset) shift += edit.replacement.size() - (edit.end - edit.begin);
        return offset + shift;
    };
    const qsizetype newEntries = moved(entries);
    for (qint64 i = 1; i < count; ++i) {
        if (pdf[entries + i * 20 + 17] != 'n') continue;  // a free entry
        out.replace(newEntries + i * 20, 10, QByteArray::number(moved(offsets[size_t(i)])).rightJustified(10, '0'));
    }
    const qsizetype newStartxref = moved(startxref);
    const qsizetype numberEnd = moved(startxrefEnd);
    out.replace(newStartxref + 9, numberEnd - (newStartxref + 9), "\n" + QByteArray::number(moved(xref)));
    return out;
}

}  // namespace

void writePdf(const QByteArray& pdf, const Document& document, const QString& path) {
    const QByteArray corrected = correctedPdf(pdf, document);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(corrected) != corrected.size() || !file.commit())
        throw pdfFailure(path, file.errorString());
}

Failure pdfFailure(const QString& path, const QString& detail) {
    return Failure(QStringLiteral("PDFファイル「%1」を書き込めませんでした。").arg(path), detail);
}

}  // namespace report::detail
