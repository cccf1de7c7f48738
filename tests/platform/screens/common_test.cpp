#include "platform/screens/fields.h"
#include "platform/screens/ui.h"
#include "platform/dates.h"
#include "platform/screens/frame.h"
#include "platform/text.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

struct TextCase {
    const char* text;
    int limit;
    bool allowEmpty;
    const char* message;  // nullptr: accepted without a message
};

}  // namespace

TEST(ValidateTextField, RefusesInTheOrderEmptyQuotesLength) {
    const QString label = QStringLiteral("･･･氏名");
    const TextCase cases[] = {
        {"", 20, true, nullptr},
        {"", 20, false, "未入力は許されません。 ･･･氏名"},
        // ten full-width characters are 20 bytes: at the limit
        {"山田太郎山田太郎山田", 20, false, nullptr},
        {"山田太郎山田太郎山田a", 20, false, "項目の長さ(21)が制限(20)を越えています。 ･･･氏名"},
        // twenty half-width katakana are 20 bytes
        {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄ", 20, false, nullptr},
        {"ｱｲｳｴｵｶｷｸｹｺｻｼｽｾｿﾀﾁﾂﾃﾄﾅ", 20, false, "項目の長さ(21)が制限(20)を越えています。 ･･･氏名"},
        {"abcdefghijklmnopqrst", 20, false, nullptr},
        {"ＡＢ", 3, false, "項目の長さ(4)が制限(3)を越えています。 ･･･氏名"},
        // both quote kinds: the double quote is reported
        {"a\"b'c", 20, false, "項目中に \" を含むことはできません。 ･･･氏名"},
        {"O'Neil", 20, false, "項目中に ' を含むことはできません。 ･･･氏名"},
        // an over-long text with a quote is reported for the quote
        {"あいうえおかきくけこさ'", 20, false, "項目中に ' を含むことはできません。 ･･･氏名"},
    };
    for (const TextCase& c : cases) {
        ui::ScriptedHandler script;
        const bool ok = text::checkFreeText(QString::fromUtf8(c.text), c.limit, c.allowEmpty, label);
        SCOPED_TRACE(c.text);
        if (!c.message) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(script.messages().empty());
        } else {
            EXPECT_FALSE(ok);
            ASSERT_EQ(script.messages().size(), 1u);
            EXPECT_EQ(script.last().text, QString::fromUtf8(c.message));
            EXPECT_EQ(script.last().title, QStringLiteral("入力のエラー"));
            EXPECT_EQ(script.last().icon, ui::Icon::Critical);
        }
    }
}

// Half of a surrogate pair (pasted from a broken source) cannot be stored as it is: the field
// refuses it with its message. A whole pair is a character like any other.
TEST(ValidateTextField, RefusesHalfASurrogatePair) {
    const QChar high(0xD842), low(0xDFB7);
    const QString refused[] = {QStringLiteral("山") + high + QStringLiteral("田"), QStringLiteral("山田") + high,
                               QString(low) + QStringLiteral("田"), QStringLiteral("山") + low + high + QStringLiteral("田")};
    for (const QString& t : refused) {
        ui::ScriptedHandler script;
        EXPECT_TRUE(text::hasLoneSurrogate(t));
        EXPECT_FALSE(text::checkFreeText(t, 20, false, QStringLiteral("･･･氏名")));
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().text, QStringLiteral("項目中に使用できない文字を含むことはできません。 ･･･氏名"));
        EXPECT_EQ(script.last().title, QStringLiteral("入力のエラー"));
    }
    ui::ScriptedHandler script;
    const QString whole = QStringLiteral("山") + high + low + QStringLiteral("田");
    EXPECT_FALSE(text::hasLoneSurrogate(whole));
    EXPECT_TRUE(text::checkFreeText(whole, 20, false, QStringLiteral("･･･氏名")));
    EXPECT_TRUE(script.messages().empty());
}

// A control character pasted into a box (a line break, a tab, NUL) shows as a blank or not at
// all but would be stored as it is: the field refuses it with the same message. So are the line
// and paragraph separators and the object replacement character, which a box shows as a blank.
TEST(ValidateTextField, RefusesControlCharacters) {
    const QString refused[] = {QStringLiteral("営業\n部"), QStringLiteral("営業\r\n部"), QStringLiteral("営業") + QChar(0) + "部",
                               QStringLiteral("営業\t部"), QStringLiteral("営業") + QChar(0x7F), QStringLiteral("営業") + QChar(0x85),
                               QStringLiteral("営業") + QChar(0x2028) + "部", QStringLiteral("営業") + QChar(0x2029) + "部",
                               QStringLiteral("営業") + QChar(0xFFFC) + "部"};
    for (const QString& t : refused) {
        ui::ScriptedHandler script;
        EXPECT_FALSE(text::checkFreeText(t, 20, false, QStringLiteral("･･･所属大")));
        ASSERT_EQ(script.messages().size(), 1u);
        EXPECT_EQ(script.last().text, QStringLiteral("項目中に使用できない文字を含むことはできません。 ･･･所属大"));
    }
    // Blanks of either width are characters like any other.
    EXPECT_FALSE(text::freeTextRefusal(QStringLiteral("営業 部　一課"), 20, false, QStringLiteral("･･･所属大")).has_value());
}

