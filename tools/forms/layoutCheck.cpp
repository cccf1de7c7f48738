#include "layoutCheck.h"

#include "platform/screens/menuButtons.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

#include <algorithm>
#include <cmath>
#include <optional>

namespace layoutcheck {
namespace {

// Widgets that only hold other controls; everything else (boxes, lists, grids, buttons) is a
// control whose inner parts belong to Qt.
bool isContainer(const QWidget* w) {
    static const QStringList kinds = {QStringLiteral("QWidget"),        QStringLiteral("QFrame"),
                                      QStringLiteral("QGroupBox"),      QStringLiteral("QStackedWidget"),
                                      QStringLiteral("QTabWidget"),     QStringLiteral("QStatusBar"),
                                      QStringLiteral("QSplitter")};
    return kinds.contains(QString::fromLatin1(w->metaObject()->className()));
}

QString textOf(const QWidget* w) {
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
    return {};
}

QString nameOf(const QWidget* w) {
    QString name = QString::fromLatin1(w->metaObject()->className());
    if (!w->objectName().isEmpty()) name += QLatin1Char(' ') + w->objectName();
    const QString text = textOf(w).simplified();
    if (!text.isEmpty()) name += QStringLiteral(" \"%1\"").arg(text.left(30));
    return name;
}

QString size(const QSize& s) { return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()); }

// The room a push button's text needs: its size hint without the least width the style gives
// every button whatever its caption.
QSize pushButtonNeed(const QPushButton* b) {
    const QSize hint = b->sizeHint();
    const QFontMetrics fm = b->fontMetrics();
    int contents = fm.size(Qt::TextShowMnemonic, b->text()).width();
    if (!b->icon().isNull()) contents += b->iconSize().width() + 4;
    QStyleOptionButton opt;
    opt.initFrom(b);
    const int margins = 2 * (b->style()->pixelMetric(QStyle::PM_ButtonMargin, &opt, b) +
                             b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, b));
    return {std::min(hint.width(), contents + margins), hint.height()};
}

// The room the control's text needs; an empty size when it shows no text.
QSize textNeed(const QWidget* w) {
    if (textOf(w).isEmpty() || qobject_cast<const QGroupBox*>(w)) return {};
    if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractButton*>(w)) return {};
    if (w->hasHeightForWidth()) return {0, w->heightForWidth(w->width())};  // a caption that wraps
    if (auto* b = qobject_cast<const QPushButton*>(w)) return pushButtonNeed(b);
    return w->sizeHint();
}

// The title of a group box, where none of its controls may lie.
QRect titleArea(const QGroupBox* box) {
    if (box->title().isEmpty()) return {};
    QStyleOptionGroupBox opt;
    opt.initFrom(box);
    opt.text = box->title();
    opt.lineWidth = 1;
    opt.textAlignment = box->alignment();
    opt.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable()) opt.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat()) opt.features |= QStyleOptionFrame::Flat;
    QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxLabel, box);
    if (box->isCheckable())
        label |= box->style()->subControlRect(QStyle::CC_GroupBox, &opt, QStyle::SC_GroupBoxCheckBox, box);
    return label;
}

// The script of a letter or digit for telling words apart: a digit counts with the Latin
// letters, a mark that lengthens or voices a kana (ー, ﾞ) with the letter before it; not a
// letter: Unknown.
QChar::Script wordScript(const QString& text, int at) {
    const QChar c = text[at];
    if (c.isDigit()) return QChar::Script_Latin;
    if (!c.isLetter()) return QChar::Script_Unknown;
    if (c.script() == QChar::Script_Common || c.script() == QChar::Script_Inherited)
        return at > 0 ? wordScript(text, at - 1) : QChar::Script_Unknown;
    return c.script();
}

// Whether a line that ends with `before` and a line that starts with `after` part a word: two
// letters of one script (two kanji, two katakana, two hiragana, two Latin letters or digits),
// or a hiragana after any letter (an ending or a particle belongs to the word before it). A
// line that ends with a blank or with the mark of a break point its caption gives does not.
bool breaksInsideAWord(const QString& before, const QString& after) {
    if (before.isEmpty() || after.isEmpty() || before.back().isSpace() || before.back() == menus::kBreakMark) return false;
    const QChar::Script a = wordScript(before, int(before.size()) - 1);
    const QChar::Script b = wordScript(after, 0);
    if (a == QChar::Script_Unknown || b == QChar::Script_Unknown) return false;
    return a == b || b == QChar::Script_Hiragana;
}

// A menu button's caption broken inside a word.
void checkCaptionBreaks(const QWidget* w, QStringList& out) {
    const auto* b = qobject_cast<const QAbstractButton*>(w);
    const QStringList lines = b ? menus::shownCaptionLines(b) : QStringList();
    for (int i = 1; i < lines.size(); ++i)
        if (breaksInsideAWord(lines[i - 1], lines[i])) {
            QStringList shown;
            for (const QString& l : lines) shown << QString(l).remove(menus::kBreakMark).trimmed();
            out << QStringLiteral("%1 breaks its caption inside a word: %2").arg(nameOf(w), shown.join(QStringLiteral(" / ")));
            return;
        }
}

