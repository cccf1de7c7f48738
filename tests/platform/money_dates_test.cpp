/*
 * Pins down how money and dates are read from typed text, converted from stored values, rounded
 * and written out again. Amounts are compared through their raw count of 1/10000 yen, so equality
 * is exact, while dates are compared as QDate. Most tests walk a table of inputs and expected
 * results, and name the failing input in the message. The tests share no state, so they can run in
 * any order. The rounding tests use Money::parse to build their inputs, so a break in parsing
 * shows up there as well.
 */
#include "platform/dates.h"
#include "platform/money.h"

#include <gtest/gtest.h>
#include <limits>

TEST(Money, ParsesSignsGroupingAndFractions) {
    const struct {
        const char* text;
        std::optional<std::int64_t> raw;  // in 1/10000 yen; none: refused
    } cases[] = {
        {"0", 0},
        {"1,234", 12340000},
        {"-1,234", -12340000},
        {"+12000", 120000000},
        {"12,345,678", 123456780000},
        {"0.5", 5000},
        {"-0.0001", -1},
        {"1.23456", {}},  // five decimals
        {"1,23", {}},     // bad grouping
        {"12a", {}},
        {"", {}},
        {"--1", {}},
    };
    for (const auto& c : cases) {
        const auto m = Money::parse(QString::fromUtf8(c.text));
        // An empty optional must come back for refused text; a zero amount would not do, since "0"
        // is itself a valid entry.
        if (!c.raw) {
            EXPECT_FALSE(m.has_value()) << c.text;
        } else {
            // ASSERT rather than EXPECT, because the next line dereferences m; a failure here ends
            // the whole test, and later cases do not run.
            ASSERT_TRUE(m.has_value()) << c.text;
            EXPECT_EQ(m->raw(), *c.raw) << c.text;
        }
    }
}

// A number too long for an amount: refused by parse(), beyond every range for a box's check.
TEST(Money, ANumberTooLongForAnAmountReadsAsTheLargestOfItsSign) {
    // The limit is the count of whole digits, not the capacity of the integer: 100000000000000 yen
    // would be 10^18 raw and still fit, yet it already reads as the largest value. Leading zeros
    // do not count. The negative end is -largest, not the type's minimum, so both signs mirror
    // each other.
    const std::int64_t largest = std::numeric_limits<std::int64_t>::max();
    const struct {
        const char* text;
        std::optional<std::int64_t> raw;  // what parseForRange() reads; none: no number
    } cases[] = {
        {"99999999999999", 999999999999990000},  // 14 digits: an amount
        {"000000099999999999999", 999999999999990000},
        {"100000000000000", largest},
        {"99999999999999999999", largest},
        {"-1,000,000,000,000,000", -largest},
        {"999999999999999.5", largest},
        {"99999999999999999999a", {}},
        {"-", {}},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const auto m = Money::parseForRange(text);
        // Both sides are optionals, so one comparison covers the amounts and the texts that are no
        // number.
        EXPECT_EQ(m ? std::optional(m->raw()) : std::nullopt, c.raw) << c.text;
        // The two extreme values stand for "too long", so parse() must refuse the same text.
        if (m && (m->raw() == largest || m->raw() == -largest)) EXPECT_FALSE(Money::parse(text)) << c.text;
    }
}

TEST(Money, FormatsWithGroupingAndRounding) {
    EXPECT_EQ(Money().format(), QStringLiteral("0"));
    EXPECT_EQ(Money::yen(1234567).format(QStringLiteral("##,##0")), QStringLiteral("1,234,567"));
    EXPECT_EQ(Money::yen(-1234).format(QStringLiteral("#,##0")), QStringLiteral("-1,234"));
    EXPECT_EQ(Money::yen(999).format(), QStringLiteral("999"));
    EXPECT_EQ(Money::parse(QStringLiteral("1234.5"))->format(), QStringLiteral("1,235"));
    EXPECT_EQ(Money::parse(QStringLiteral("-1234.5"))->format(), QStringLiteral("-1,235"));
    EXPECT_EQ(Money::parse(QStringLiteral("1234.567"))->format(QStringLiteral("##,##0.00")), QStringLiteral("1,234.57"));
    EXPECT_EQ(Money::parse(QStringLiteral("-0.5"))->format(QStringLiteral("##,##0.00")), QStringLiteral("-0.50"));
    EXPECT_EQ(Money::yen(1234567).format(QStringLiteral("0")), QStringLiteral("1234567"));
    EXPECT_EQ(formatPercent(0.12345), QStringLiteral("12.35%"));
    EXPECT_EQ(formatPercent(0), QStringLiteral("0.00%"));
}

