// The thirteen masters kept by one editor: the columns their codes reach (checked against the
// schema), a changed code carried into every one of them and no other value, a code in use
// refused for deletion, the rules of codes, names, dates and the extra columns, and rows of one
// code told apart by their rowid.
#include "masters/codeMasters.h"

#include "company/companyState.h"
#include "company/snapshot.h"
#include "fixtures/company.h"
#include "fixtures/rows.h"
#include "platform/db.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace masters;

namespace {

QVector<Master> codeMasters() {
    QVector<Master> out;
    for (int i = 0; i < kMasterCount; ++i)
        if (isCodeMaster(Master(i))) out << Master(i);
    return out;
}

// The column names under which tables name a code of each master.
QStringList keyColumnsOf(Master m) {
    switch (m) {
    case Master::Division: return {"所属大", "所属大Code"};
    case Master::Section: return {"所属小", "所属小Code"};
    case Master::Position: return {"役職", "役職Code"};
    case Master::JobType: return {"職種", "職種Code"};
    case Master::Course: return {"コース", "コースCode"};
    case Master::TransferReason: return {"異動事由", "異動事由Code"};
    case Master::Housing: return {"住宅区分", "住宅区分Code"};
    case Master::Education: return {"最終学歴", "最終学歴Code"};
    case Master::Hiring: return {"採用区分", "採用区分Code"};
    case Master::Qualification: return {"資格・免許", "資格・免許Code"};
    case Master::RelationshipGroup: return {"続柄グループ", "続柄グループCode", "続柄グループ区分"};
    case Master::Relationship: return {"続柄", "続柄Code"};
    case Master::Birthplace: return {"出身地", "出身地Code"};
    default: return {};
    }
}

class CodeMastersTest : public ::testing::Test {
protected:
    QSqlDatabase db() const { return company.db(); }
    QStringList rows(const QString& statement, const QVariantList& binds = {}) const {
        return fixtures::rowsOf(db(), statement, binds);
    }
    // A row of the master, its rowid.
    QVariant add(Master m, const char* code, const char* name = "名前", const char* extra = "1", const char* since = "2000-04-01") {
        const CodeMasterSpec& s = codeMasterSpec(m);
        QVariantMap row{{"Code", code}, {s.nameColumn, name}};
        if (s.dated) row.insert("設定年月日", since);
        if (s.extra != ExtraField::None) row.insert(s.extraColumn, extra);
        fixtures::insert(db(), s.table, row);
        return sql::scalar(db(), "SELECT last_insert_rowid()");
    }
    // Everything the test may change: every table a code reaches and the master's own.
    QStringList state(Master m) const {
        QStringList out = rows(QStringLiteral("SELECT * FROM ") + sql::ident(codeMasterSpec(m).table));
        for (const CodeUse& u : codeUses(m)) out << rows(QStringLiteral("SELECT * FROM ") + sql::ident(u.column.table));
        return out;
    }

    fixtures::TempCompany company;
};

}  // namespace

TEST_F(CodeMastersTest, EveryColumnOfTheSchemaHoldingACodeIsFollowedAndNoOther) {
    // Per master: every column named as its code in a table the files keep (personnel and
    // wage tables, the snapshot included) is in its list, and every listed column exists.
    for (const Master m : codeMasters()) {
        const CodeMasterSpec& s = codeMasterSpec(m);
        QVector<company::CodeColumn> listed;
        for (const CodeUse& u : codeUses(m)) {
            EXPECT_FALSE(u.usedBy.isEmpty());
            listed << u.column;
        }
        EXPECT_EQ(fixtures::followedTextColumns(listed), fixtures::textColumnsNamed(keyColumnsOf(m), s.table)) << s.table.toStdString();
    }
}