TEST(ByteLength, CountsAsTheJapaneseCodePage) {
    EXPECT_EQ(text::byteLength(QStringLiteral("abc")), 3);
    EXPECT_EQ(text::byteLength(QStringLiteral("ｶﾞ")), 2);
    EXPECT_EQ(text::byteLength(QStringLiteral("ガ")), 2);
    EXPECT_EQ(text::byteLength(QStringLiteral("１２")), 4);
    EXPECT_EQ(text::byteLength(QString::fromUtf8("\xF0\xA0\x80\x8B")), 2);  // one character beyond the BMP
    EXPECT_TRUE(text::isSingleByteText(QStringLiteral("ﾔﾏﾀﾞ 1")));
    EXPECT_FALSE(text::isSingleByteText(QStringLiteral("ﾔﾏﾀﾞ山")));
}

// What an input method makes of digits, signs and separators, as a box of numbers or dates takes
// it; kana, kanji and other marks stay.
TEST(HalfWidthEntry, TakesTheInputMethodsFormsOfDigitsSignsAndSeparators) {
    using text::Entry;
    const struct {
        const char* composed;
        Entry entry;
        const char* taken;
    } cases[] = {
        {"０１２３４５６７８９", Entry::Number, "0123456789"},
        {"１２，５００．５", Entry::Number, "12,500.5"},
        {"１２、５００。５", Entry::Number, "12,500.5"},
        {"ー５　－５　−５　ｰ５", Entry::Number, "-5 -5 -5 -5"},
        {"１・２", Entry::Number, "1・2"},  // a middle dot is a separator of dates only
        {"１９８１・６･２４", Entry::Date, "1981/6/24"},
        {"２０２６／４／１", Entry::Date, "2026/4/1"},
        {"２０２６‐４―１", Entry::Date, "2026-4-1"},
        {"２０２６年４月１日", Entry::Date, "2026年4月1日"},
        {"ＡＢｃ＃", Entry::Number, "ABc#"},
        {"やまだ山田ヤマダ", Entry::Date, "やまだ山田ヤマダ"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(text::halfWidthEntry(QString::fromUtf8(c.composed), c.entry), QString::fromUtf8(c.taken)) << c.composed;
}

TEST(ByteLength, TheWholeHalfWidthKatakanaBlockCountsOneByte) {
    // The block runs from "｡" (U+FF61) to "ﾟ" (U+FF9F); the characters just outside it count two.
    struct Case {
        char16_t ch;
        int bytes;
    } cases[] = {{u'\uFF60', 2}, {u'\uFF61', 1}, {u'\uFF76', 1}, {u'\uFF9E', 1}, {u'\uFF9F', 1}, {u'\uFFA0', 2}};
    for (const Case& c : cases)
        EXPECT_EQ(text::byteLength(QString(QChar(c.ch))), c.bytes) << std::hex << int(c.ch);
    // A reading at its limit of 20 bytes passes; one sound mark more is refused.
    ui::ScriptedHandler script;
    const QString reading = QStringLiteral("ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ");
    ASSERT_EQ(reading.size(), 20);
    EXPECT_TRUE(text::checkFreeText(reading, 20, false, QStringLiteral("フリガナ")));
    EXPECT_FALSE(text::checkFreeText(reading + QStringLiteral("ﾟ"), 20, false, QStringLiteral("フリガナ")));
    ASSERT_EQ(script.messages().size(), 1u);
    EXPECT_EQ(script.last().text, QStringLiteral("項目の長さ(21)が制限(20)を越えています。 フリガナ"));
}

TEST(ComputeAge, WholeYearsWithTheLeapDayRule) {
    const struct {
        QDate from, to;
        const char* years;
    } cases[] = {
        {{2000, 5, 10}, {2000, 5, 10}, "0"},
        {{1990, 5, 10}, {2020, 5, 9}, "29"},   // birthday eve
        {{1990, 5, 10}, {2020, 5, 10}, "30"},  // birthday
        {{2000, 2, 29}, {2001, 2, 28}, "0"},   // 29 February falls on 1 March
        {{2000, 2, 29}, {2001, 3, 1}, "1"},
        {{2000, 2, 29}, {2004, 2, 29}, "4"},
        {{2000, 2, 29}, {2004, 2, 28}, "3"},
        {{2000, 5, 10}, {1999, 5, 10}, "-1"},  // to-date before the from-date
        {{2000, 5, 10}, {1999, 5, 9}, "-2"},
        {{1999, 12, 31}, {2000, 1, 1}, "0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dates::yearsText(c.from, c.to), QString::fromUtf8(c.years)) << c.from.toString().toStdString() << " -> "
                                                                             << c.to.toString().toStdString();
        EXPECT_EQ(dates::yearsText(c.from, c.to), QString::fromUtf8(c.years));
    }
}

TEST(PositionForm, PutsTheFormAThirdOfTheFreeSpaceFromTopAndLeft) {
    QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_TRUE(screen);
    const QRect s = screen->geometry();
    QDialog form;
    form.setWindowFlags(Qt::FramelessWindowHint | Qt::Dialog);
    form.setFixedSize(s.width() / 2, s.height() / 2);
    frame::positionForm(&form);
    EXPECT_NEAR(form.frameGeometry().top() - s.top(), s.height() / 6, 2);
    EXPECT_NEAR(form.frameGeometry().left() - s.left(), s.width() / 6, 2);
    form.setFixedSize(s.size());
    frame::positionForm(&form);
    EXPECT_EQ(form.frameGeometry().topLeft(), s.topLeft());
}
