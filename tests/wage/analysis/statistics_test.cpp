// The statistics-wage titles and rows: the checks of a code, a title, an age and an amount, and
// the stores, each of them whole or not at all.
#include "fixtures/company.h"
#include "platform/db.h"
#include "platform/errors.h"
#include "wage/analysis/statistics.h"

#include <gtest/gtest.h>

namespace {

using namespace wage::analysis;

class StatisticsTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    void title(const QString& code, const QString& name) { storeStatisticTitle(db(), {code, name}); }
    QStringList titles() const {
        QStringList out;
        QSqlQuery q = sql::exec(db(), statisticTitlesStatement());
        while (q.next()) out << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        return out;
    }
    QStringList rowsOf() const {
        QStringList out;
        // Reads the whole table, not one title, so rows left under a wrong code show up too. The
        // cast sorts the ages as numbers; as text 10 would come before 9.
        QSqlQuery q = sql::exec(db(), "SELECT 統計賃金, 年齢, 金額 FROM C統計賃金テーブル ORDER BY 統計賃金, CAST(年齢 AS INTEGER)");
        while (q.next()) out << QStringLiteral("%1:%2=%3").arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString());
        return out;
    }

    fixtures::TempCompany company;
};

}  // namespace

TEST_F(StatisticsTest, ACodeIsPaddedToFourDigitsAndCheckedForRangeAndDuplicates) {
    struct Case { QString typed, padded; };
    // An empty entry stays empty and does not become "0000", which lets the check below tell a
    // missing code from a zero one.
    for (const Case& c : {Case{"7", "0007"}, Case{"12", "0012"}, Case{"123", "0123"}, Case{"9999", "9999"}, Case{"", ""}})
        EXPECT_EQ(paddedStatisticCode(c.typed), c.padded) << c.typed.toStdString();

    // An empty code passes only while no title is stored.
    EXPECT_EQ(statisticCodeRefusal(db(), "", true), std::nullopt);
    title("0007", "賃金構造基本統計");
    EXPECT_EQ(statisticCodeRefusal(db(), "", true), "未入力は許されません。･･･Code");
    const QString range = "1～9999を入力してください。･･･Code";
    EXPECT_EQ(statisticCodeRefusal(db(), "0000", true), range);
    // The range message also covers a code that is not a number at all, such as "00a1".
    EXPECT_EQ(statisticCodeRefusal(db(), "00a1", true), range);
    EXPECT_EQ(statisticCodeRefusal(db(), "0001", true), std::nullopt);
    EXPECT_EQ(statisticCodeRefusal(db(), "9999", true), std::nullopt);
    // The last argument turns on the duplicate check: with true the stored 0007 is refused, with
    // false the same code passes, as a title being edited needs to keep its own code.
    EXPECT_EQ(statisticCodeRefusal(db(), "0007", true), "Codeが重複しています。");
    EXPECT_EQ(statisticCodeRefusal(db(), "0007", false), std::nullopt);
}

TEST_F(StatisticsTest, ATitleIsAtMostFiftyBytesWithoutQuotes) {
    // Each of these characters counts as two bytes, so 25 reach the limit of 50 exactly. In UTF-8
    // they would take three each; the limit is not a UTF-8 length.
    EXPECT_EQ(statisticTitleRefusal(QString(25, QChar(u'統'))), std::nullopt);
    EXPECT_EQ(statisticTitleRefusal(QString(26, QChar(u'統'))), "項目の長さ(52)が制限(50)を越えています。 ･･･統計賃金タイトル");
    EXPECT_TRUE(statisticTitleRefusal("").has_value());
    EXPECT_TRUE(statisticTitleRefusal("男性'全体").has_value());
}

TEST_F(StatisticsTest, ACodeChangeTakesTheAgeRowsAlongAndADeleteRemovesThem) {
    title("0007", "全産業");
    title("0003", "製造業");
    replaceStatisticRows(db(), "0007", {{20, 200000}, {30, 300000}});
    replaceStatisticRows(db(), "0003", {{25, 250000}});

    // The last argument is the code the title had before: the title row and its age rows both go
    // from 0007 to 0005, while 0003 keeps its own.
    storeStatisticTitle(db(), {"0005", "全産業（改）"}, "0007");
    EXPECT_EQ(titles(), (QStringList{"0003 製造業", "0005 全産業（改）"}));
    EXPECT_EQ(rowsOf(), (QStringList{"0003:25=250000", "0005:20=200000", "0005:30=300000"}));

    // A title changed alone touches no row.
    storeStatisticTitle(db(), {"0005", "全産業"}, "0005");
    EXPECT_EQ(rowsOf().size(), 3);

    deleteStatisticTitle(db(), "0005");
    EXPECT_EQ(titles(), QStringList{"0003 製造業"});
    EXPECT_EQ(rowsOf(), QStringList{"0003:25=250000"});
}

