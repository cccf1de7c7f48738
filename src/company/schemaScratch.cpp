// Layouts of the scratch tables that single operations make, fill, read and drop again. They
// are no part of a company database; the screens build them from here (as TEMP tables where
// nothing else needs to see them).
#include "company/schemaLayouts.h"

namespace schema {
namespace layout {
namespace {

Table scratchTable(const QString& name, QVector<Column> columns, const QString& variant = {}) {
    Table t = table(name, std::move(columns), Kind::Scratch);
    t.variant = variant;
    return t;
}

Table asScratch(Table t) {
    t.kind = Kind::Scratch;
    return t;
}

// Distribution bands: the employee and one amount column per band, then the total.
Table bands(const QString& variant, const QStringList& bandColumns) {
    QVector<Column> cols{counter(), text("社員Code", 6)};
    for (const QString& b : bandColumns) cols << currency(b);
    cols << currency("全");
    return scratchTable("CBunpunenrei1", cols, variant);
}

}  // namespace

QVector<Table> scratchTableList() {
    QVector<Table> out;

    // Person list of the pattern road.
    out << scratchTable("CKojinbetsu", {text("社員Code", 6), text("基本給パターンナンバー", 2), counter()}, "persons");
    // The wage list of persons, addressed by position (41 columns).
    QVector<Column> list{text("社員Code", 6),  text("氏名", 30),         text("性別", 10),   text("年齢", 3),
                         text("勤続年数", 3),  text("みなし年齢", 3),    text("みなし勤続年数", 3),
                         text("等級", 2),      text("号俸", 3),          text("評語", 3),    text("社員区分", 20),
                         text("所属大", 20),   text("役職", 20),         text("職種", 20),   text("コース", 20),
                         text("基本給組合せパターン名称", 30)};
    for (int i = 1; i <= 10; ++i) list << currency(QStringLiteral("基本%1").arg(i));
    for (int i = 1; i <= 10; ++i) list << currency(QStringLiteral("手当%1").arg(i));
    list << currency("調整給") << currency("基本給計") << currency("手当計") << currency("賃金計") << counter();
    out << scratchTable("CKojinbetsu", list, "wageList");

    // Group list: each key's code and name, empty when the key is not used.
    QVector<Column> groups{counter(), integer("対象人数")};
    for (const char* key : {"社員区分", "所属大", "役職", "職種", "コース"})
        groups << text(QString::fromUtf8(key) + "Code", 20) << text(QString::fromUtf8(key) + "名称", 20);
    out << scratchTable("CGroupSentaku", groups);

    out << scratchTable("CSyainhouji", {counter(), text("社員Code", 6), text("氏名", 30), dateTime("基準日")});
    out << scratchTable("Csakujorecord", {text("社員Code", 6), dateTime("基準日"), currency("個人別金額")});

    // Grade-table grids: pay steps down, grades (or evaluation letters) across.
    QVector<Column> paySteps{counter(), text("号俸", 3)};
    for (int g = 1; g <= 20; ++g) paySteps << currency(QStringLiteral("等級%1").arg(g));
    out << scratchTable("Toukyuubetsu1", paySteps, "paySteps");
    QVector<Column> letters{counter(), text("号俸", 3)};
    for (const char* l : {"S", "A", "B", "C", "D", "E", "F", "G", "H", "I"}) letters << currency(l);
    out << scratchTable("Toukyuubetsu1", letters, "evaluation");

    // Distribution bands (～ is the full-width tilde).
    out << bands("age", {"～19", "～24", "～29", "～34", "～39", "～44", "～49", "～54", "超55"});
    out << bands("service", {"～4", "～9", "～14", "～19", "～24", "～29", "～34", "～39", "超40"});

    out << scratchTable("BBB", {counter(), text("自社賃金", 30), text("統計賃金", 30), text("年齢", 3)});
    // The section list prints the division's name in 所属大.
    out << scratchTable("jsyozoku", {text("所属大", 16), text("Code", 4), text("所属小", 16), dateTime("設定年月日")});

    // Temporary copies of the age and service carry-forward, in the layouts they copy.
    out << asScratch(ageDesignHeader("Zantei_Nenrei01"));
    out << asScratch(ageDesignBands("Zantei_Nenrei02"));
    out << asScratch(amountsBy("Zantei_Nenrei", "年齢"));
    out << asScratch(ageDesignHeader("Zantei_Kinzoku01"));
    out << asScratch(ageDesignBands("Zantei_Kinzoku02"));
    out << asScratch(amountsBy("Zantei_Kinzoku", "勤続年数"));
    return out;
}

}  // namespace layout

namespace scratch {

using namespace layout;

Table bunpunenrei2(const QString& rowWord) {
    QVector<Column> cols{counter(), text(rowWord + "Code", 10), text(rowWord + "名称", 30)};
    const QStringList sets{"セット１", "セット２", "セット３", "セット４", "セット５",
                           "セット６", "セット７", "セット８", "セット９"};
    for (const QString& s : sets) cols << currency(s);
    cols << currency("全") << currency("平均値") << currency("最大値") << currency("最小値");
    return scratchTable("CBunpunenrei2", cols);
}

Table bunpunenrei3(const QString& rowWord) {
    return scratchTable("CBunpunenrei3", {counter(), text(rowWord + "Code", 10), text(rowWord, 30)});
}

Table bunpunenrei4(const QString& rowWord) {
    return scratchTable("CBunpunenrei4", {counter(), text("社員Code", 6), text(rowWord + "名称", 30), currency("金額")});
}

Table wariai(const QString& word) {
    return scratchTable("CWariai", {counter(), text("Code", 20), text(word + "名称", 20), integer("基本給計平均"),
                                    integer("手当計平均"), integer("合計平均"), singleReal("諸手当割合")});
}

Table aaa(const QStringList& itemColumns) {
    QVector<Column> cols{counter()};
    for (const QString& c : itemColumns) cols << text(c);
    cols << text("年齢", 3);
    return scratchTable("AAA", cols);
}

Table ccc(const QStringList& itemColumns) {
    QVector<Column> cols{counter(), text("統計賃金", 30)};
    for (const QString& c : itemColumns) cols << text(c);
    cols << text("年齢", 3);
    return scratchTable("CCC", cols);
}

}  // namespace scratch
}  // namespace schema
