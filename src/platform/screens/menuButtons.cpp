#include "platform/screens/menuButtons.h"

#include "platform/screens/fields.h"
#include "platform/screens/frame.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QToolButton>
#include <QWidget>

using frame::twips;

namespace menus {

namespace {

// A tool button whose caption wraps onto more lines when it is wider than the button, below
// the picture when there is one, as the menus' graphical buttons show long captions.
class WrapButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    // The height the caption's lines and the picture need at the button's own font; the
    // painting shrinks the font only where that height is not there.
    bool hasHeightForWidth() const override { return !text().trimmed().isEmpty(); }
    int heightForWidth(int width) const override {
        const QString caption = text().trimmed();
        const int areaWidth = width - 6;
        const int iconHeight = icon().isNull() ? 0 : iconSize().height() + 2;
        return iconHeight + textBlock(font(), breakAtBlanks(font(), caption, areaWidth), areaWidth).height() + 4;
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QStyleOptionToolButton opt;
        initStyleOption(&opt);
        // Blanks at either end only place the caption; the lines are centred.
        const QString caption = opt.text.trimmed();
        const QIcon icon = opt.icon;
        opt.text.clear();
        opt.icon = QIcon();
        style()->drawComplexControl(QStyle::CC_ToolButton, &opt, &p, this);
        QRect area = rect().adjusted(3, 2, -3, -2);
        const QSize iconSize = icon.isNull() ? QSize() : this->iconSize();
        const int iconHeight = icon.isNull() ? 0 : iconSize.height() + 2;
        // A caption that does not fit gets a smaller font, down to 7 points.
        QFont f = font();
        int textHeight = 0;
        QString lines;
        for (;;) {
            lines = breakAtBlanks(f, caption, area.width());
            textHeight = caption.isEmpty() ? 0 : textBlock(f, lines, area.width()).height();
            if (iconHeight + textHeight <= area.height() || f.pointSizeF() <= 7) break;  // also -1: a pixel size
            f.setPointSizeF(f.pointSizeF() - 0.5);
        }
        const int top = area.top() + std::max(0, (area.height() - iconHeight - textHeight) / 2);
        if (!icon.isNull()) {
            const QRect iconRect(area.left() + (area.width() - iconSize.width()) / 2, top, iconSize.width(),
                                 iconSize.height());
            icon.paint(&p, iconRect, Qt::AlignCenter, isEnabled() ? QIcon::Normal : QIcon::Disabled);
        }
        if (caption.isEmpty()) return;
        p.setFont(f);
        p.setPen(opt.palette.color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(QRect(area.left(), top + iconHeight, area.width(), textHeight), kTextFlags, lines);
    }

private:
    static constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;
    static QRect textBlock(const QFont& f, const QString& caption, int width) {
        return QFontMetrics(f).boundingRect(QRect(0, 0, width, 10000), kTextFlags, caption);
    }
    // Lines broken at the blanks of the caption where the words fit ("Excel　にデータを送る"
    // as "Excel" and "にデータを送る") and at its own line breaks; a word wider than the button
    // is broken into lines of about equal width.
    static QString breakAtBlanks(const QFont& f, const QString& caption, int width) {
        const QFontMetrics fm(f);
        auto widthOf = [&fm](const QString& t) { return fm.boundingRect(QRect(), Qt::TextShowMnemonic, t).width(); };
        QStringList out;
        QString line;
        QString blank;
        QString word;
        auto flushWord = [&] {
            if (word.isEmpty()) return;
            if (widthOf(word) > width) {
                if (!line.isEmpty()) out << line;
                const QStringList parts = breakWord(fm, word, width);
                out << parts.mid(0, parts.size() - 1);
                line = parts.last();
            } else if (!line.isEmpty() && widthOf(line + blank + word) > width) {
                out << line;
                line = word;
            } else {
                line += (line.isEmpty() ? QString() : blank) + word;
            }
            word.clear();
            blank.clear();
        };
        for (QChar c : caption) {
            if (c == QLatin1Char('\n')) {  // a line break of the caption's own
                flushWord();
                out << line;
                line.clear();
                blank.clear();
            } else if (c.isSpace()) {
                if (!word.isEmpty()) flushWord();
                blank += c;
            } else {
                word += c;
            }
        }
        flushWord();
        if (!line.isEmpty()) out << line;
        return out.join(QLatin1Char('\n'));
    }
    static int scriptKind(QChar c) {
        const char16_t u = c.unicode();
        if (u >= 0xFF61 && u <= 0xFF9F) return 1;  // half-width katakana
        if (u >= 0x30A0 && u <= 0x30FF) return 2;  // katakana
        if (u >= 0x3040 && u <= 0x309F) return 3;  // hiragana
        if (u >= 0x4E00 && u <= 0x9FFF) return 4;  // kanji
        return 0;
    }
    // Lines of about equal width, broken after a middle dot or between kinds of script where
    // one is near; never before a closing bracket, a mark or a small kana, never after an
    // opening bracket or an access key.
    static QStringList breakWord(const QFontMetrics& fm, const QString& word, int width) {
        static const QString noStart = QStringLiteral(")）・、。ｰーﾞﾟゃゅょっャュョッァィゥェォｧｨｩｪｫｬｭｮｯ");
        static const QString noEnd = QStringLiteral("(（&");
        auto widthOf = [&fm](const QString& t) { return fm.boundingRect(QRect(), Qt::TextShowMnemonic, t).width(); };
        QStringList lines;
        QString rest = word;
        while (widthOf(rest) > width) {
            const int lineCount = (widthOf(rest) + width - 1) / width;
            const double target = double(widthOf(rest)) / lineCount;
            int best = -1;
            double bestScore = 1e9;
            for (int i = 1; i < rest.size(); ++i) {
                if (noStart.contains(rest[i]) || noEnd.contains(rest[i - 1])) continue;
                const int w = widthOf(rest.left(i));
                if (w > width) break;
                double score = std::abs(w - target);
                // After "・" or where the kind of script changes (漢字 to ｶﾀｶﾅ, say).
                if (rest[i - 1] == QChar(0x30FB) || scriptKind(rest[i - 1]) != scriptKind(rest[i]))
                    score -= fm.height() * 0.75;
                if (score < bestScore) {
                    bestScore = score;
                    best = i;
                }
            }
            if (best < 0) break;  // nowhere to break: the text wraps where it must
            lines << rest.left(best);
            rest = rest.mid(best);
        }
        lines << rest;
        return lines;
    }
};

}  // namespace

QToolButton* makeButton(QWidget* parent, const QString& caption, int left, int top, int width, int height,
                        const QColor& colour, QStyle::StandardPixmap icon) {
    auto* b = new WrapButton(parent);
    b->setText(caption);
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
