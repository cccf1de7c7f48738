// An employee's code carried into, or removed from, every row that belongs to him in the
// company's files, and only his.
#include "company/employeeCodeCarryOver.h"
#include "company/companyState.h"
#include "fixtures/company.h"
#include "platform/db.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

namespace {

using company::CodeColumn;
using schema::Database;

// Gives the name under which each database is reached on the company's single connection. The wage
// file is the connection's own, hence "main"; the others are addressed by their schema names.
QString schemaOf(Database d) {
    switch (d) {
    case Database::Wage: return QStringLiteral("main");
    case Database::Personnel: return QStringLiteral("kihon");
    case Database::Evaluation: return QString::fromLatin1(company::kEvaluationSchema);
    case Database::Bonus: return QString::fromLatin1(company::kBonusSchema);
    }
    return {};
}

class EmployeeCodeCarryOver : public ::testing::Test {
protected:
    // The evaluation and bonus files are created before the carrier is constructed, because the
    // inserts after it already address them by schema name. Every followed column gets two rows of
    // its own with only that column filled, so a table with two such columns holds four.
    void SetUp() override {
        for (const auto& [database, suffix] : {std::pair{Database::Evaluation, "評価db"}, std::pair{Database::Bonus, "賞与db"}})
            schema::createDatabaseFile(company::companyFile(company.folderName(), QString::fromUtf8(suffix)), database);
        carrier = std::make_unique<company::CodeCarrier>(db(), company.folderName());
        // One row per column for the employee and one for a colleague.
        for (const CodeColumn& c : company::employeeCodeColumns())
            for (const char* code : {"000012", "000013"})
                sql::insertRow(db(), c.table, {c.column}, {code}, schemaOf(c.database));
    }
    void TearDown() override { carrier.reset(); }

    QSqlDatabase db() const { return company.db(); }
    static QString table(const CodeColumn& c) { return sql::ident(schemaOf(c.database), c.table); }
    // Counts exact matches. A row whose column is NULL matches no code, not even the empty one, so
    // a count for "" finds only values that were really blanked.
    int rowsWith(const CodeColumn& c, const QString& code) const {
        return sql::scalar(db(), "SELECT count(*) FROM " + table(c) + " WHERE " + sql::ident(c.column) + " = ?", {code}).toInt();
    }

    fixtures::TempCompany company;
    // Declared after the company, so it is also destroyed before it.
    std::unique_ptr<company::CodeCarrier> carrier;
};

}  // namespace

TEST_F(EmployeeCodeCarryOver, ACodeChangeReachesEveryFileAndTheNameBesideItLeavingOthersAlone) {
    company::carryEmployeeCode(*carrier, "000012", "000099", "山田花子");
    for (const CodeColumn& c : company::employeeCodeColumns()) {
        SCOPED_TRACE((c.table + '.' + c.column).toStdString());
        // One row moved to the new code, none kept the old one, and the colleague's row is still
        // there.
        EXPECT_EQ(rowsWith(c, "000099"), 1);
        EXPECT_EQ(rowsWith(c, "000012"), 0);
        EXPECT_EQ(rowsWith(c, "000013"), 1);
    }
    // group_concat skips NULL, so IFNULL turns the colleague's unset name into '-' and shows that
    // the carry did not fill it.
    for (const char* t : {"C改定シミュレーションテーブル", "C改定テーブル"})
        EXPECT_EQ(sql::scalar(db(), QStringLiteral("SELECT group_concat(IFNULL(氏名, '-')) FROM %1 WHERE 社員Code IN ('000099', '000013') ORDER BY 社員Code")
                                        .arg(QString::fromUtf8(t))).toString(),
                  "山田花子,-");
}

// A column's onRemove decides the outcome: the row goes, or it stays with the code emptied.
TEST_F(EmployeeCodeCarryOver, ARemovalDeletesHisRowsAndOnlyBlanksHimAsAnotherEmployeesEvaluator) {
    // The colleague's evaluation made by the employee: it stays, without its evaluator.
    sql::exec(db(), "INSERT INTO hyouka.H評価入力 (社員Code, 評価者Code) VALUES ('000013', '000012')");
    company::removeEmployeeCode(*carrier, "000012");
    for (const CodeColumn& c : company::employeeCodeColumns()) {
        SCOPED_TRACE((c.table + '.' + c.column).toStdString());
        EXPECT_EQ(rowsWith(c, "000012"), 0);
        const bool colleagueRow = c.table == "H評価入力";
        // In H評価入力 the colleague is the employee of two rows, the one from SetUp and the one
        // inserted above; elsewhere he has one.
        EXPECT_EQ(rowsWith(c, "000013"), colleagueRow && c.column == "社員Code" ? 2 : 1);
        // H評価入力.評価者Code ends with 1 + 1 = 2 blanks: the SetUp row and the colleague's evaluation.
        // A column whose rows are deleted gives 0.
        EXPECT_EQ(rowsWith(c, ""), (c.onRemove == CodeColumn::OnRemove::Blank ? 1 : 0) + (colleagueRow && c.column == "評価者Code" ? 1 : 0));
    }
    // The counts per column can't tell that both values sit on the same row; this does.
    EXPECT_EQ(sql::scalar(db(), "SELECT count(*) FROM hyouka.H評価入力 WHERE 社員Code = '000013' AND 評価者Code = ''").toInt(), 1);
}

// The dropped table makes both calls fail. The second starts from what the first left, so a change
// either one kept would show in the final counts.
TEST_F(EmployeeCodeCarryOver, AFailureInTheBonusFileLeavesEveryFileAsItWas) {
    sql::exec(db(), "DROP TABLE shoyo.S配分基準対応社員");
    EXPECT_THROW(company::carryEmployeeCode(*carrier, "000012", "000099", "x"), Error);
    EXPECT_THROW(company::removeEmployeeCode(*carrier, "000012"), Error);
    // The dropped table is skipped because counting in it would itself fail.
    for (const CodeColumn& c : company::employeeCodeColumns())
        if (c.table != "S配分基準対応社員") EXPECT_EQ(rowsWith(c, "000012"), 1) << c.table.toStdString();
}

TEST(EmployeeCodeColumns, EveryStoredTableKeyedByTheEmployeeIsFollowed) {
    // Besides the employee record itself and the work tables rebuilt before each use.
    QStringList missing;
    for (Database d : {Database::Personnel, Database::Wage, Database::Evaluation, Database::Bonus})
        for (const schema::Table& t : schema::tables(d)) {
            if (t.kind != schema::Kind::Persistent || t.name == "履歴書テーブル") continue;
            for (const schema::Column& col : t.columns) {
                const QString& column = col.name;
                // 社員Code must match exactly, so 社員区分Code is not caught, while 評価者 may stand
                // anywhere in the name, as in １次評価者.
                if (col.type != schema::Type::Text || (column != "社員Code" && !column.contains("評価者"))) continue;
                // begin() and end() come from separate calls, so employeeCodeColumns() has to hand
                // out the same list each time.
                const bool followed = std::any_of(company::employeeCodeColumns().begin(), company::employeeCodeColumns().end(),
                                                  [&](const CodeColumn& c) { return c.table == t.name && c.column == column; });
                if (!followed) missing << t.name + '.' + column;
            }
        }
    // Comparing the whole list makes a failure print every column not followed, not just the
    // first.
    EXPECT_EQ(missing, QStringList());
}
