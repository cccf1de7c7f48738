// The company schema: every table of the layout in a new company, the layouts the program
// relies on position by position, the starting rows and the refusals the database keeps.
#include "platform/money.h"
#include "company/schema.h"
#include "fixtures/company.h"
#include "platform/db.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using schema::Database;

namespace {

// Leaves out SQLite's internal tables, such as sqlite_sequence, which no layout declares and which
// would upset the comparison with the layout names.
QStringList tablesIn(const QSqlDatabase& db, const QString& schemaName) {
    QStringList out;
    QSqlQuery q = sql::exec(db, QStringLiteral("SELECT name FROM ") + sql::ident(schemaName, "sqlite_master") +
                                    QStringLiteral(" WHERE type = 'table' AND name NOT LIKE 'sqlite%'"));
    while (q.next()) out << q.value(0).toString();
    return out;
}

// A set drops repeated names, so a size smaller than the number of tables reveals a name used
// twice.
QSet<QString> namesOf(Database db) {
    const QStringList names = schema::tableNames(db);
    return QSet<QString>(names.begin(), names.end());
}

// Looks a table up in the personnel layout to choose the schema; any other name is read from the
// wage file. Tables of the evaluation and bonus files can't be asked for here.
QStringList columnsOf(const fixtures::TempCompany& c, const QString& table) {
    const QString schemaName = schema::find(Database::Personnel, table) ? QStringLiteral("kihon") : QStringLiteral("main");
    return sql::columns(c.db(), table, schemaName);
}

// A plain connection on one file, removed again when it goes out of scope.
class FileConnection {
public:
    // The path is part of the connection name, so connections on different files can stand side by
    // side. Two objects on the same path would share one name, and the second would replace the
    // first's connection.
    explicit FileConnection(const QString& path) : name_(QStringLiteral("file-") + path) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        db.open();
    }
    ~FileConnection() {
        // The false keeps Qt from opening the connection again just to close it. The handle is a
        // temporary that is gone before the next statement, as removeDatabase expects no handle to
        // be in use.
        QSqlDatabase::database(name_, false).close();
        QSqlDatabase::removeDatabase(name_);
    }
    // A handle kept from here must not outlive the object, whose destructor removes the
    // connection.
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
};

}  // namespace

TEST(Schema, HoldsTheTablesOfEveryDatabaseOnceEach) {
    // Adding or removing a table in a layout means changing its count here, and for the wage file
    // possibly the snapshot and upgrade counts below.
    const QVector<QPair<Database, int>> counts{
        {Database::Personnel, 35}, {Database::Wage, 126}, {Database::Evaluation, 9}, {Database::Bonus, 12}};
    for (const auto& [db, count] : counts) {
        // The list counts every entry and the set below only distinct names, so both agree with
        // the count only when no name repeats.
        EXPECT_EQ(schema::tables(db).size(), count);
        EXPECT_EQ(namesOf(db).size(), count) << "a name twice";
    }
    int snapshots = 0;
    int upgraded = 0;
    for (const schema::Table& t : schema::tables(Database::Wage)) {
        // The comparison adds 1 when it is true and 0 otherwise.
        snapshots += t.kind == schema::Kind::Snapshot;
        upgraded += t.createdBy == QStringLiteral("upgrade");
    }
    EXPECT_EQ(snapshots, 4);
    EXPECT_EQ(upgraded, 22);
    // No name of the personnel file is also a wage table: the plain name must reach the
    // attached file.
    EXPECT_TRUE(namesOf(Database::Personnel).intersect(namesOf(Database::Wage)).isEmpty());
}

TEST(Schema, NewCompanyHoldsEveryTableWithItsColumnsInOrder) {
    fixtures::TempCompany company;
    const QVector<QPair<Database, QString>> files{{Database::Personnel, "kihon"}, {Database::Wage, "main"}};
    for (const auto& [which, schemaName] : files) {
        const QStringList present = tablesIn(company.db(), schemaName);
        // Compared as sets: a missing table and an extra one both fail, but the order of creation
        // does not matter. The columns below are compared as lists, where order counts.
        EXPECT_EQ(QSet<QString>(present.begin(), present.end()), namesOf(which)) << schemaName.toStdString();
        for (const schema::Table& t : schema::tables(which))
            EXPECT_EQ(sql::columns(company.db(), t.name, schemaName), t.columnNames()) << t.name.toStdString();
        // Each file records the layout version for itself, so both are asked.
        EXPECT_EQ(schema::recordedVersion(company.db(), schemaName), schema::version());
    }
}