TEST_F(CodeMastersTest, AChangedCodeReachesEveryColumnThatHeldItAndNothingElse) {
    const company::CodeCarrier carrier(db(), company.folderName());
    for (const Master m : codeMasters()) {
        const CodeMasterSpec& s = codeMasterSpec(m);
        add(Master::Division, "1", "本社");
        add(Master::RelationshipGroup, "1", "配偶者");
        const QVariant row = add(m, "01");
        // Each column holds the code in one row and another code, or the same number written
        // otherwise, in others.
        for (const CodeUse& u : codeUses(m))
            for (const char* code : {"01", "1", "02"}) {
                QVariantMap values{{u.column.column, code}};
                const schema::Table* t = schema::find(u.column.database, u.column.table);
                for (const char* key : {"社員Code", "Code"})
                    if (t->indexOf(key) >= 0 && u.column.column != key) values.insert(key, QStringLiteral("%1-%2").arg(code, u.column.column));
                fixtures::insert(db(), u.column.table, values);
            }
        {
            sql::Transaction t(db());
            storeEntry(carrier, db(), m, {"5", "新名", QDate(2001, 4, 1), m == Master::Education ? "22" : "1"}, row);
            t.commit();
        }
        for (const CodeUse& u : codeUses(m)) {
            if (u.column.table == s.table) continue;
            const QString select = QStringLiteral("SELECT ") + sql::ident(u.column.column) + QStringLiteral(" FROM ") +
                                   sql::ident(u.column.table) + QStringLiteral(" ORDER BY rowid");
            const QStringList held = rows(select);
            // The division's own row and the group's own row hold 1 before the three rows.
            EXPECT_EQ(held.mid(held.size() - 3), QStringList({"05", "1", "02"})) << u.column.table.toStdString() << "." << u.column.column.toStdString();
        }
        EXPECT_EQ(rows(QStringLiteral("SELECT Code, ") + sql::ident(s.nameColumn) + QStringLiteral(" FROM ") + sql::ident(s.table) +
                       QStringLiteral(" WHERE rowid = ?"),
                       {row}),
                  QStringList{"05|新名"})
            << s.table.toStdString();
        // Clean for the next master.
        for (const CodeUse& u : codeUses(m)) sql::exec(db(), QStringLiteral("DELETE FROM ") + sql::ident(u.column.table));
        for (const Master own : {m, Master::Division, Master::RelationshipGroup})
            sql::exec(db(), QStringLiteral("DELETE FROM ") + sql::ident(codeMasterSpec(own).table));
    }
}

TEST_F(CodeMastersTest, ADivisionChangeReachesItsSectionsTransfersAndTheSnapshotInOneTransaction) {
    const QVariant division = add(Master::Division, "01", "営業部");
    add(Master::Section, "11", "第一課", "01");
    fixtures::addEmployee(db(), {.code = "000001"});
    fixtures::addTransfer(db(), {.code = "000001", .date = "2020-04-01", .division = "01", .section = "11"});
    const QDate day(2024, 4, 1);
    company::snapshot::build(db(), {day, company::snapshot::Cutoff::OnOrBefore, day, day, day});
    fixtures::insert(db(), "C手当マトリックス", {{"手当名称", "01"}, {"所属大", "01"}, {"金額", 5000}, {"基準日", "2024-04-01"}});
    fixtures::insert(db(), "C新賃金体系Group", {{"所属大Code", "01"}, {"基準日", "2024-04-01"}});
    const company::CodeCarrier carrier(db(), company.folderName());
    // A failure in the middle (a wage table gone) leaves every table as it was.
    {
        sql::exec(db(), "ALTER TABLE C新賃金体系Group手当 RENAME TO 退避");
        sql::Transaction t(db());
        EXPECT_THROW(storeEntry(carrier, db(), Master::Division, {"05", "営業部", QDate(2000, 4, 1)}, division), Failure);
    }
    sql::exec(db(), "ALTER TABLE 退避 RENAME TO C新賃金体系Group手当");
    EXPECT_EQ(rows("SELECT 所属大 FROM 異動テーブル UNION ALL SELECT 所属大 FROM IdoChuusyutsuMax2 UNION ALL "
                   "SELECT 所属大 FROM 所属小マスタ UNION ALL SELECT 所属大 FROM C手当マトリックス UNION ALL SELECT Code FROM 所属大マスタ"),
              QStringList({"01", "01", "01", "01", "01"}));

    {
        sql::Transaction t(db());
        storeEntry(carrier, db(), Master::Division, {"05", "営業部", QDate(2000, 4, 1)}, division);
        t.commit();
    }
    EXPECT_EQ(rows("SELECT 社員Code, 所属大, 所属小 FROM 異動テーブル"), QStringList{"000001|05|11"});
    EXPECT_EQ(rows("SELECT 社員Code, 所属大 FROM IdoChuusyutsuMax2"), QStringList{"000001|05"});
    EXPECT_EQ(rows("SELECT 所属大, Code FROM 所属小マスタ"), QStringList{"05|11"});
    EXPECT_EQ(rows("SELECT 所属大, 金額 FROM C手当マトリックス"), QStringList{"05|5000"});
    EXPECT_EQ(rows("SELECT 所属大Code FROM C新賃金体系Group"), QStringList{"05"});
    EXPECT_EQ(rows("SELECT Code, 所属大, 設定年月日 FROM 所属大マスタ"), QStringList{"05|営業部|2000-04-01"});
}