void checkChildren(const QWidget* parent, QStringList& out) {
    QList<const QWidget*> shown;
    for (const QObject* o : parent->children()) {
        auto* w = qobject_cast<const QWidget*>(o);
        if (w && !w->isWindow() && !w->isHidden()) shown << w;
    }
    const auto* box = qobject_cast<const QGroupBox*>(parent);
    const QRect title = box ? titleArea(box) : QRect();
    for (int i = 0; i < shown.size(); ++i) {
        const QWidget* w = shown[i];
        const QRect g = w->geometry();
        if (!parent->rect().contains(g))
            out << QStringLiteral("%1 leaves its parent %2").arg(nameOf(w), nameOf(parent));
        if (title.isValid() && title.intersects(g))
            out << QStringLiteral("%1 runs over the title of %2").arg(nameOf(w), nameOf(parent));
        for (int j = i + 1; j < shown.size(); ++j) {
            const QWidget* v = shown[j];
            const QRect h = v->geometry();
            if (!g.intersects(h)) continue;
            if ((isContainer(w) && g.contains(h)) || (isContainer(v) && h.contains(g))) continue;
            out << QStringLiteral("%1 overlaps %2").arg(nameOf(w), nameOf(v));
        }
        const QSize need = textNeed(w);
        if (need.width() > w->width() || need.height() > w->height())
            out << QStringLiteral("%1 needs %2 for its text, has %3").arg(nameOf(w), size(need), size(w->size()));
        checkCaptionBreaks(w, out);
        if (isContainer(w)) checkChildren(w, out);
    }
}

// A box whose frame the style draws as a line along each of its four sides: a text box, a list,
// grid or text area, a label framed as a panel or a box.
bool hasFourSidedFrame(const QWidget* w) {
    if (auto* box = qobject_cast<const QLineEdit*>(w)) return box->hasFrame();
    if (!qobject_cast<const QLabel*>(w) && !qobject_cast<const QAbstractScrollArea*>(w)) return false;
    const auto* f = static_cast<const QFrame*>(w);
    const QFrame::Shape shape = f->frameShape();
    return f->frameWidth() > 0 &&
           (shape == QFrame::Box || shape == QFrame::Panel || shape == QFrame::StyledPanel || shape == QFrame::WinPanel);
}

// The form as the screen shows it, in its device pixels.
class Picture {
public:
    explicit Picture(QWidget* form) : image_(form->grab().toImage()), ratio_(image_.devicePixelRatio()) {}

    enum Side { Left, Right, Top, Bottom };
    static QString sideName(Side side) {
        static const char* const names[] = {"left", "right", "top", "bottom"};
        return QString::fromLatin1(names[side]);
    }

    // Whether a line is drawn along the side of the box (in the form's pixels): along most of the
    // middle half of the side, a device pixel of the side's pixel line that stands out from what
    // lies outside the box and from what lies just inside it (a scroll bar's own edge or a line
    // of text may lie against a drawn line here and there, a covering child all along).
    bool showsLine(const QRect& box, Side side) const {
        const bool vertical = side == Left || side == Right;
        const int at = side == Left ? box.left() : side == Right ? box.right() : side == Top ? box.top() : box.bottom();
        const int first = int(std::floor(at * ratio_)), last = int(std::ceil((at + 1) * ratio_)) - 1;
        const int inwards = side == Right || side == Bottom ? -1 : 1;
        const int outside = inwards < 0 ? last + 1 : first - 1, inside = inwards < 0 ? first - 1 : last + 1;
        const double start = vertical ? box.top() + box.height() / 4.0 : box.left() + box.width() / 4.0;
        const double length = (vertical ? box.height() : box.width()) / 2.0;
        int points = 0, lined = 0;
        for (int along = int(std::ceil(start * ratio_)); along < int((start + length) * ratio_); ++along, ++points) {
            auto pixel = [&](int across) -> std::optional<QRgb> {
                const QPoint p = vertical ? QPoint(across, along) : QPoint(along, across);
                if (!image_.valid(p)) return std::nullopt;
                return image_.pixel(p);
            };
            const std::optional<QRgb> out = pixel(outside);
            bool drawn = false;
            for (int across = first; across <= last && !drawn; ++across) {
                const std::optional<QRgb> line = pixel(across);
                if (!line || (out && !differs(*line, *out))) continue;
                for (int in = 0; in < 3 && !drawn; ++in) {
                    const std::optional<QRgb> within = pixel(inside + in * inwards);
                    drawn = !within || differs(*line, *within);
                }
            }
            if (drawn) ++lined;
        }
        return points == 0 || 2 * lined > points;
    }

private:
    static bool differs(QRgb a, QRgb b) {
        return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))}) > 8;
    }

    QImage image_;
    double ratio_;
};

// A framed box whose frame does not show whole on the screen: covered along a side by a
// neighbour or the edge of its parent, or cut where the screen's pixels do not fall on the
// box's own.
void checkFrames(QWidget* form, QStringList& out) {
    std::optional<Picture> picture;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || !hasFourSidedFrame(w)) continue;
        if (!picture) picture.emplace(form);
        const QRect box(w->mapTo(form, QPoint(0, 0)), w->size());
        QStringList cut;
        for (const Picture::Side side : {Picture::Left, Picture::Right, Picture::Top, Picture::Bottom})
            if (!picture->showsLine(box, side)) cut << Picture::sideName(side);
        if (!cut.isEmpty())
            out << QStringLiteral("%1 does not show its frame's %2 side").arg(nameOf(w), cut.join(QStringLiteral(", ")));
    }
}

}  // namespace

QStringList problems(QWidget* form) {
    QStringList out;
    checkChildren(form, out);
    checkFrames(form, out);
    return out;
}

}  // namespace layoutcheck