TEST(Schema, LayoutsKeepThePositionsAndNamesTheProgramReliesOn) {
    fixtures::TempCompany company;
    // These tables are held to their full column list, so a column added at the end fails too. The
    // single positions further down leave the rest of their tables free to change.
    const QVector<QPair<QString, QStringList>> layouts{
        {"異動テーブル",
         {"ID", "異動日", "社員Code", "異動事由", "社員区分", "所属大", "所属小", "役職", "職種", "コース", "等級",
          "号俸", "評語", "コメント"}},
        {"入力可・不可テーブル",
         {"婚姻区分", "世帯主区分", "郵便番号", "住所1", "住所2", "tel", "fax", "出身地", "住宅区分", "採用区分",
          "自由1", "自由2", "自由3", "自由4", "自由5", "等級", "所属小", "コース", "コメント", "フリガナ", "氏名",
          "性別", "生年月日", "同居", "障害", "取得年月日"}},
        {"会社テーブル",
         {"会社名", "郵便番号", "所在地１", "所在地２", "tel", "fax", "代表者名", "自由マスタ1", "自由マスタ2",
          "自由マスタ3", "自由マスタ4", "自由マスタ5"}},
        {"Meisai_2",
         {"ID", "テキスト名称", "テキストコメント", "発行日", "社員Code", "コメント", "みなし年齢", "みなし勤続年数",
          "コース", "等級", "号俸", "評価", "※新旧比較等", "※基準日", "※発行者"}},
        {"C2014Toukyuu3", {"ID", "基本給名称", "基準日", "等級", "号俸", "評価", "金額"}},
        {"C2014Toukyuu3_table2",
         {"ID", "基本給名称", "基準日", "等級", "初号学歴", "初号年齢", "在級年数", "昇格昇給額", "級内昇給額",
          "初号金額", "号俸下限", "号俸上限", "号俸追加", "評価段階間ピッチ"}},
        {"CKai2014Toukyuu3_table2",
         {"ID", "基本給名称", "基準日", "等級", "初号学歴", "初号年齢", "在級年数", "処理前昇格昇給額",
          "処理後昇格昇給額", "処理前級内昇給額", "処理後級内昇給額", "処理前初号金額", "処理後初号金額", "号俸下限",
          "号俸上限", "号俸追加", "評価段階間ピッチ", "シミュレナンバー"}},
        {"C2014Kagen", {"ID", "下限", "基準日"}},
        {"C修正基本給",
         {"ID", "社員Code", "基準日", "仮等級", "予備金額", "みなし年齢", "決定年齢", "みなし勤続年数", "決定勤続年数",
          "基本給パターンナンバー", "調整給"}},
        {"C新賃金体系手当",
         {"ID", "社員Code", "基準日", "手当", "手当表示YN", "予備YN", "区分指定Code", "個人別金額"}},
        {"C従前賃金",
         {"従前賃金ID", "社員Code", "基本１", "基本２", "基本３", "基本４", "基本５", "手当１", "手当２", "手当３",
          "手当４", "手当５", "手当６", "手当７", "手当８", "手当９", "手当１０", "時間外手当", "基本計", "手当計",
          "所定内賃金", "合計", "賞与１", "賞与２", "賞与３", "賞与計", "残業無年収", "年収"}},
        {"IdoChuusyutsuMax2",
         {"社員Code", "MAXIdoubi", "社員区分", "所属大", "所属小", "役職", "職種", "コース", "年齢", "勤続年数", "等級",
          "号俸", "評語", "社員区分名", "所属大名", "所属小名", "役職名", "職種名", "コース名"}},
        {"C賃金診断回答",
         {"ID", "回答1", "回答2", "回答3", "回答4", "回答5", "回答6", "回答7", "回答8", "回答9", "回答10", "回答11",
          "回答12", "診断年月日"}},
    };
    for (const auto& [table, columns] : layouts) EXPECT_EQ(columnsOf(company, table), columns) << table.toStdString();

    // Single positions that code changes and readers address.
    const QVector<std::tuple<QString, int, QString>> positions{
        {"C基本給マトリックス", 3, "社員区分"}, {"C基本給マトリックス", 16, "自由1"}, {"C基本給マトリックス", 21, "金額"},
        {"C基本給マトリックス", 22, "基準日"}, {"C手当マトリックス", 1, "手当名称"},   {"C手当マトリックス", 20, "自由5"},
        {"C手当マトリックスＹＮ", 1, "手当名称"}, {"C手当一律金額", 1, "手当名称"},    {"C手当家族", 9, "金額"},
        {"C手当資格", 5, "金額"},              {"Cモデル賃金手当", 3, "手当名称"},    {"C新賃金体系All手当", 2, "手当"},
        {"C新賃金体系Group", 2, "社員区分Code"}, {"C新賃金体系Group手当", 7, "手当"},  {"C改定テーブル", 1, "社員Code"},
        {"C改定シミュレーションテーブル", 2, "社員Code"}, {"C統計賃金テーブル", 2, "年齢"},
        {"C基本給等級別2設計テーブル1", 15, "設計上標準昇号"}, {"C基本給等級別3設計テーブル1", 6, "初号号俸"},
        {"履歴書テーブル", 22, "退職フラグ"},
    };
    // Positions count from 0. value() gives an empty string past the end, so a table that has
    // become too short fails with a message instead of stopping the run.
    for (const auto& [table, position, column] : positions)
        EXPECT_EQ(columnsOf(company, table).value(position), column) << table.toStdString() << " " << position;

    // Full-width characters stay as written.
    EXPECT_TRUE(schema::find(Database::Wage, QString::fromUtf8("C基本給マトリックス\uFF39\uFF2E")));
    // The first letter is the full-width H, a different character from the ASCII H of the
    // evaluation file's tables. Written as an escape, it can't be mistaken for the other.
    EXPECT_TRUE(schema::find(Database::Personnel, QString::fromUtf8("\uFF28評価実績")));
    EXPECT_TRUE(schema::find(Database::Evaluation, QString::fromUtf8("H評価入力\uFF3F決定")));
    // The digits of 手当１０ are full-width as well. It stands at 15 here, but at 16 in C従前賃金, which
    // has 社員Code before the amounts.
    EXPECT_EQ(columnsOf(company, "C従前賃金項目名").value(15), QString::fromUtf8("手当\uFF11\uFF10"));
}