TEST(Money, ConvertsStoredValuesExactly) {
    EXPECT_EQ(Money::fromVariant(QVariant(qlonglong(250000))), Money::yen(250000));
    EXPECT_EQ(Money::fromVariant(QVariant(1234.5678)).raw(), 12345678);
    EXPECT_EQ(Money::fromVariant(QVariant(0.1 + 0.2)).raw(), 3000);
    EXPECT_EQ(Money::fromVariant(QVariant()), Money());
    EXPECT_EQ(Money::fromVariant(QStringLiteral("1,500")), Money::yen(1500));
    EXPECT_EQ(Money::yen(5).toVariant().typeId(), QMetaType::LongLong);
    EXPECT_DOUBLE_EQ(Money::fromRaw(12345).toVariant().toDouble(), 1.2345);
    EXPECT_EQ(Money::yen(3) * 4 - Money::yen(2), Money::yen(10));
}

// The expected values fit adding half a unit and then cutting toward zero: 15 + 5 = 20 stays 20,
// but -16 + 5 = -11 becomes -10. Negative amounts therefore round differently here than in
// Money::format().
TEST(RoundToUnit, RoundsHalfUpTowardTheUnitAndKeepsTheCeilings) {
    const struct {
        const char* x;
        const char* unit;
        const char* rounded;
    } cases[] = {
        {"1234.4", "0", "1234"},   {"1234.5", "0", "1235"},   {"-0.7", "0", "0"},
        {"14", "1", "10"},         {"15", "1", "20"},         {"-4", "1", "0"},
        {"-16", "1", "-10"},       {"-15", "1", "-10"},       {"149", "2", "100"},
        {"150", "2", "200"},       {"1499", "3", "1000"},     {"1500", "3", "2000"},
        {"123456.78", "9", "123456.78"},  // another code: no rounding
        {"123456.78", "", "123456.78"},
    };
    for (const auto& c : cases) {
        // Both texts are dereferenced unchecked, so every entry in the table must be one that
        // Money::parse accepts.
        const Money x = *Money::parse(QString::fromUtf8(c.x));
        EXPECT_EQ(rounding::roundToUnit(x, QString::fromUtf8(c.unit)), *Money::parse(QString::fromUtf8(c.rounded)))
            << c.x << " unit " << c.unit;
    }
    const struct {
        const char* unit;
        // In whole yen: the largest eight-digit amount cut down to a multiple of the unit. The
        // ceiling itself is still allowed.
        std::int64_t ceiling;
        const char* text;
    } ceilings[] = {
        {"0", 99999999, "1～99,999,999を入力してください。"},
        {"1", 99999990, "1～99,999,990を入力してください。"},
        {"2", 99999900, "1～99,999,900を入力してください。"},
        {"3", 99999000, "1～99,999,000を入力してください。"},
    };
    for (const auto& c : ceilings) {
        const QString u = QString::fromUtf8(c.unit);
        EXPECT_EQ(*rounding::ceiling(u), Money::yen(c.ceiling));
        EXPECT_EQ(rounding::ceilingText(u), QString::fromUtf8(c.text));
        EXPECT_TRUE(rounding::withinCeiling(Money::yen(c.ceiling), u));
    }
    // Rounding decides: 99,999,994 rounds to 99,999,990 and passes; 99,999,995 rounds over.
    EXPECT_TRUE(rounding::withinCeiling(Money::yen(99999994), QStringLiteral("1")));
    EXPECT_FALSE(rounding::withinCeiling(Money::yen(99999995), QStringLiteral("1")));
    // The fraction counts too: 99,999,999.5 rounds to 100,000,000, one yen over.
    EXPECT_FALSE(rounding::withinCeiling(*Money::parse(QStringLiteral("99999999.5")), QStringLiteral("0")));
    // An unknown code has no ceiling, so even an amount above all those in the table passes.
    EXPECT_FALSE(rounding::ceiling(QStringLiteral("4")).has_value());
    EXPECT_TRUE(rounding::withinCeiling(Money::yen(999999999), QStringLiteral("4")));
}