TEST_F(CodeMastersTest, ACodeInUseIsNotDeletedAndTheRefusalNamesTheUse) {
    for (const Master m : codeMasters()) {
        const CodeMasterSpec& s = codeMasterSpec(m);
        sql::exec(db(), QStringLiteral("DELETE FROM ") + sql::ident(s.table));  // the reason a new company names
        const QVariant row = add(m, "07");
        for (const CodeUse& u : codeUses(m)) {
            fixtures::insert(db(), u.column.table, {{u.column.column, "07"}});
            const QStringList before = state(m);
            const auto refusal = entryDeleteRefusal(db(), m, row);
            ASSERT_TRUE(refusal.has_value()) << u.column.table.toStdString();
            EXPECT_EQ(refusal->text(), u.usedBy + "に使用中のデータがあるため削除できません。");
            EXPECT_EQ(refusal->title(), "削除制限");
            EXPECT_THROW(deleteEntry(db(), m, row), Refusal);
            EXPECT_EQ(state(m), before);
            sql::exec(db(), QStringLiteral("DELETE FROM ") + sql::ident(u.column.table));
        }
        // The same number written otherwise is another code; an unused code goes, alone.
        if (!codeUses(m).isEmpty()) fixtures::insert(db(), codeUses(m)[0].column.table, {{codeUses(m)[0].column.column, "7"}});
        add(m, "08");
        EXPECT_FALSE(entryDeleteRefusal(db(), m, row).has_value()) << s.table.toStdString();
        deleteEntry(db(), m, row);
        EXPECT_EQ(rows(QStringLiteral("SELECT Code FROM ") + sql::ident(s.table)), QStringList{"08"});
        sql::exec(db(), QStringLiteral("DELETE FROM ") + sql::ident(s.table));
        if (!codeUses(m).isEmpty()) sql::exec(db(), QStringLiteral("DELETE FROM ") + sql::ident(codeUses(m)[0].column.table));
    }
    // The first use found is named: a division's transfers before its sections.
    const QVariant division = add(Master::Division, "03");
    add(Master::Section, "31", "課", "03");
    EXPECT_EQ(entryDeleteRefusal(db(), Master::Division, division)->text(), "所属小マスタに使用中のデータがあるため削除できません。");
    fixtures::addTransfer(db(), {.code = "000001", .date = "2020-04-01", .division = "03"});
    EXPECT_EQ(entryDeleteRefusal(db(), Master::Division, division)->text(), "異動データに使用中のデータがあるため削除できません。");
}

