// The sample company holds a history the program itself could have made: its reference dates
// registered as the intake registers them, every dated row at a date registered for a work that
// stores that table, and everyone in service at the reference date decided.
#include "company/snapshot.h"
#include "fixtures/company.h"
#include "platform/dates.h"
#include "platform/db.h"
#include "sampleCompany.h"
#include "wage/intake/dateDeletion.h"
#include "wage/intake/registry.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

using wage::WorkMode;
namespace intake = wage::intake;

namespace {

const WorkMode kModes[] = {WorkMode::Diagnosis, WorkMode::Design, WorkMode::AddChange, WorkMode::PerPerson,
                           WorkMode::Revision};

class SampleHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Among these employees the generator draws a retirement for one who has not served a
        // year by the reference date.
        options.employees = 200;
        options.seed = 1;
        summary = sample::fill(company.db(), options);
    }
    QStringList column(const QString& statement, const QVariantList& binds = {}) {
        QSqlQuery q = sql::exec(company.db(), statement, binds);
        QStringList out;
        while (q.next()) out << q.value(0).toString();
        return out;
    }

    fixtures::TempCompany company{QStringLiteral("Sample")};
    sample::Options options;
    sample::Summary summary;
};

// The tables a mode's work stores under its date (those its date deletion empties).
QVector<intake::DatedTable> storedBy(WorkMode mode) {
    QVector<intake::DatedTable> tables = intake::datedTables(mode);
    if (mode == WorkMode::Revision) tables += intake::revisionWorkTables();
    return tables;
}

// Whether the day is registered for the mode (with the mode's own content where the registry
// is shared) and the mode's work stores the table.
bool heldBy(const QSqlDatabase& db, WorkMode mode, const QString& table, const QDate& day) {
    const intake::Registry& r = intake::registryOf(mode);
    bool registered = false;
    for (const intake::RegisteredDate& row : intake::rowsOn(db, mode, day))
        registered = registered || !r.listByContent || row.content == r.content;
    const QVector<intake::DatedTable> tables = storedBy(mode);
    return registered && std::any_of(tables.begin(), tables.end(), [&](const auto& t) { return t.table == table; });
}

}  // namespace

TEST_F(SampleHistoryTest, DatesAreRegisteredAsTheIntakeRegistersThem) {
    // The initial design before the designs apply, the addition and change that stored them,
    // the decisions: each taken by the intake, so the later works find a design date before them.
    EXPECT_EQ(column("SELECT 基準日 || '|' || 年齢算出年月日 || '|' || 設計の内容 FROM Cデータ取込年月日設計 ORDER BY 基準日"),
              (QStringList{"2024-01-01|2024-01-01|賃金設計", "2024-04-01|2024-04-01|追加変更"}));
    EXPECT_EQ(column("SELECT 基準日 FROM Cデータ取込年月日個人別"), QStringList{"2024-04-01"});
    EXPECT_EQ(column("SELECT count(*) FROM Cデータ取込年月日診断 UNION ALL SELECT count(*) FROM Cデータ取込年月日改定"),
              (QStringList{"0", "0"}));
    for (WorkMode mode : {WorkMode::AddChange, WorkMode::Revision})
        EXPECT_EQ(intake::checkNewDate(company.db(), mode, QDate(2025, 4, 1)), intake::NewDateCheck::Taken) << int(mode);
}

TEST_F(SampleHistoryTest, EveryDatedRowLiesAtADateRegisteredForAWorkThatStoresIt) {
    // Every table some work stores under its date, with the days its rows lie at.
    QStringList seen;
    int days = 0;
    for (WorkMode mode : kModes) {
        for (const intake::DatedTable& t : storedBy(mode)) {
            if (seen.contains(t.table)) continue;
            seen << t.table;
            QString statement = "SELECT DISTINCT substr(" + sql::ident(t.dateColumn) + ", 1, 10) FROM " + sql::ident(t.table);
            if (t.wageWorkTransfersOnly) statement += " WHERE 異動事由 = '20'";
            for (const QString& stored : column(statement)) {
                ++days;
                const QDate day = QDate::fromString(stored, Qt::ISODate);
                const bool held = std::any_of(std::begin(kModes), std::end(kModes),
                                              [&](WorkMode m) { return heldBy(company.db(), m, t.table, day); });
                EXPECT_TRUE(held) << t.table.toStdString() << " " << stored.toStdString();
            }
        }
    }
    EXPECT_GT(days, 30);
}

TEST_F(SampleHistoryTest, EveryoneInServiceAtTheReferenceDateIsDecided) {
    ASSERT_GT(summary.retired, 0);
    // The work tables hold the snapshot of the last date taken in, the decisions' date.
    EXPECT_EQ(sql::scalar(company.db(), "SELECT count(*) FROM IdoChuusyutsuMax2").toInt(), summary.decisions);
    const QDate day = options.referenceDate;
    company::snapshot::build(company.db(), {day, company::snapshot::Cutoff::OnOrBefore, day, day, day});
    EXPECT_EQ(column("SELECT s.社員Code FROM IdoChuusyutsuMax2 s WHERE NOT EXISTS (SELECT 1 FROM C修正基本給 a "
                     "WHERE a.社員Code = s.社員Code AND a.基準日 = ?)",
                     {dates::iso(day)}),
              QStringList{});
    EXPECT_EQ(sql::scalar(company.db(), "SELECT count(*) FROM IdoChuusyutsuMax2").toInt(), summary.decisions);
    // Who has retired left before that date.
    EXPECT_EQ(column("SELECT 社員Code FROM 履歴書テーブル WHERE 退職フラグ <> 0 AND NOT 退職日 < ?", {dates::iso(day)}),
              QStringList{});
    // The employees drawn without writing are the ones written.
    QStringList drawn;
    for (const sample::Person& p : sample::people(options))
        drawn << p.code + "|" + dates::iso(p.join) + "|" + (p.retired ? dates::iso(p.retireDate) : "");
    EXPECT_EQ(drawn, column("SELECT 社員Code || '|' || 入社日 || '|' || CASE WHEN 退職フラグ <> 0 THEN 退職日 ELSE '' END "
                            "FROM 履歴書テーブル ORDER BY 社員Code"));
}

// Over many companies, so that the days next to the reference date are drawn too: everyone
// joined on or before the reference date, and who has retired left after joining and before it
// (one still there on it is in service at it and has his decision).
TEST(SamplePeople, EveryoneJoinedByTheReferenceDateAndWhoHasRetiredLeftBeforeIt) {
    sample::Options options;
    options.employees = 500;
    int retired = 0;
    int joinedOnTheDay = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        options.seed = seed;
        for (const sample::Person& p : sample::people(options)) {
            EXPECT_LE(p.join, options.referenceDate)
                << "seed " << seed << ", " << p.code.toStdString() << ": joined " << dates::iso(p.join).toStdString();
            if (p.join == options.referenceDate) ++joinedOnTheDay;
            if (!p.retired) continue;
            ++retired;
            EXPECT_TRUE(p.join < p.retireDate && p.retireDate < options.referenceDate)
                << "seed " << seed << ", " << p.code.toStdString() << ": joined " << dates::iso(p.join).toStdString()
                << ", retired " << dates::iso(p.retireDate).toStdString();
        }
    }
    EXPECT_GT(retired, 400);
    EXPECT_GT(joinedOnTheDay, 0);  // the reference date itself is drawn
}