// A new company has only its wage and personnel files, so these two are created by themselves and
// opened on plain connections, where their tables need no schema name.
TEST(Schema, CompanionDatabasesKeepTheirOrdinals) {
    QTemporaryDir dir;
    const QString evaluation = dir.filePath("x評価db.db");
    const QString bonus = dir.filePath("x賞与db.db");
    schema::createDatabaseFile(evaluation, Database::Evaluation);
    schema::createDatabaseFile(bonus, Database::Bonus);
    {
        FileConnection e(evaluation);
        const QStringList sheet = sql::columns(e.db(), "H評価シート対応グループ");
        EXPECT_EQ(sheet.value(1), "社員区分Code");
        EXPECT_EQ(sheet.value(6), "１次評価者");
        EXPECT_EQ(sheet.value(15), "多面評価者７");
        // mid(1) passes over the first column; the rest must be exactly these two, with nothing
        // after them.
        EXPECT_EQ(sql::columns(e.db(), "H評価入力").mid(1), (QStringList{"社員Code", "評価者Code"}));
        EXPECT_EQ(schema::recordedVersion(e.db()), schema::version());
        FileConnection b(bonus);
        EXPECT_EQ(sql::columns(b.db(), "S基礎額手当").value(5), "手当名称");
        EXPECT_EQ(sql::columns(b.db(), "S係数自由3").value(3), "自由3");
        EXPECT_EQ(sql::columns(b.db(), "S係数社員区分").value(3), "社員区分");
        EXPECT_EQ(sql::columns(b.db(), "S配分基準対応社員").value(1), "社員Code");
    }
}