TEST_F(CodeMastersTest, CodeRules) {
    add(Master::Position, "05");
    add(Master::Section, "120", "課", "1");
    add(Master::Housing, "3");  // stored by other means without its "0"
    const struct {
        Master master;
        const char* typed;
        bool hasRows;
        const char* refusal;
    } cases[] = {
        {Master::Position, "", false, ""},
        {Master::Position, "", true, "未入力は許されません。･･･Code"},
        {Master::Position, "0", true, "1～99を入力してください。･･･Code"},
        {Master::Position, "100", true, "1～99を入力してください。･･･Code"},
        {Master::Position, "1a", true, "1～99を入力してください。･･･Code"},
        {Master::Position, "5", true, "Codeが重複しています。"},
        {Master::Position, "05", true, "Codeが重複しています。"},
        {Master::Position, "99", true, ""},
        {Master::Section, "9999", true, ""},
        {Master::Section, "10000", true, "1～9999を入力してください。･･･Code"},
        {Master::Section, "0120", true, "Codeが重複しています。"},
        {Master::Housing, "03", true, "Codeが重複しています。"},
        {Master::TransferReason, "20", true, "Codeが重複しています。"},  // a new company names the wage decision's
    };
    for (const auto& c : cases)
        EXPECT_EQ(entryCodeRefusal(db(), c.master, c.typed, c.hasRows, {}).value_or(""), QString::fromUtf8(c.refusal))
            << codeMasterSpec(c.master).table.toStdString() << " " << c.typed;

    // Names: counted in characters, 16 for divisions and sections and 20 for the others, the
    // label as each kind of editor says it.
    EXPECT_FALSE(entryNameRefusal(Master::Division, "東日本営業本部第一営業部第二課長").has_value());  // 16
    EXPECT_EQ(entryNameRefusal(Master::Division, "東日本営業本部第一営業部第二課長代").value_or(""),
              "項目の長さ(17)が制限(16)を越えています。 ･･･所属大");
    EXPECT_EQ(entryNameRefusal(Master::Section, "東日本営業本部第一営業部第二課長代").value_or(""),
              "項目の長さ(17)が制限(16)を越えています。 ･･･所属小");
    EXPECT_FALSE(entryNameRefusal(Master::Qualification, "一級土木施工管理技士危険物取扱者乙種4類").has_value());
    EXPECT_EQ(entryNameRefusal(Master::Qualification, "一級土木施工管理技士危険物取扱者乙種第4類").value_or(""),
              "項目の長さ(21)が制限(20)を越えています。 ･･･資格・免許:");
    EXPECT_EQ(entryNameRefusal(Master::Birthplace, "").value_or(""), "未入力は許されません。 ･･･出身地:");
    EXPECT_EQ(entryNameRefusal(Master::Qualification, "O'Neil").value_or(""), "項目中に ' を含むことはできません。 ･･･資格・免許:");

    // The extra columns.
    const auto extra = [&](Master m, const char* value) {
        const auto r = extraRefusal(db(), m, value);
        return r ? r->text() + "|" + r->title() : QString();
    };
    add(Master::Division, "2", "営業部");
    add(Master::RelationshipGroup, "04", "子");
    EXPECT_EQ(extra(Master::Section, "2"), "");
    EXPECT_EQ(extra(Master::Section, "02"), "所属大を選択してください。|所属大の選択");
    EXPECT_EQ(extra(Master::Section, ""), "所属大を選択してください。|所属大の選択");
    EXPECT_EQ(extra(Master::Relationship, "04"), "");
    EXPECT_EQ(extra(Master::Relationship, "09"), "続柄グループを選択してください。|続柄グループの選択");
    EXPECT_EQ(extra(Master::Education, "0"), "");
    EXPECT_EQ(extra(Master::Education, "22"), "");
    EXPECT_EQ(extra(Master::Education, ""), "未入力は許されません。･･･対応年齢|入力エラー");
    EXPECT_EQ(extra(Master::Education, "100"), "0～99を入力してください。･･･対応年齢|入力エラー");
    EXPECT_EQ(extra(Master::Position, ""), "");
}

TEST_F(CodeMastersTest, AStoreChecksEveryRuleAgainAndPadsANewCode) {
    const company::CodeCarrier carrier(db(), company.folderName());
    const QVariant row = add(Master::Education, "05", "大学", "22");
    const struct {
        MasterEntry entry;
        bool editing;
        const char* refusal;
    } cases[] = {
        {{"05", "高校", {}, "18"}, false, "Codeが重複しています。"},
        {{"0", "高校", {}, "18"}, false, "1～99を入力してください。･･･Code"},
        {{"", "高校", {}, "18"}, true, "未入力は許されません。･･･Code"},
        {{"06", "", {}, "18"}, false, "未入力は許されません。 ･･･最終学歴:"},
        {{"06", "高校", {}, "x"}, false, "0～99を入力してください。･･･対応年齢"},
    };
    for (const auto& c : cases) {
        try {
            storeEntry(carrier, db(), Master::Education, c.entry, c.editing ? row : QVariant());
            ADD_FAILURE() << "stored " << c.entry.code.toStdString();
        } catch (const Refusal& r) {
            EXPECT_EQ(r.text(), QString::fromUtf8(c.refusal));
        }
    }
    EXPECT_THROW(storeEntry(carrier, db(), Master::Position, {"01", "部長", QDate(), {}}, {}), Refusal);  // no date
    storeEntry(carrier, db(), Master::Education, {"7", "高校", {}, "18"}, {});
    storeEntry(carrier, db(), Master::Education, {"05", "大学院", {}, "24"}, row);
    EXPECT_EQ(rows("SELECT Code, 最終学歴, 対応年齢 FROM 最終学歴マスタ ORDER BY Code"), QStringList({"05|大学院|24", "07|高校|18"}));
}

