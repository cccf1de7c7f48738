#include "platform/screens/menuButtons.h"

#include "platform/screens/fields.h"
#include "platform/screens/frame.h"

#include <QFontMetrics>
#include <QList>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

using frame::twips;

namespace menus {

namespace {

// What lies between two characters of a caption, for breaking it into lines.
enum class Gap {
    Never,        // inside a bracket, before a closing mark or small kana, after an access key's "&"
    Given,        // after the caption's blanks, or where it marks the point (kBreakMark)
    Natural,      // after "・" or a comma, before an opening bracket
    Change,       // where one kind of letters ends and kanji, katakana or Latin letters begin,
                  // or before an access key "(&X)"
    InsideAWord,  // anywhere else: between two kanji, two kana, before a hiragana ending
};

// The kinds of letters: a digit counts with the Latin letters, a mark that lengthens or voices
// a kana (ー, ﾞ) with the letter before it; blanks, punctuation and signs are of none.
enum class Letters { None, Kanji, Hiragana, Katakana, Latin };

QList<Letters> lettersOf(const QString& text) {
    QList<Letters> kinds(text.size(), Letters::None);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isDigit()) kinds[i] = Letters::Latin;
        else if (!c.isLetter()) continue;
        else if (c.script() == QChar::Script_Han) kinds[i] = Letters::Kanji;
        else if (c.script() == QChar::Script_Hiragana) kinds[i] = Letters::Hiragana;
        else if (c.script() == QChar::Script_Katakana) kinds[i] = Letters::Katakana;
        else if (c.script() == QChar::Script_Latin) kinds[i] = Letters::Latin;
        else if (i > 0) kinds[i] = kinds[i - 1];
    }
    return kinds;
}

// The gap before each character of the text (the first has none); marked[i]: the caption marks
// the point before character i.
QList<Gap> gapsOf(const QString& text, const QList<bool>& marked) {
    static const QString noLineStart = QStringLiteral(")）」』】、。，・､｡･ーｰﾞﾟぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶｧｨｩｪｫｬｭｮｯ");
    static const QString noLineEnd = QStringLiteral("(（「『【&");
    static const QString breakAfter = QStringLiteral("・･、，､。｡)）」』】");
    static const QString opening = QStringLiteral("(（「『【");
    const QList<Letters> kinds = lettersOf(text);
    QList<Gap> gaps(text.size(), Gap::Never);
    for (int i = 1; i < text.size(); ++i) {
        const QChar before = text[i - 1], at = text[i];
        if (at.isSpace()) continue;  // the break comes after the blanks
        if (before.isSpace() || marked[i]) gaps[i] = Gap::Given;
        else if (noLineStart.contains(at) || noLineEnd.contains(before)) continue;
        else if (at == QLatin1Char('(') && i + 1 < text.size() && text[i + 1] == QLatin1Char('&')) gaps[i] = Gap::Change;
        else if (breakAfter.contains(before) || opening.contains(at)) gaps[i] = Gap::Natural;
        else if (kinds[i - 1] == Letters::None || kinds[i] == Letters::None) gaps[i] = Gap::Change;
        else if (kinds[i - 1] != kinds[i] && kinds[i] != Letters::Hiragana) gaps[i] = Gap::Change;
        else gaps[i] = Gap::InsideAWord;
    }
    return gaps;
}