// A row read with SELECT * and followed by a next() that fails proves there is exactly one row, so
// a repeated starting row is caught as well as a missing one.
TEST(Schema, NewFilesBringTheRowsThatMustExist) {
    fixtures::TempCompany company;
    const QSqlDatabase db = company.db();

    QSqlQuery kaisha = sql::exec(db, "SELECT * FROM 会社テーブル");
    ASSERT_TRUE(kaisha.next());
    // The company's name starts as NULL, unlike the free masters' titles, which start with a
    // placeholder text.
    EXPECT_TRUE(kaisha.value("会社名").isNull());
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(kaisha.value(QStringLiteral("自由マスタ%1").arg(i)).toString(), "未設定");
    EXPECT_FALSE(kaisha.next());

    QSqlQuery switches = sql::exec(db, "SELECT * FROM 入力可・不可テーブル");
    ASSERT_TRUE(switches.next());
    // Positions 0 to 25 are all the columns of this table, as listed in the layout test, so every
    // field starts switched on.
    for (int i = 0; i < 26; ++i) EXPECT_EQ(switches.value(i).toInt(), 1) << i;
    EXPECT_FALSE(switches.next());

    QSqlQuery names = sql::exec(db, "SELECT * FROM C従前賃金項目名");
    ASSERT_TRUE(names.next());
    EXPECT_EQ(names.value("基本１").toString(), "基本給");
    // Positions 2 to 15 are the fourteen names after 基本１, ending with 手当１０.
    for (int i = 2; i <= 15; ++i) EXPECT_EQ(names.value(i).toString(), "未設定") << i;
    EXPECT_FALSE(names.next());

    const QStringList titles{"新賃金移行明細", "個人別賃金明細", "昇給明細", "給与改定明細"};
    for (int k = 1; k <= 4; ++k) {
        // The tables are numbered from 1 and the titles from 0, hence k - 1 below.
        QSqlQuery m = sql::exec(db, QStringLiteral("SELECT * FROM ") + sql::ident(QStringLiteral("Meisai_%1").arg(k)));
        ASSERT_TRUE(m.next());
        EXPECT_EQ(m.value("ID").toInt(), 1);
        EXPECT_EQ(m.value("テキスト名称").toString(), titles[k - 1]);
        EXPECT_EQ(m.value("テキストコメント").toString(), "貴殿の給与は、平成○年○月分から以下のとおりです。");
        // Going by the layout of Meisai_2, positions 3 to 14 are the twelve columns from 発行日 to
        // ※発行者, which all start at 0.
        for (int f = 3; f <= 14; ++f) EXPECT_EQ(m.value(f), QVariant(0)) << "flag " << f;
        EXPECT_FALSE(m.next());
    }

    // The fixed masters: the codes the option buttons store, named as the buttons show them.
    const struct {
        const char* table;
        const char* column;
        // In the order of the codes: names[0] belongs to code 1, names[1] to code 2 and names[2]
        // to code 3.
        QStringList names;
    } fixed[] = {
        {"性別マスタ", "性別", {"－", "男", "女"}},           {"婚姻区分マスタ", "婚姻区分", {"－", "既婚", "未婚"}},
        {"世帯主区分マスタ", "世帯主区分", {"－", "世帯主", "非世帯主"}}, {"扶養マスタ", "扶養", {"－", "扶養", "非扶養"}},
        {"同居マスタ", "同居", {"－", "同居", "別居"}},       {"障害マスタ", "障害", {"－", "有", "無"}},
        {"業務必要性マスタ", "業務必要性", {"－", "有", "無"}},
    };
    for (const auto& m : fixed) {
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT Code, %1 FROM %2 ORDER BY rowid")
                                        .arg(sql::ident(QString::fromUtf8(m.column)), sql::ident(QString::fromUtf8(m.table))));
        QStringList rows;
        while (q.next()) rows << q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString();
        // The whole list is compared, so a fourth row fails too. For 性別マスタ it reads "1 －", "2 男",
        // "3 女".
        EXPECT_EQ(rows, (QStringList{"1 " + m.names[0], "2 " + m.names[1], "3 " + m.names[2]})) << m.table;
    }
    // The kind lists and the evaluation stage sets come too; the masters the company fills
    // itself start empty.
    EXPECT_EQ(sql::scalar(db, "SELECT count(*) FROM C手当タイプマスタ").toInt(), 6);
    EXPECT_EQ(sql::scalar(db, "SELECT count(*) FROM C基本給タイプマスタ").toInt(), 9);
    // Joining the codes checks their values as well as their number, which a count alone would
    // not.
    EXPECT_EQ(sql::scalar(db, "SELECT group_concat(Code) FROM C基本給等級別2評語タイプ").toString(), "1,2,3,4,5,6,7,8,9,10,11,12");
    for (const char* own : {"社員区分マスタ", "所属大マスタ", "所属小マスタ", "役職マスタ", "職種マスタ", "コースマスタ",
                            "異動事由マスタ", "最終学歴マスタ", "続柄マスタ", "続柄グループマスタ", "資格・免許マスタ",
                            "自由マスタ1", "C統計賃金マスタ", "C基本給設定テーブル", "C手当設定テーブル"})
        EXPECT_EQ(sql::scalar(db, QStringLiteral("SELECT count(*) FROM ") + sql::ident(QString::fromUtf8(own))).toInt(), 0) << own;

    // A previous-wage row added with the employee alone opens as all zeros.
    sql::exec(db, "INSERT INTO C従前賃金 (社員Code) VALUES (?)", {"000001"});
    QSqlQuery juzen = sql::exec(db, "SELECT * FROM C従前賃金");
    ASSERT_TRUE(juzen.next());
    // Position 0 is the row's ID and 1 the employee. The 26 columns from 2 (基本１) to 27 (年収) are
    // the amounts, totals included.
    for (int i = 2; i <= 27; ++i) EXPECT_EQ(Money::fromVariant(juzen.value(i)), Money()) << i;
}