// A section or relationship left without its division or group while that master has no row
// yet has nothing to choose from: the refusal, of the editor's check and of the store alike,
// says where to register one. Once the master holds a row only the choice is asked for.
TEST_F(CodeMastersTest, AParentNotChosenFromAnEmptyMasterIsToldWhereToRegisterOne) {
    const company::CodeCarrier carrier(db(), company.folderName());
    const QString noDivision = "所属大を選択してください。";
    const QString noGroup = "続柄グループを選択してください。";
    const QString emptyDivisions = "\n\n所属大マスタにデータが登録されていません。\nマスタメニューの「★所属大」で登録してください。";
    const QString emptyGroups =
        "\n\n続柄グループマスタにデータが登録されていません。\nマスタメニューの「続柄グループ」で登録してください。";
    const struct {
        Master master;
        MasterEntry entry;
        QString refusal;
        QString title;
    } cases[] = {
        {Master::Section, {"01", "総務課", QDate(2000, 4, 1), ""}, noDivision + emptyDivisions, "所属大の選択"},
        {Master::Section, {"01", "総務課", QDate(2000, 4, 1), "02"}, noDivision + emptyDivisions, "所属大の選択"},
        {Master::Relationship, {"01", "妻", {}, ""}, noGroup + emptyGroups, "続柄グループの選択"},
    };
    const auto refusalOf = [&](Master m, const MasterEntry& entry) -> std::pair<QString, QString> {
        const auto checked = extraRefusal(db(), m, entry.extra);
        if (!checked) return {};
        try {
            storeEntry(carrier, db(), m, entry, {});
            ADD_FAILURE() << "stored " << entry.name.toStdString();
        } catch (const Refusal& r) {
            EXPECT_EQ(r.text(), checked->text());
        }
        return {checked->text(), checked->title()};
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.name.toStdString() + " " + c.entry.extra.toStdString());
        EXPECT_EQ(refusalOf(c.master, c.entry), std::pair(c.refusal, c.title));
    }
    EXPECT_EQ(rows("SELECT (SELECT count(*) FROM 所属小マスタ) + (SELECT count(*) FROM 続柄マスタ)"), QStringList{"0"});

    add(Master::Division, "03", "営業部");
    add(Master::RelationshipGroup, "03", "子");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry.name.toStdString() + " " + c.entry.extra.toStdString() + " with a row");
        EXPECT_EQ(refusalOf(c.master, c.entry), std::pair(c.refusal.section('\n', 0, 0), c.title));
    }
}