TEST(RoundToUnit, UnitsMapFromAndToTheirStoredCodes) {
    using rounding::Unit;
    const std::pair<const char*, Unit> units[] = {{"0", Unit::Yen1}, {"1", Unit::Yen10}, {"2", Unit::Yen100}, {"3", Unit::Yen1000}};
    for (const auto& [code, unit] : units) {
        EXPECT_EQ(rounding::unitOf(code), unit) << code;
        EXPECT_EQ(rounding::storedCode(unit), code);
    }
    // Codes must match exactly: no trimming of blanks, no reading "00" as the number 0.
    for (const char* other : {"", "4", "00", "1 ", "x"}) EXPECT_FALSE(rounding::unitOf(other).has_value()) << other;
}

// The year needs four digits, month and day may have one, and outer blanks are ignored. Both
// separators must be of the same kind, so a middle dot followed by a long mark is refused, and the
// kanji form needs its closing 日.
TEST(Dates, ParsesTheTypedFormsAndRefusesImpossibleDates) {
    const struct {
        const char* text;
        QDate expected;  // invalid: refused
    } cases[] = {
        {"2018/12/10", {2018, 12, 10}}, {"2018/1/5", {2018, 1, 5}},     {"2018/01/05", {2018, 1, 5}},
        {"2018-1-5", {2018, 1, 5}},     {"2018-01-05", {2018, 1, 5}},   {"2018年1月5日", {2018, 1, 5}},
        {"２０１８/１/５", {2018, 1, 5}}, {" 2000/2/29 ", {2000, 2, 29}}, {"2000/2/30", {}},
        {"1999/2/29", {}},              {"2018/13/1", {}},              {"2018/0/1", {}},
        {"18/1/5", {}},                 {"2018/1/5/1", {}},             {"", {}},
        {"2018年1月5", {}},
        // as the input method makes them: its digits, and its marks of "/" and "-"
        {"２０２６／４／１", {2026, 4, 1}}, {"１９８１・６・２４", {1981, 6, 24}}, {"２０２６ー０４ー０１", {2026, 4, 1}},
        {"２０２６－４－１", {2026, 4, 1}}, {"２０２６年４月１日", {2026, 4, 1}},  {"２０２６・４ー１", {}},
    };
    for (const auto& c : cases) {
        const auto d = dates::parse(QString::fromUtf8(c.text));
        if (c.expected.isValid()) {
            ASSERT_TRUE(d.has_value()) << c.text;
            EXPECT_EQ(*d, c.expected) << c.text;
        } else {
            EXPECT_FALSE(d.has_value()) << c.text;
        }
    }
}

// The screen form leaves month and day unpadded, while the storage form pads them to two digits.
// Reading a stored value drops the time part; null gives an invalid QDate, which in turn is shown
// as empty text.
TEST(Dates, FormatsForScreenAndStorage) {
    const QDate d(2018, 12, 10);
    EXPECT_EQ(dates::slash(QDate(2018, 1, 5)), QStringLiteral("2018/1/5"));
    EXPECT_EQ(dates::longDate(d), QStringLiteral("2018年12月10日"));
    EXPECT_EQ(dates::iso(QDate(2018, 1, 5)), QStringLiteral("2018-01-05"));
    EXPECT_EQ(dates::fromStored(QStringLiteral("2018-12-10 00:00:00")), d);
    EXPECT_EQ(dates::fromStored(QStringLiteral("2018-12-10")), d);
    EXPECT_FALSE(dates::fromStored(QVariant()).isValid());
    EXPECT_EQ(dates::slash(QDate()), QString());
}