// The limits are tried by inserting straight into the tables, past any form, so what is refused
// here is refused by the database itself.
TEST(Schema, DeclaredWidthsAndKeysAreRefusedByTheDatabase) {
    fixtures::TempCompany company;
    struct Case {
        const char* table;
        const char* column;
        QString value;
        // Whether the database is expected to take the value.
        bool stored;
    };
    // Values at the edge of a width: for 号俸 the three characters of "-99" go in, while "1098",
    // "1000" and "-100" with four do not. The text cases repeat あ: 20 are stored and 21 refused,
    // so the width counts characters and not bytes, of which 20 already take 60 in UTF-8.
    const QVector<Case> cases{
        {"C2014Toukyuu1", "号俸", "1098", false},
        {"C2014Toukyuu1", "号俸", "-99", true},
        {"C2014Toukyuu3_table2", "号俸上限", "1098", false},
        {"C基本給等級別1", "号俸", "1000", false},
        {"CKai2014Toukyuu2", "号俸", "-100", false},
        {"C2014Tani", "単位", "10", false},
        {"Meisai_1", "テキスト名称", QString(21, QChar(0x3042)), false},
        {"Meisai_1", "テキスト名称", QString(20, QChar(0x3042)), true},
        {"C2014Nenrei", "ピッチ", "1234567890123", false},
        // No declared width: the forms check these limits themselves.
        {"異動テーブル", "号俸", "1098", true},
        {"C修正基本給", "仮等級", "123", true},
    };
    for (const Case& c : cases) {
        bool stored = true;
        try {
            // Only the tested column is given, so every other column has to accept being left out;
            // otherwise a case expected to be stored would fail for another reason.
            sql::insertRow(company.db(), c.table, {c.column}, {c.value});
        } catch (const Error&) {
            stored = false;
        }
        EXPECT_EQ(stored, c.stored) << c.table << "." << c.column << " = " << c.value.toStdString();
    }

    // Keys the layouts declare: a second row of the same key is refused.
    const QVector<QPair<QString, QStringList>> keys{
        {"INSERT INTO 異動テーブル (社員Code, 異動日) VALUES (?, ?)", {"000001", "2020-04-01"}},
        {"INSERT INTO 家族テーブル (社員Code, 続柄) VALUES (?, ?)", {"000001", "3"}},
        {"INSERT INTO 履歴書テーブル (社員Code) VALUES (?)", {"000001"}},
        {"INSERT INTO Cデータ取込年月日設計 (基準日) VALUES (?)", {"2020-04-01"}},
        {"INSERT INTO C修正基本給 (社員Code, 基準日) VALUES (?, ?)", {"000001", "2020-04-01"}},
    };
    for (const auto& [statement, values] : keys) {
        const QVariantList binds(values.begin(), values.end());
        // The first insert has to succeed. It stands outside the expectation, so an error here
        // fails the test and can't pass for the refusal of the repeated key.
        sql::exec(company.db(), statement, binds);
        EXPECT_THROW(sql::exec(company.db(), statement, binds), Error) << statement.toStdString();
    }
}