// Where the lines of one paragraph of a caption (no line break of its own) start: broken where
// the caption gives the points if that fits the width, then in as few lines as fit, at natural
// points before changes of script, of about equal width; inside a word only where nothing else
// fits, and wider than the width only where even that does not.
QList<int> lineStarts(const QFontMetrics& fm, const QString& text, const QList<bool>& marked, int width) {
    const QList<Gap> gaps = gapsOf(text, marked);
    struct Cost {
        int overflow = 0;  // pixels beyond the width
        int insideWords = 0;
        int notGiven = 0;  // breaks at points the caption does not give
        int lines = 0;
        double unevenness = 0;  // room left on each line, squared, and the changes of script broken at
        Cost operator+(const Cost& o) const {
            return {overflow + o.overflow, insideWords + o.insideWords, notGiven + o.notGiven, lines + o.lines,
                    unevenness + o.unevenness};
        }
        bool operator<(const Cost& o) const {
            return std::tie(overflow, insideWords, notGiven, lines, unevenness) <
                   std::tie(o.overflow, o.insideWords, o.notGiven, o.lines, o.unevenness);
        }
    };
    auto lineCost = [&](int from, int to) {
        const int w = fm.size(Qt::TextShowMnemonic, text.mid(from, to - from).trimmed()).width();
        const double room = std::max(0, width - w);
        return Cost{std::max(0, w - width), 0, 0, 1, room * room};
    };
    auto gapCost = [&](int at) {
        switch (gaps[at]) {
        case Gap::InsideAWord: return Cost{0, 1, 1, 0, 0};
        // A change of script is as good as a natural point half a character less even.
        case Gap::Change: return Cost{0, 0, 1, 0, fm.height() * fm.height() / 2.0};
        case Gap::Natural: return Cost{0, 0, 1, 0, 0};
        default: return Cost{};
        }
    };
    // best[i]: the cheapest lines of the text before i that end with a break at i.
    const int n = int(text.size());
    std::vector<Cost> best(size_t(n) + 1);
    std::vector<int> lineStart(size_t(n) + 1, 0);
    for (int to = 1; to <= n; ++to) {
        if (to < n && gaps[to] == Gap::Never) continue;
        bool found = false;
        for (int from = 0; from < to; ++from) {
            if (from > 0 && gaps[from] == Gap::Never) continue;
            const Cost c = best[size_t(from)] + lineCost(from, to) + (to < n ? gapCost(to) : Cost{});
            if (!found || c < best[size_t(to)]) {
                best[size_t(to)] = c;
                lineStart[size_t(to)] = from;
                found = true;
            }
        }
    }
    QList<int> starts;
    for (int to = n; to > 0; to = lineStart[size_t(to)]) starts.prepend(lineStart[size_t(to)]);
    return starts;
}

// A tool button whose caption wraps onto more lines when it is wider than the button, below
// the picture when there is one, as the menus' graphical buttons show long captions.
class WrapButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    // The caption with the marks of its break points; the text is the caption without them.
    void setCaption(const QString& caption) {
        markedCaption_ = caption;
        setText(QString(caption).remove(kBreakMark));
    }

    // The height the caption's lines and the picture need at the button's own font; the
    // painting shrinks the font only where that height is not there.
    bool hasHeightForWidth() const override { return !text().trimmed().isEmpty(); }
    int heightForWidth(int width) const override {
        const int areaWidth = width - 6;
        return iconHeight() + textHeight(font(), captionLines(fontMetrics(), caption(), areaWidth), areaWidth) + 4;
    }

    // The lines of the caption as the button paints them, and the font it paints them in: a
    // caption that does not fit gets a smaller font, down to 7 points.
    std::pair<QStringList, QFont> shownLines() const {
        const QRect area = textArea();
        QFont f = font();
        for (;;) {
            const QStringList lines = captionLines(QFontMetrics(f), caption(), area.width());
            if (iconHeight() + textHeight(f, lines, area.width()) <= area.height() || f.pointSizeF() <= 7)  // also -1: a pixel size
                return {lines, f};
            f.setPointSizeF(f.pointSizeF() - 0.5);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        const QIcon icon = opt.icon;
        opt.text.clear();
        opt.icon = QIcon();
        style()->drawComplexControl(QStyle::CC_ToolButton, &opt, &p, this);
        const QRect area = textArea();
        const auto [lines, f] = shownLines();
        const int textHeight = this->textHeight(f, lines, area.width());
        const int top = area.top() + std::max(0, (area.height() - iconHeight() - textHeight) / 2);
        if (!icon.isNull()) {
            const QRect iconRect(area.left() + (area.width() - iconSize().width()) / 2, top, iconSize().width(),
                                 iconSize().height());
            icon.paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        }
        if (textHeight > 0) {
            p.setFont(f);
            p.setPen(opt.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
            p.drawText(QRect(area.left(), top + iconHeight(), area.width(), textHeight), kTextFlags, shown(lines));
        }
        // The style sheet that gives the button its colour draws no focus: the button shows it
        // itself, where the style shows a focus (State_KeyboardFocusChange, set by programStyle).
        if ((opt.state & QStyle::State_HasFocus) && (opt.state & QStyle::State_KeyboardFocusChange))
            paintFocus(p, opt.palette);
    }

private:
    static constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic;

    // The caption to lay out: the one with its marks while the text is still the one it gave.
    // Blanks at either end only place the caption; the lines are centred.
    QString caption() const {
        const QString marked = QString(markedCaption_).remove(kBreakMark) == text() ? markedCaption_ : text();
        return marked.trimmed();
    }
    QRect textArea() const { return rect().adjusted(3, 2, -3, -2); }
    // A dark frame just inside the border, clear on every colour of the menus.
    void paintFocus(QPainter& p, const QPalette& palette) const {
        p.save();
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(palette.color(QPalette::Active, QPalette::Highlight).darker(170), 2);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(rect()).adjusted(3, 3, -3, -3), 3, 3);
        p.restore();
    }
    int iconHeight() const { return icon().isNull() ? 0 : iconSize().height() + 2; }
    // The lines as they show: without their marks and the blanks they break at.
    static QString shown(const QStringList& lines) {
        QStringList out;
        for (const QString& l : lines) out << QString(l).remove(kBreakMark).trimmed();
        return out.join(QLatin1Char('\n'));
    }
    static int textHeight(const QFont& f, const QStringList& lines, int width) {
        if (lines.isEmpty()) return 0;
        return QFontMetrics(f).boundingRect(QRect(0, 0, width, 10000), kTextFlags, shown(lines)).height();
    }

    QString markedCaption_;
};

}  // namespace