TEST_F(CodeMastersTest, RowsOfOneCodeAreToldApartAndKeepTheirCode) {
    // 所属大 1 renamed from 2020 on: two rows of one code, the later stored first.
    const QVariant renamed = add(Master::Division, "1", "営業本部", "", "2020-01-01");
    const QVariant first = add(Master::Division, "1", "営業部", "", "2000-01-01");
    add(Master::Division, "2", "総務部");
    fixtures::addTransfer(db(), {.code = "000001", .date = "2010-04-01", .division = "1"});
    EXPECT_EQ(rows(entriesStatement(Master::Division)).mid(0, 2),
              QStringList({QStringLiteral("%1|1|営業部|2000-01-01").arg(first.toString()),
                           QStringLiteral("%1|1|営業本部|2020-01-01").arg(renamed.toString())}));
    EXPECT_EQ(rows(extraChoicesStatement(Master::Section)), QStringList({"1|営業本部", "2|総務部"}));
    // The section list names a section's division by its latest name.
    const QVariant section = add(Master::Section, "11", "営業一課", "1");
    EXPECT_EQ(rows(entriesStatement(Master::Section, EntryColumns::Listed)),
              QStringList{QStringLiteral("%1|11|営業一課|2000/04/01|営業本部").arg(section.toString())});
    sql::exec(db(), "DELETE FROM 所属小マスタ");
    const company::CodeCarrier carrier(db(), company.folderName());

    // Its code is not changed; a name and a date are, on the row shown alone.
    EXPECT_EQ(entryCodeRefusal(db(), Master::Division, "05", true, first).value_or(""),
              "Code 1 の行が他にもあるため、Codeは変更できません。");
    EXPECT_THROW(storeEntry(carrier, db(), Master::Division, {"05", "営業部", QDate(2000, 1, 1)}, first), Refusal);
    EXPECT_FALSE(entryCodeRefusal(db(), Master::Division, "1", true, first).has_value());
    storeEntry(carrier, db(), Master::Division, {"1", "販売部", QDate(1999, 4, 1)}, first);
    EXPECT_EQ(rows("SELECT Code, 所属大, 設定年月日 FROM 所属大マスタ ORDER BY rowid"),
              QStringList({"1|営業本部|2020-01-01", "1|販売部|1999-04-01", "2|総務部|2000-04-01"}));

    // Deleting one of them leaves the code, in use or not, to the other.
    EXPECT_TRUE(codeHasOtherRows(db(), Master::Division, renamed));
    EXPECT_FALSE(entryDeleteRefusal(db(), Master::Division, renamed).has_value());
    deleteEntry(db(), Master::Division, renamed);
    EXPECT_EQ(rows("SELECT Code, 所属大 FROM 所属大マスタ ORDER BY rowid"), QStringList({"1|販売部", "2|総務部"}));
    EXPECT_FALSE(codeHasOtherRows(db(), Master::Division, first));
    EXPECT_TRUE(entryDeleteRefusal(db(), Master::Division, first).has_value());
    EXPECT_EQ(rows("SELECT 所属大 FROM 異動テーブル"), QStringList{"1"});
}

TEST_F(CodeMastersTest, TheTransferReasonOfTheWageDecisionKeepsItsCode) {
    // A new company holds the reason.
    const QVariant decision = sql::scalar(db(), "SELECT rowid FROM 異動事由マスタ WHERE Code = '20' AND 異動事由 = '個人別賃金決定'");
    ASSERT_TRUE(decision.isValid());
    const QVariant promotion = add(Master::TransferReason, "05", "昇格");
    EXPECT_EQ(entryCodeRefusal(db(), Master::TransferReason, "21", true, decision).value_or(""),
              "Code 20 は個人別賃金決定の異動事由のため変更できません。");
    EXPECT_EQ(entryCodeRefusal(db(), Master::TransferReason, "20", true, promotion).value_or(""), "Codeが重複しています。");
    // Nor is it deleted, though no transfer row holds it: a reason of the user's could then take
    // its code, and its rows would go with a date's per-person data.
    ASSERT_TRUE(rows("SELECT 1 FROM 異動テーブル WHERE 異動事由 = '20'").isEmpty());
    const auto refusal = entryDeleteRefusal(db(), Master::TransferReason, decision);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_EQ(refusal->text(), "Code 20 は個人別賃金決定の異動事由のため削除できません。");
    EXPECT_EQ(refusal->title(), "削除制限");
    EXPECT_THROW(deleteEntry(db(), Master::TransferReason, decision), Refusal);
    EXPECT_EQ(rows("SELECT Code, 異動事由 FROM 異動事由マスタ WHERE Code = '20'"), QStringList{"20|個人別賃金決定"});
    EXPECT_FALSE(entryDeleteRefusal(db(), Master::TransferReason, promotion).has_value());
    sql::exec(db(), "DELETE FROM 異動事由マスタ WHERE Code = '20'");
    EXPECT_EQ(entryCodeRefusal(db(), Master::TransferReason, "20", true, promotion).value_or(""),
              "Code 20 は個人別賃金決定の異動事由のため、他の異動事由のCodeにはできません。");
    EXPECT_FALSE(entryCodeRefusal(db(), Master::TransferReason, "06", true, promotion).has_value());
}
