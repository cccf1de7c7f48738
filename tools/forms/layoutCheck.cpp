#include "layoutCheck.h"

#include "platform/screens/menuButtons.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionGroupBox>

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

}  // namespace

QStringList problems(QWidget* form) {
    QStringList out;
    checkChildren(form, out);
    return out;
}

}  // namespace layoutcheck