QStringList captionLines(const QFontMetrics& fm, const QString& caption, int width) {
    if (caption.isEmpty()) return {};
    QStringList lines;
    for (const QString& paragraph : caption.split(QLatin1Char('\n'))) {
        if (!lines.isEmpty()) lines.back() += QLatin1Char('\n');
        // The text without the marks; marked[i]: a mark stood before text[i].
        QString text;
        QList<bool> marked;
        bool mark = false;
        for (QChar c : paragraph) {
            if (c == kBreakMark) {
                mark = true;
                continue;
            }
            text += c;
            marked << std::exchange(mark, false);
        }
        const QList<int> starts = lineStarts(fm, text, marked, width);
        for (int i = 0; i < starts.size(); ++i) {
            const int end = i + 1 < starts.size() ? starts[i + 1] : int(text.size());
            lines << text.mid(starts[i], end - starts[i]);
            if (end < text.size() && marked[end]) lines.back() += kBreakMark;
        }
        if (starts.isEmpty()) lines << QString();
    }
    return lines;
}

QStringList shownCaptionLines(const QAbstractButton* button) {
    const auto* b = dynamic_cast<const WrapButton*>(button);
    return b ? b->shownLines().first : QStringList();
}

QToolButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                        const QColor& colour, QStyle::StandardPixmap icon) {
    auto* b = new WrapButton(parent);
    b->setCaption(caption);
    b->setGeometry(twips(left), twips(top), twips(width), twips(height));
    if (icon != QStyle::SP_CustomBase) {
        b->setIcon(parent->style()->standardIcon(icon));
        b->setIconSize(QSize(24, 24));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    } else {
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    b->setAutoRaise(false);
    b->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; border: 1px solid #888; border-radius: 4px; }"
                                    "QToolButton:hover { border: 1px solid #333; }"
                                    "QToolButton:pressed { background-color: %2; }"
                                    "QToolButton:disabled { color: #999; background-color: #eee; }")
                         .arg(colour.name(), colour.darker(115).name()));
    return b;
}

QToolButton* makeHelpButton(QWidget* parent, int left, int top, int width, int height) {
    QToolButton* b = makeButton(parent, QString(), left, top, width, height, kGrey, QStyle::SP_CustomBase);
    b->setIcon(helpIcon());
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(32, 32));
    b->setToolTip(QStringLiteral("ヘルプ"));
    fields::Validator::noValidation(b);
    return b;
}

QIcon glyphIcon(const QString& glyph, const QColor& colour, bool round) {
    QPixmap pm(64, 64);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::NoPen);
    if (round) p.drawEllipse(4, 4, 56, 56);
    else p.drawRoundedRect(2, 2, 60, 60, 12, 12);
    QFont f(QStringLiteral("Noto Sans CJK JP"));
    f.setPixelSize(round ? 42 : 40);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 64, 62), Qt::AlignCenter, glyph);
    return QIcon(pm);
}

QIcon programIcon() {
    static const QIcon icon = glyphIcon(QStringLiteral("賃"), QColor(0, 84, 147), false);
    return icon;
}

QIcon helpIcon() {
    static const QIcon icon = glyphIcon(QStringLiteral("?"), QColor(0, 102, 204), true);
    return icon;
}

void setupMenuForm(QWidget* form, const QString& caption) {
    form->setWindowTitle(caption);
    form->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    QPalette p = form->palette();
    p.setColor(QPalette::Window, Qt::white);
    form->setPalette(p);
    form->setAutoFillBackground(true);
    frame::setMenuSize(form);
}

}  // namespace menus
