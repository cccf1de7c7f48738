// Where the menu buttons break a caption that needs more lines than one.
#include "platform/fonts.h"
#include "platform/screens/menuButtons.h"

#include <QFont>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// The forms' font.
QFontMetrics formsFontMetrics() {
    QFont font(fonts::face(QStringLiteral("ＭＳ Ｐゴシック")));
    font.setPointSizeF(10);
    return QFontMetrics(font);
}

// The width of the widest of the lines as they show.
int widest(const QFontMetrics& fm, const QStringList& lines) {
    int w = 0;
    for (const QString& l : lines) w = std::max(w, fm.size(Qt::TextShowMnemonic, QString(l).remove(menus::kBreakMark).trimmed()).width());
    return w;
}

}  // namespace

// Each caption in the width of the widest of its expected lines, or of the text given.
TEST(MenuCaptions, BreakBetweenWordsWhereTheCaptionAllows) {
    const struct Case {
        QString caption;
        QStringList lines;
        QString widthOf;
    } cases[] = {
        // Between kinds of script, and never before a hiragana ending or particle.
        {"人事情報ﾒﾆｭｰへ戻る(&B)", {"人事情報", "ﾒﾆｭｰへ戻る(&B)"}},
        {"対象者リストの表示(&F)", {"対象者リストの", "表示(&F)"}},
        {"賃金診断レポート作成(&H)", {"賃金診断", "レポート作成(&H)"}},
        // After "・", at about equal widths.
        {"賃金表表示・印刷・削除(&H)", {"賃金表表示・", "印刷・削除(&H)"}},
        // Between two kanji only where the caption marks the point; without the mark the
        // caption takes a line more.
        {"資格・免許\u200B保有状況の確認", {"資格・免許\u200B", "保有状況の確認"}},
        {"資格・免許保有状況の確認", {"資格・", "免許保有状況の", "確認"}},
        // The caption's own blanks first, where they are enough.
        {"Excel　にデータを送る", {"Excel　", "にデータを送る"}},
        {"対象者全員を選択　次へ(&Z)", {"対象者全員を選択　", "次へ(&Z)"}},
        {"　　統計賃金　　　　名称設定(&M)", {"　　統計賃金　　　　", "名称設定(&M)"}},
        // An access key goes with its caption where it can, on a line of its own where not.
        {"各種診断(&S)", {"各種診断(&S)"}},
        {"一覧表(&R)", {"一覧表", "(&R)"}, "一覧表("},
        // The caption's own line break.
        {"上段\n下段", {"上段\n", "下段"}},
    };
    const QFontMetrics fm = formsFontMetrics();
    for (const Case& c : cases) {
        const int width = widest(fm, c.widthOf.isEmpty() ? c.lines : QStringList{c.widthOf});
        EXPECT_EQ(menus::captionLines(fm, c.caption, width), c.lines) << c.caption.toStdString();
    }
}

// A word wider than the button is broken inside, into lines of about equal width that fit.
TEST(MenuCaptions, AWordThatFitsNowhereIsBrokenIntoEvenLines) {
    const QFontMetrics fm = formsFontMetrics();
    const QString caption = QStringLiteral("賃金体系情報管理台帳設定");
    const int width = widest(fm, {QStringLiteral("賃金体系情")});
    EXPECT_EQ(menus::captionLines(fm, caption, width), (QStringList{"賃金体系", "情報管理", "台帳設定"}));
    // Only a character wider than the width makes a line wider.
    EXPECT_EQ(menus::captionLines(fm, caption, 1).join(""), caption);
    EXPECT_EQ(menus::captionLines(fm, caption, 1).size(), caption.size());
    EXPECT_EQ(menus::captionLines(fm, QString(), 100), QStringList());
}
