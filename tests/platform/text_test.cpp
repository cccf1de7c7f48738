// The comparison key of kana readings: which ways of typing one reading give one key, and which
// readings stay apart.
#include "platform/text.h"

#include <gtest/gtest.h>

TEST(ReadingKey, OneReadingTypedAnyWayGivesOneKey) {
    // Each row: one reading as the reading capture stores it, then as others type or store it.
    const std::vector<std::vector<const char*>> alike = {
        {"ﾔﾏﾀﾞ ﾀﾛｳ", "ヤマダ タロウ", "やまだ　たろう", "ヤマダタロウ", "やまた゛たろう", "ﾔﾏダ　たﾛウ"},
        {"ﾊﾟｰｸ", "パーク", "ぱーく", "は゜ーく", "ハ゜ｰク"},
        // The long-vowel mark, and the dashes and hyphens typed for it.
        {"ｻﾄｰ", "サトー", "さとｰ", "サト-", "サト－", "さと‐", "さと―", "さと−"},
        {"ｷｬﾉﾝ", "キャノン", "きゃのん"},
        {"ｳﾞｨｰﾅ", "ヴィーナ", "ゔぃーな", "う゛ぃーな"},
        {"ﾜﾞ", "ヷ", "わ゛"},
        {"ｵｵﾂｶ ﾏｻﾋｺ", "オオツカマサヒコ", "おおつか　まさひこ"},
        // Letters without regard to case or width; full-width digits.
        {"Lee ｼﾞｮﾝ", "LEE ジョン", "ｌｅｅ じょん", "Ｌｅｅ　ジョン"},
        {"No.12", "Ｎｏ．１２", "no.12"},
        // The kana at the ends of the katakana and hiragana ranges.
        {"ﾌｧﾝ", "ファン", "ふぁん"},
        {"ｧｨｩｪｫ", "ァィゥェォ", "ぁぃぅぇぉ"},
        {"ヵヶ", "ゕゖ"},
        {"ヽヾ", "ゝゞ"},
    };
    for (const auto& row : alike)
        for (const char* other : row)
            EXPECT_EQ(text::readingKey(QString::fromUtf8(other)), text::readingKey(QString::fromUtf8(row.front())))
                << row.front() << " / " << other;
}

TEST(ReadingKey, DifferentReadingsStayApart) {
    const struct {
        const char* one;
        const char* other;
    } apart[] = {
        {"ｷｬ", "キヤ"},    // small kana are not large ones
        {"ｯ", "ツ"},
        {"ヶ", "ケ"},
        {"ﾊﾞ", "パ"},      // voiced is not semi-voiced
        {"タ", "ダ"},      // nor plain
        {"サトー", "サトウ"},  // the long-vowel mark is not the vowel
    };
    for (const auto& p : apart)
        EXPECT_NE(text::readingKey(QString::fromUtf8(p.one)), text::readingKey(QString::fromUtf8(p.other)))
            << p.one << " / " << p.other;
    // A beginning that stops before the voiced mark begins the voiced reading, whatever its form.
    EXPECT_TRUE(text::readingKey(QStringLiteral("ヤマダ")).startsWith(text::readingKey(QStringLiteral("ﾔﾏﾀ"))));
    EXPECT_TRUE(text::readingKey(QStringLiteral("ﾔﾏﾀﾞ")).startsWith(text::readingKey(QStringLiteral("やまた"))));
    EXPECT_TRUE(text::readingKey(QString()).isEmpty());
}
