// Tables of the personnel database (<folder>基本db.db): the personnel tables, the masters and
// the company information, all reached through the wage connection by their plain names.
#include "company/fixedMasters.h"
#include "company/schemaLayouts.h"

namespace schema::layout {
namespace {

// A master: text Code holding a whole number, the name column named like the master, and
// the date from which a row may be chosen where the master is date-effective.
Table master(const QString& name, const QString& nameColumn, bool dateEffective = false) {
    QVector<Column> cols{text("Code"), text(nameColumn)};
    if (dateEffective) cols << dateTime("設定年月日");
    return table(name, cols);
}

// A fixed master, holding its codes "1" to "3" with their names from the start.
Table fixedMaster(const QString& name) {
    for (const company::FixedMaster& m : company::fixedMasters()) {
        if (m.table != name) continue;
        Table t = master(m.table, m.column);
        for (int i = 0; i < m.names.size(); ++i)
            t.rows << QVariantMap{{QStringLiteral("Code"), QString::number(i + 1)}, {m.column, m.names[i]}};
        t.fixedRows = true;
        return t;
    }
    Q_UNREACHABLE();
}

}  // namespace

QVector<Table> personnelTables() {
    QVector<Table> out;

    // The employee record; the columns in the order the record form selects them, then the
    // retirement date. Byte limits of the texts are checked by the forms.
    Table rireki = table("履歴書テーブル",
                         {text("社員Code"), text("氏名"), text("フリガナ"), text("性別"), text("婚姻区分"),
                          text("世帯主区分"), dateTime("生年月日"), dateTime("入社日"), text("最終学歴"),
                          text("郵便番号"), text("住所1"), text("住所2"), text("電話番号"), text("fax番号"),
                          text("出身地"), text("住宅区分"), text("採用区分"), text("自由1"), text("自由2"),
                          text("自由3"), text("自由4"), text("自由5"), bit("退職フラグ"), dateTime("退職日")});
    rireki.primaryKey = {"社員Code"};
    out << rireki;

    // Transfer history: the positions are part of the format (the per-person decision writes
    // positions 1 to 13); position 0 is a row number nobody writes.
    Table ido = table("異動テーブル",
                      {counter(), dateTime("異動日"), text("社員Code"), text("異動事由"), text("社員区分"),
                       text("所属大"), text("所属小"), text("役職"), text("職種"), text("コース"), text("等級"),
                       text("号俸"), text("評語"), text("コメント")});
    ido.unique = {{"社員Code", "異動日"}};
    out << ido;

    Table kazoku = table("家族テーブル", {text("社員Code"), text("氏名"), text("フリガナ"), text("続柄"),
                                           text("性別"), dateTime("生年月日"), text("扶養"), text("同居"),
                                           text("障害")});
    kazoku.primaryKey = {"社員Code", "続柄"};
    out << kazoku;

    Table shikaku = table("資格・免許テーブル",
                          {text("社員Code"), text("資格・免許"), text("業務必要性"), dateTime("取得年月日")});
    shikaku.primaryKey = {"社員Code", "資格・免許"};
    out << shikaku;

    // Company information: exactly one row; the five free masters start unused.
    Table kaisha = table("会社テーブル", {text("会社名"), text("郵便番号"), text("所在地１"), text("所在地２"),
                                          text("tel"), text("fax"), text("代表者名"), text("自由マスタ1"),
                                          text("自由マスタ2"), text("自由マスタ3"), text("自由マスタ4"),
                                          text("自由マスタ5")});
    kaisha.rows = {QVariantMap{{"自由マスタ1", "未設定"},
                               {"自由マスタ2", "未設定"},
                               {"自由マスタ3", "未設定"},
                               {"自由マスタ4", "未設定"},
                               {"自由マスタ5", "未設定"}}};
    out << kaisha;

    // Input-item switches: one row of 26 flags in the settings form's order, all on.
    const QStringList switches{"婚姻区分", "世帯主区分", "郵便番号", "住所1", "住所2", "tel", "fax",
                               "出身地", "住宅区分", "採用区分", "自由1", "自由2", "自由3", "自由4",
                               "自由5", "等級", "所属小", "コース", "コメント", "フリガナ", "氏名",
                               "性別", "生年月日", "同居", "障害", "取得年月日"};
    Table nyuryoku = table("入力可・不可テーブル", {});
    QVariantMap allOn;
    for (const QString& s : switches) {
        nyuryoku.columns << bit(s);
        allOn.insert(s, 1);
    }
    nyuryoku.rows = {allOn};
    out << nyuryoku;

    out << table("社員絞込", {text("社員Code"), counter()});

    out << master("社員区分マスタ", "社員区分", true);
    out << master("所属大マスタ", "所属大", true);
    out << table("所属小マスタ", {text("所属大"), text("Code"), text("所属小"), dateTime("設定年月日")});
    out << master("役職マスタ", "役職", true);
    out << master("職種マスタ", "職種", true);
    out << master("コースマスタ", "コース", true);
    out << master("等級マスタ", "等級");
    out << master("異動事由マスタ", "異動事由");
    out << master("採用区分マスタ", "採用区分");
    out << table("最終学歴マスタ", {text("Code"), text("最終学歴"), shortInt("対応年齢")});
    out << fixedMaster("婚姻区分マスタ");
    out << fixedMaster("世帯主区分マスタ");
    out << fixedMaster("性別マスタ");
    out << master("住宅区分マスタ", "住宅区分");
    out << master("出身地マスタ", "出身地");
    out << fixedMaster("扶養マスタ");
    out << fixedMaster("同居マスタ");
    out << fixedMaster("障害マスタ");
    out << table("続柄マスタ", {text("Code"), text("続柄"), text("続柄グループ")});
    out << master("続柄グループマスタ", "続柄グループ");
    out << master("資格・免許マスタ", "資格・免許");
    out << fixedMaster("業務必要性マスタ");
    for (int i = 1; i <= 5; ++i) {
        // The free masters: the editors keep Code unique ("01" to "99").
        Table t = master(QStringLiteral("自由マスタ%1").arg(i), QStringLiteral("自由%1").arg(i));
        t.primaryKey = {"Code"};
        out << t;
    }
    // Evaluation results (full-width Ｈ): linked at every opening, read by no screen.
    out << table("Ｈ評価実績", {counter(), text("社員Code")});
    return out;
}

}  // namespace schema::layout
