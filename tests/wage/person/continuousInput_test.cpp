// Continuous input: the items offered per mode, the employees' rows at the reference date, and
// the store that updates each row by its key.
#include "fixtures/company.h"
#include "platform/errors.h"
#include "pricingRows.h"
#include "wage/person/continuousInput.h"

#include <gtest/gtest.h>

namespace {

using namespace wage::person;
using namespace pricingrows;
using fixtures::rowsOf;
using Mode = ContinuousInputMode;

const QDate kInputDate(2019, 4, 1);
const QString kDay = "2019-04-01";

class ContinuousInputTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    // 000009, 000010 and 000011 with rows of item "99" and allowance "9" at the date; 000011's
    // personnel record is missing; rows at an earlier date and of another item besides.
    void SetUp() override {
        setting(db(), PaySide::BasicPay, "99", "特別給", "99");
        setting(db(), PaySide::BasicPay, "98", "旧特別給", "99");
        sql::exec(db(), "UPDATE C基本給設定テーブル SET 表利用の有無 = 0 WHERE Code = '98'");
        setting(db(), PaySide::BasicPay, "02", "職務給", "02");
        setting(db(), PaySide::BasicPay, "01", "基本給", "01");
        setting(db(), PaySide::Allowance, "9", "調整手当", "9");
        setting(db(), PaySide::Allowance, "2", "住宅手当", "2");
        for (const char* code : {"000010", "000009", "000011"}) {
            if (QString(code) != "000011") fixtures::addEmployee(db(), {.code = code, .birth = "1990-01-01", .hire = "2015-04-01"});
            saved(db(), PaySide::BasicPay, code, kDay, "99", {}, 1000);
            saved(db(), PaySide::BasicPay, code, kDay, "01", {}, 5000);
            saved(db(), PaySide::BasicPay, code, "2018-04-01", "99", {}, 900);
            saved(db(), PaySide::Allowance, code, kDay, "2", "A", 3000);
            insert(db(), "C修正基本給", {{"社員Code", code}, {"基準日", kDay}, {"調整給", QString(code) == "000010" ? 0 : 700}});
        }
    }
    fixtures::TempCompany company;
};

QStringList codesOf(const std::vector<ContinuousInputRow>& rows) {
    QStringList out;
    for (const ContinuousInputRow& r : rows) out << r.employeeCode + "|" + r.categoryCode + "|" + r.amount.format("0");
    return out;
}

TEST_F(ContinuousInputTest, ItemsAndRowsOfEachMode) {
    const struct {
        Mode mode;
        QStringList items;
        QString item;
        QStringList rows;
    } cases[] = {
        {Mode::BasicPayCategory, {"02"}, "02", {}},
        {Mode::AllowanceCategory, {"2"}, "2", {"000009|A|3000", "000010|A|3000"}},
        {Mode::BasicPayAmount, {"99"}, "99", {"000009||1000", "000010||1000"}},
        {Mode::AllowanceAmount, {"9"}, "9", {}},
        {Mode::AdjustmentPay, {}, "", {"000009||700"}},
    };
    for (const auto& c : cases) {
        QStringList items;
        for (const ContinuousInputItem& i : continuousInputItems(db(), c.mode)) items << i.code;
        EXPECT_EQ(items, c.items) << int(c.mode);
        EXPECT_EQ(codesOf(continuousInputRows(db(), c.mode, c.item, kInputDate)), c.rows) << int(c.mode);
    }
    const std::vector<ContinuousInputRow> rows = continuousInputRows(db(), Mode::BasicPayAmount, "99", kInputDate);
    EXPECT_FALSE(rows[0].name.isEmpty());
}

// The store writes each row into the stored row of its own key, whatever order the list has;
// the row of the employee without a personnel record and the other items' rows stay.
TEST_F(ContinuousInputTest, TheStoreUpdatesByKey) {
    storeContinuousInput(db(), Mode::BasicPayAmount, "99", kInputDate,
                         {{"000010", "", "", Money::yen(99'999'999)}, {"000009", "", "", Money::yen(0)}});
    EXPECT_EQ(rowsOf(db(), "SELECT 社員Code, 基本給, substr(基準日, 1, 10), 個人別金額 FROM C新賃金体系基本給 ORDER BY 社員Code, ID"),
              (QStringList{"000009|99|2019-04-01|0", "000009|01|2019-04-01|5000", "000009|99|2018-04-01|900",
                           "000010|99|2019-04-01|99999999", "000010|01|2019-04-01|5000", "000010|99|2018-04-01|900",
                           "000011|99|2019-04-01|1000", "000011|01|2019-04-01|5000", "000011|99|2018-04-01|900"}));

    storeContinuousInput(db(), Mode::AllowanceCategory, "2", kInputDate, {{"000009", "", "B", Money::yen(4500)}});
    EXPECT_EQ(rowsOf(db(), "SELECT 社員Code, 区分指定Code, 個人別金額 FROM C新賃金体系手当 ORDER BY 社員Code"),
              (QStringList{"000009|B|4500", "000010|A|3000", "000011|A|3000"}));

    // 0 is stored, and the row is no longer listed for the adjustment pay.
    storeContinuousInput(db(), Mode::AdjustmentPay, "", kInputDate, {{"000009", "", "", Money()}});
    EXPECT_TRUE(continuousInputRows(db(), Mode::AdjustmentPay, "", kInputDate).empty());

    // A key without a stored row stops the store with nothing written.
    const QStringList before = rowsOf(db(), "SELECT * FROM C新賃金体系基本給 ORDER BY ID");
    try {
        storeContinuousInput(db(), Mode::BasicPayAmount, "99", kInputDate,
                             {{"000009", "", "", Money::yen(1)}, {"000012", "", "", Money::yen(2)}});
        ADD_FAILURE() << "a missing row was stored";
    } catch (const Failure& e) {
        EXPECT_TRUE(e.text().contains("000012")) << e.what();
    }
    EXPECT_EQ(rowsOf(db(), "SELECT * FROM C新賃金体系基本給 ORDER BY ID"), before);
}

}  // namespace