TEST(Schema, CreatingOverAnExistingFileIsRefusedAndLeavesItAlone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("x賃金db.db");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Content that is no database at all: the refusal has to rest on the file being there, not on
    // what it holds, and must come before anything is written.
    f.write("keep");
    f.close();
    EXPECT_THROW(schema::createDatabaseFile(path, Database::Wage), Error);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("keep"));
    // A new file is its owner's alone.
    const QString fresh = dir.filePath("y賃金db.db");
    // The layout comes from the argument and not from the file name: this one is named like a wage
    // file but gets the personnel tables.
    schema::createDatabaseFile(fresh, Database::Personnel);
    // The mask keeps only the read bits of group and others; both must be off.
    EXPECT_EQ(QFileInfo(fresh).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
    // A folder that does not exist: the failure leaves nothing behind.
    const QString nowhere = dir.filePath("none/x賃金db.db");
    // The folder "none" is not created on the way, so the call fails, and no file may be found
    // under that path afterwards.
    EXPECT_THROW(schema::createDatabaseFile(nowhere, Database::Wage), Error);
    EXPECT_FALSE(QFileInfo::exists(nowhere));
}

TEST(Schema, ScratchLayoutsBuildAsTempTables) {
    fixtures::TempCompany company;
    QVector<schema::Table> all = schema::scratchTables();
    // These layouts are functions rather than fixed entries, because their columns depend on the
    // argument: a heading such as 性別, or a list of posts. One sample of each joins the fixed ones.
    all << schema::scratch::bunpunenrei2("性別") << schema::scratch::bunpunenrei3("年齢")
        << schema::scratch::bunpunenrei4("勤続年数") << schema::scratch::wariai("役職")
        << schema::scratch::aaa({"部長", "係長"}) << schema::scratch::ccc({"部長"});
    // Several layouts can share one table name, as CKojinbetsu does with "wageList" and "persons",
    // so the distinct names are gathered apart from the layouts.
    QSet<QString> tableNames;
    for (const schema::Table& t : all) {
        tableNames << t.name;
        EXPECT_EQ(t.kind, schema::Kind::Scratch) << t.name.toStdString();
        // SQLite looks in temp before main when a name has no schema, so a scratch table named
        // like a wage table would hide it from plain statements.
        EXPECT_FALSE(schema::find(Database::Wage, t.name)) << t.name.toStdString() << " is no company table";
        sql::exec(company.db(), schema::createStatement(t, "temp"));
        EXPECT_EQ(sql::columns(company.db(), t.name, "temp"), t.columnNames()) << t.name.toStdString();
        // Dropped at once, because a later layout may create a table of the same name.
        sql::exec(company.db(), QStringLiteral("DROP TABLE ") + sql::ident("temp", t.name));
    }
    EXPECT_EQ(tableNames.size(), 20);

    const schema::Table* wageList = schema::findScratch("CKojinbetsu", "wageList");
    // The pointer is null when no such layout is found, so the test has to stop here before using
    // it.
    ASSERT_TRUE(wageList);
    EXPECT_EQ(wageList->columns.size(), 41);
    // Fixed places in the 41 columns of the list: 基本1 at 16, 手当10 at 35 and ID last, at 40. A
    // column put in before them shifts all three.
    EXPECT_EQ(wageList->indexOf("基本1"), 16);
    EXPECT_EQ(wageList->indexOf("手当10"), 35);
    EXPECT_EQ(wageList->indexOf("ID"), 40);
    ASSERT_TRUE(schema::findScratch("CKojinbetsu", "persons"));
    // The same table name with another variant is a much narrower table of three columns, so a
    // lookup always needs both names.
    EXPECT_EQ(schema::findScratch("CKojinbetsu", "persons")->columnNames(),
              (QStringList{"社員Code", "基本給パターンナンバー", "ID"}));
    EXPECT_EQ(schema::findScratch("Toukyuubetsu1", "paySteps")->indexOf("等級20"), 21);
    EXPECT_EQ(schema::findScratch("Toukyuubetsu1", "evaluation")->columnNames().mid(2, 3),
              (QStringList{"S", "A", "B"}));
    // The sign before 19 is the full-width tilde U+FF5E. The wave dash U+301C looks much the same
    // but would make a different column name.
    EXPECT_EQ(schema::findScratch("CBunpunenrei1", "age")->columnNames().value(2), QString::fromUtf8("\uFF5E19"));
    // The argument becomes part of the column names: "性別" gives 性別Code and 性別名称, followed by the
    // first set.
    EXPECT_EQ(schema::scratch::bunpunenrei2("性別").columnNames().mid(1, 3),
              (QStringList{"性別Code", "性別名称", "セット１"}));
}