TEST_F(StatisticsTest, AFailedCodeChangeLeavesTitleAndRowsAsTheyWere) {
    title("0007", "全産業");
    title("0005", "製造業");
    replaceStatisticRows(db(), "0007", {{20, 200000}});
    // 0005 is taken: the title's key refuses the change after the rows were moved.
    EXPECT_THROW(storeStatisticTitle(db(), {"0005", "全産業"}, "0007"), Error);
    // Both steps are undone together. Had only the title been refused, the row with age 20 would
    // now sit under 0005, a different title.
    EXPECT_EQ(titles(), (QStringList{"0005 製造業", "0007 全産業"}));
    EXPECT_EQ(rowsOf(), QStringList{"0007:20=200000"});
}

TEST_F(StatisticsTest, AgesAndAmountsAreCheckedAndShownAsTheRegistrationShowsThem) {
    struct Case { QString typed; std::optional<QString> refusal; };
    // nullopt stands for an accepted entry. "07" counts as 7, but the full-width ３ is refused: a
    // digit to the reader, not to the check.
    const Case ages[] = {{"", std::nullopt}, {"0", "1～99を入力してください。"}, {"100", "1～99を入力してください。"},
                         {"1", std::nullopt}, {"99", std::nullopt}, {"07", std::nullopt}, {"３", "1～99を入力してください。"},
                         {"30", "年齢が重複しています。"}, {QString(20, QLatin1Char('9')), "1～99を入力してください。"}};
    // The list holds the ages to compare with. The empty text and "abc" in it are passed over, so
    // an empty entry is no duplicate and only 30 collides.
    for (const Case& c : ages) EXPECT_EQ(ageRefusal(c.typed, {"", "30", "abc"}), c.refusal) << c.typed.toStdString();
    EXPECT_EQ(ageRefusal("7", {"07"}), "年齢が重複しています。");

    // Commas are ignored, and the value decides, not the number of digits: twenty nines are out of
    // range, while a long run of zeros ending in 1 is simply 1. A character that is no digit, as
    // in "12a", gets the other message.
    const Case amounts[] = {{"", std::nullopt}, {"0", "1～99999999を入力してください。"},
                            {"100000000", "1～99999999を入力してください。"}, {"1", std::nullopt},
                            {"99999999", std::nullopt}, {"99,999,999", std::nullopt}, {"12a", "数字以外は許されません。 "},
                            // more digits than an amount holds: still a number, beyond the range
                            {"1000000000000", "1～99999999を入力してください。"},
                            {"1000000000000000", "1～99999999を入力してください。"},
                            {QString(20, QLatin1Char('9')), "1～99999999を入力してください。"},
                            {"1,000,000,000,000,000", "1～99999999を入力してください。"},
                            {"00000000000000000001", std::nullopt}};
    for (const Case& c : amounts) EXPECT_EQ(amountRefusal(c.typed), c.refusal) << c.typed.toStdString();

    EXPECT_EQ(formattedStatisticValue("99999999"), "99,999,999");
    EXPECT_EQ(formattedStatisticValue("07"), "7");
    EXPECT_EQ(formattedStatisticValue(""), "");
    EXPECT_EQ(statisticValue("1,234,567"), 1234567);
}

TEST_F(StatisticsTest, ASaveReplacesTheRowsAndRefusesARepeatedAge) {
    title("0001", "全産業");
    title("0002", "製造業");
    replaceStatisticRows(db(), "0002", {{40, 400000}});
    replaceStatisticRows(db(), "0001", {{10, 1}, {9, 2}, {50, 3}});
    EXPECT_EQ(statisticRows(db(), "0001"), (QVector<StatisticRow>{{9, 2}, {10, 1}, {50, 3}}));

    replaceStatisticRows(db(), "0001", {{30, 300000}});
    EXPECT_EQ(statisticRows(db(), "0001"), (QVector<StatisticRow>{{30, 300000}}));

    try {
        replaceStatisticRows(db(), "0001", {{20, 1}, {20, 2}});
        FAIL() << "a repeated age was stored";
    } catch (const Refusal& r) {
        EXPECT_EQ(r.text(), "年齢が重複しています。");
    }
    // The refused save must not have removed the old row first: 30 is still there, and neither row
    // with age 20 got in.
    EXPECT_EQ(statisticRows(db(), "0001"), (QVector<StatisticRow>{{30, 300000}}));
    EXPECT_EQ(statisticRows(db(), "0002"), (QVector<StatisticRow>{{40, 400000}}));

    // An empty list is a valid save and clears the title's rows.
    replaceStatisticRows(db(), "0001", {});
    EXPECT_TRUE(statisticRows(db(), "0001").isEmpty());
}
