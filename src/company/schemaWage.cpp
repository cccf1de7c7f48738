// Tables of the wage database (<folder>賃金db.db). Where readers or writers go by column
// position the order below is that position (from 0). In every pay and design table
// `基本給名称` / `手当名称` hold the item's Code, and `基準日` is the version date.
#include "company/schemaLayouts.h"

namespace schema::layout {
namespace {

const QString kUpgrade = QStringLiteral("upgrade");

Table upgraded(Table t) {
    t.createdBy = kUpgrade;
    return t;
}

// The wage-statement options: one row per statement kind, flags off.
Table statementOptions(const QString& name, const QString& title) {
    Table t = table(name, {counter(), text("テキスト名称", 20), text("テキストコメント", 80), bit("発行日"),
                           bit("社員Code"), bit("コメント"), bit("みなし年齢"), bit("みなし勤続年数"),
                           bit("コース"), bit("等級"), bit("号俸"), bit("評価"), bit("※新旧比較等"),
                           bit("※基準日"), bit("※発行者")});
    t.rows = {QVariantMap{{"テキスト名称", title},
                          {"テキストコメント", "貴殿の給与は、平成○年○月分から以下のとおりです。"}}};
    return upgraded(t);
}

// Pay table by grade and step (type 3 adds the evaluation letter).
Table gradeSteps(const QString& name, bool withLetter) {
    QVector<Column> cols{counter(), text("基本給名称", 2), dateTime("基準日"), text("等級", 2), text("号俸", 3)};
    if (withLetter) cols << text("評価", 50);
    cols << currency("金額");
    return table(name, cols);
}

// Per-grade parameters of a grade table (type 3 adds the pitch between letters).
Table gradeParameters(const QString& name, bool withLetterPitch) {
    QVector<Column> cols{counter(),          text("基本給名称", 2), dateTime("基準日"),     text("等級", 2),
                         text("初号学歴", 2), text("初号年齢", 3),  text("在級年数", 3),    currency("昇格昇給額"),
                         currency("級内昇給額"), currency("初号金額"), text("号俸下限", 3), text("号俸上限", 3),
                         text("号俸追加", 3)};
    if (withLetterPitch) cols << currency("評価段階間ピッチ");
    return table(name, cols);
}

// Per-date setting (rounding unit, handling below the first step).
Table perDateSetting(const QString& name, const QString& column) {
    return upgraded(table(name, {counter(), text(column, 1), dateTime("基準日")}));
}

// Revision work copies: each amount and pitch becomes a before / after pair and a simulation
// number closes the list.
Table revisionAmountsBy(const QString& name, const QString& third) {
    return table(name, {counter(), text("基本給名称", 2), dateTime("基準日"), text(third, 3), currency("処理前金額"),
                        currency("処理後金額"), text("処理前ピッチ", 12), text("処理後ピッチ", 12),
                        text("シミュレナンバー", 2)});
}

Table revisionGradeSteps(const QString& name, bool withLetter) {
    QVector<Column> cols{counter(), text("基本給名称", 2), dateTime("基準日"), text("等級", 2), text("号俸", 3)};
    if (withLetter) cols << text("評価", 50);
    cols << currency("処理前金額") << currency("処理後金額") << text("シミュレナンバー", 2);
    return table(name, cols);
}

Table revisionGradeParameters(const QString& name, bool withLetterPitch) {
    QVector<Column> cols{counter(),
                         text("基本給名称", 2),
                         dateTime("基準日"),
                         text("等級", 2),
                         text("初号学歴", 2),
                         text("初号年齢", 3),
                         text("在級年数", 3),
                         currency("処理前昇格昇給額"),
                         currency("処理後昇格昇給額"),
                         currency("処理前級内昇給額"),
                         currency("処理後級内昇給額"),
                         currency("処理前初号金額"),
                         currency("処理後初号金額"),
                         text("号俸下限", 3),
                         text("号俸上限", 3),
                         text("号俸追加", 3)};
    if (withLetterPitch) cols << currency("評価段階間ピッチ");
    cols << text("シミュレナンバー", 2);
    return table(name, cols);
}

// Reference-date registry of a work mode: one row per reference date, with the mode's
// content column.
Table registry(const QString& name, const QString& contentColumn) {
    Table t = table(name, {dateTime("基準日"), dateTime("年齢算出年月日"), dateTime("勤続年数算出年月日"),
                           dateTime("家族年齢算出年月日"), text(contentColumn)});
    t.primaryKey = {"基準日"};
    return t;
}

// Design header of a grade table. Positions 3, 4 and 6 to 10 are read by the design
// screens; 5 and 11 to 13 are carried forward unread. Type 2 adds the stage set (14) and the
// standard steps per year (15); type 3 the evaluation scale code "1"-"6" (14) and the
// standard evaluation letter (15).
Table gradeDesignHeader(int type) {
    QVector<Column> cols{counter(),           text("基本給名称"),     dateTime("基準日"),  shortInt("最低等級"),
                         shortInt("最高等級"), text("予備5"),         text("初号号俸"),    shortInt("追加ピッチ区分"),
                         doubleReal("追加ピッチ率"), shortInt("逓減号数"), doubleReal("逓減率"), text("予備11"),
                         text("予備12"),       text("予備13")};
    if (type == 2) cols << text("評価段階") << shortInt("設計上標準昇号");
    if (type == 3) cols << text("評価段階") << text("標準評語");
    return table(QStringLiteral("C基本給等級別%1設計テーブル1").arg(type), cols);
}

// The eighteen condition columns of a matrix table, in their order.
const QStringList& matrixConditions() {
    static const QStringList c{"社員区分", "年齢",       "勤続年数", "最終学歴", "所属大", "所属小",
                               "役職",     "職種",       "コース",   "等級",     "世帯主区分", "住宅区分",
                               "婚姻区分", "自由1",      "自由2",    "自由3",    "自由4",  "自由5"};
    return c;
}

// Matrix table: row identifier, item, rule number, the conditions (empty = any), the amount
// (position 21) and the version date (22).
Table matrix(const QString& name, const QString& itemColumn) {
    QVector<Column> cols{counter(), text(itemColumn), text("Code")};
    for (const QString& c : matrixConditions()) cols << text(c);
    cols << currency("金額") << dateTime("基準日");
    return table(name, cols);
}

// Which conditions a matrix version uses.
Table matrixUsedConditions(const QString& name, const QString& itemColumn) {
    QVector<Column> cols{counter(), text(itemColumn)};
    for (const QString& c : matrixConditions()) cols << bit(c);
    cols << dateTime("基準日");
    return table(name, cols);
}

Table flatAmount(const QString& name, const QString& itemColumn) {
    return table(name, {counter(), text(itemColumn), currency("金額"), dateTime("基準日")});
}

Table categoryAmounts(const QString& name, const QString& itemColumn) {
    return table(name, {counter(), text(itemColumn), text("Code"), text("支給区分"), currency("金額"),
                        dateTime("基準日")});
}

Table familyAllowance(const QString& name) {
    return table(name, {counter(), text("手当名称"), text("Code"), text("続柄グループ区分"), text("扶養区分"),
                        text("同居区分"), text("障害区分"), text("下限"), text("上限"), currency("金額"),
                        dateTime("基準日")});
}

Table qualificationAllowance(const QString& name) {
    return table(name, {counter(), text("手当名称"), text("Code"), text("資格・免許"), text("業務必要性"),
                        currency("金額"), dateTime("基準日")});
}

// The per-person decision: adjustment row, basic-pay rows, allowance rows.
Table adjustment(const QString& name) {
    return table(name, {counter(), text("社員Code"), dateTime("基準日"), text("仮等級"), currency("予備金額"),
                        text("みなし年齢"), shortInt("決定年齢"), text("みなし勤続年数"), shortInt("決定勤続年数"),
                        text("基本給パターンナンバー"), currency("調整給")});
}

Table personBasicPay(const QString& name) {
    return table(name, {counter(), text("社員Code"), dateTime("基準日"), text("基本給組合せパターン名称"),
                        text("基本給"), text("区分指定Code"), currency("個人別金額")});
}

Table personAllowances(const QString& name) {
    return table(name, {counter(), text("社員Code"), dateTime("基準日"), text("手当"), bit("手当表示YN"),
                        bit("予備YN"), text("区分指定Code"), currency("個人別金額")});
}

// Tables of features this system does not have: only the column they are deleted by is
// relied on.
Table datedOnly(const QString& name, const QString& dateColumn = QStringLiteral("基準日")) {
    return table(name, {counter(), dateTime(dateColumn)});
}

// Per-person tables of absent features: the employee code at position 1.
Table perPersonDated(const QString& name) {
    return table(name, {counter(), text("社員Code"), dateTime("基準日")});
}

// Group results of the absent design work: the five group keys from position 2.
Table groupKeyed(const QString& name, bool withAllowance) {
    QVector<Column> cols{counter(),          dateTime("基準日"), text("社員区分Code"), text("所属大Code"),
                         text("役職Code"),    text("職種Code"),   text("コースCode")};
    if (withAllowance) cols << text("手当");
    return table(name, cols);
}

}  // namespace

Table ageDesignHeader(const QString& name) {
    return table(name, {counter(), text("基本給名称", 2), dateTime("基準日"), currency("最低金額"), text("最高年齢", 3)});
}

Table ageDesignBands(const QString& name) {
    return table(name, {counter(), text("基本給名称", 2), dateTime("基準日"), text("年齢下限", 3), text("年齢上限", 3),
                        currency("金額")});
}

Table amountsBy(const QString& name, const QString& third) {
    return table(name, {counter(), text("基本給名称", 2), dateTime("基準日"), text(third, 3), currency("金額"),
                        text("ピッチ", 12)});
}

QVector<Table> wageTables() {
    QVector<Table> out;

    // The 22 tables of the upgrade at opening (its order is its own; see wageUpgrade.cpp).
    out << statementOptions("Meisai_1", "新賃金移行明細");
    out << statementOptions("Meisai_2", "個人別賃金明細");
    out << statementOptions("Meisai_3", "昇給明細");
    out << statementOptions("Meisai_4", "給与改定明細");
    out << upgraded(amountsBy("C2014Nenrei", "年齢"));
    out << upgraded(amountsBy("C2014Kinzoku", "勤続年数"));
    out << upgraded(gradeSteps("C2014Toukyuu1", false));
    out << upgraded(gradeSteps("C2014Toukyuu2", false));
    out << upgraded(gradeSteps("C2014Toukyuu3", true));
    out << upgraded(gradeParameters("C2014Toukyuu1_table2", false));
    out << upgraded(gradeParameters("C2014Toukyuu2_table2", false));
    out << upgraded(gradeParameters("C2014Toukyuu3_table2", true));
    out << perDateSetting("C2014Tani", "単位");
    out << perDateSetting("C2014Kagen", "下限");
    out << upgraded(revisionAmountsBy("CKai2014Nenrei", "年齢"));
    out << upgraded(revisionAmountsBy("CKai2014Kinzoku", "勤続年数"));
    out << upgraded(revisionGradeSteps("CKai2014Toukyuu1", false));
    out << upgraded(revisionGradeParameters("CKai2014Toukyuu1_table2", false));
    out << upgraded(revisionGradeSteps("CKai2014Toukyuu2", false));
    out << upgraded(revisionGradeParameters("CKai2014Toukyuu2_table2", false));
    out << upgraded(revisionGradeSteps("CKai2014Toukyuu3", true));
    out << upgraded(revisionGradeParameters("CKai2014Toukyuu3_table2", true));

    // Reference-date registries of the work modes.
    out << registry("Cデータ取込年月日診断", "診断の内容");
    out << registry("Cデータ取込年月日設計", "設計の内容");
    out << registry("Cデータ取込年月日個人別", "個人別の内容");
    out << registry("Cデータ取込年月日改定", "改定の内容");

    // Pay-item settings and the kind lists.
    Table kihonSettings = table("C基本給設定テーブル", {counter(), text("Code"), text("基本給名称"), text("表種区分"),
                                                        bit("表利用の有無")});
    kihonSettings.unique = {{"Code"}};
    out << kihonSettings;
    Table teateSettings = table("C手当設定テーブル", {counter(), text("Code"), text("手当名称"), text("表種区分"),
                                                      bit("表利用の有無")});
    teateSettings.unique = {{"Code"}};
    out << teateSettings;
    // The kind lists come with every company: Code and the kind's display text.
    using KindRow = std::pair<const char*, const char*>;
    const KindRow allowanceKinds[] = {{"1", "一律"}, {"2", "区分指定"}, {"3", "マトリックス"},
                                   {"4", "家族"}, {"5", "資格"},     {"9", "個人別"}};
    const KindRow basicKinds[] = {{"01", "一律"},   {"02", "区分指定"},         {"03", "マトリックス"},
                               {"10", "年齢別"}, {"11", "勤続年数別"},       {"20", "等級別（評価無）"},
                               {"21", "等級別（評価累積）"}, {"23", "等級別（評価洗替）"}, {"99", "個人別"}};
    Table allowanceKindList = table("C手当タイプマスタ", {text("Code"), text("表種区分")});
    for (const auto& [code, kind] : allowanceKinds) allowanceKindList.rows << QVariantMap{{"Code", code}, {"表種区分", kind}};
    out << allowanceKindList;
    Table basicKindList = table("C基本給タイプマスタ", {text("Code"), text("表種区分")});
    for (const auto& [code, kind] : basicKinds) basicKindList.rows << QVariantMap{{"Code", code}, {"表種区分", kind}};
    out << basicKindList;
    out << table("C基本給組合せパターン名称", {text("Code"), text("基本給組合せパターン名称"), bit("表示の有無")});
    out << table("C基本給組合せパターンの設定", {counter(), text("基本給組合せパターン名称"), text("基本給名称")});

    // Grade-table designs and their unrounded step amounts.
    out << gradeDesignHeader(1) << gradeDesignHeader(2) << gradeDesignHeader(3);
    out << gradeParameters("C基本給等級別1設計テーブル2", false);
    out << gradeParameters("C基本給等級別2設計テーブル2", false);
    out << gradeParameters("C基本給等級別3設計テーブル2", true);
    out << gradeSteps("C基本給等級別1", false);
    out << gradeSteps("C基本給等級別2", false);
    out << gradeSteps("C基本給等級別3", true);
    out << table("C基本給等級別2評価テーブル", {counter(), text("基本給名称"), dateTime("基準日"), text("評価段階名"),
                                               shortInt("昇給号数")});
    out << table("C基本給等級別2評語タイプ", {text("Code"), text("標語タイプ")});
    out << table("C基本給等級別3評価テーブル", {counter(), text("基本給名称"), dateTime("基準日"), text("評価")});

    // Age and service designs (the service tables keep the age column names of the design).
    out << ageDesignHeader("C基本給年齢別設計テーブル1");
    out << ageDesignBands("C基本給年齢別設計テーブル2");
    out << amountsBy("C基本給年齢別", "年齢");
    out << ageDesignHeader("C基本給勤続年数別設計テーブル1");
    out << ageDesignBands("C基本給勤続年数別設計テーブル2");
    out << amountsBy("C基本給勤続年数別", "勤続年数");

    // Flat, category and matrix tables of basic pay and allowances; family and
    // qualification allowances.
    out << flatAmount("C基本給一律金額", "基本給名称");
    out << categoryAmounts("C基本給区分指定", "基本給名称");
    out << matrix("C基本給マトリックス", "基本給名称");
    out << matrixUsedConditions("C基本給マトリックスＹＮ", "基本給名称");
    out << flatAmount("C手当一律金額", "手当名称");
    out << categoryAmounts("C手当区分指定", "手当名称");
    out << matrix("C手当マトリックス", "手当名称");
    out << matrixUsedConditions("C手当マトリックスＹＮ", "手当名称");
    out << familyAllowance("C手当家族");
    out << qualificationAllowance("C手当資格");

    // Per-person decisions.
    Table shusei = adjustment("C修正基本給");
    shusei.unique = {{"社員Code", "基準日"}};
    out << shusei;
    // The wage list reads each person's items and amounts at the person's decision date: the
    // index holds them, so the rows themselves are not visited.
    Table basicPay = personBasicPay("C新賃金体系基本給");
    basicPay.indexes = {{"社員Code", "基準日", "基本給", "個人別金額"}};
    out << basicPay;
    Table allowances = personAllowances("C新賃金体系手当");
    allowances.indexes = {{"社員Code", "基準日", "手当", "個人別金額"}};
    out << allowances;
    out << table("C新賃金体系グループＹＮ", {bit("社員区分"), bit("所属大"), bit("役職"), bit("職種"), bit("コース"),
                                             dateTime("基準日")});
    out << perPersonDated("C新賃金体系");
    out << datedOnly("C新賃金体系All");
    out << table("C新賃金体系All手当", {counter(), dateTime("基準日"), text("手当")});
    out << groupKeyed("C新賃金体系Group", false);
    out << groupKeyed("C新賃金体系Group手当", true);

    // Previous wages: one row per employee, every amount 0 until entered.
    QVector<Column> previous{counter("従前賃金ID"), text("社員Code")};
    const QStringList kihonN{"基本１", "基本２", "基本３", "基本４", "基本５"};
    const QStringList teateN{"手当１", "手当２", "手当３", "手当４", "手当５",
                             "手当６", "手当７", "手当８", "手当９", "手当１０"};
    for (const QString& c : kihonN) previous << currency(c, 0);
    for (const QString& c : teateN) previous << currency(c, 0);
    const QStringList totals{"時間外手当", "基本計", "手当計", "所定内賃金", "合計", "賞与１", "賞与２",
                             "賞与３",     "賞与計", "残業無年収", "年収"};
    for (const QString& c : totals) previous << currency(c, 0);
    Table juzen = table("C従前賃金", previous);
    juzen.unique = {{"社員Code"}};
    out << juzen;

    // Names of the previous-wage items: one row, item 1 "基本給", the others unused.
    Table itemNames = table("C従前賃金項目名", {counter()});
    QVariantMap names;
    for (const QString& c : kihonN + teateN) {
        itemNames.columns << text(c);
        names.insert(c, "未設定");
    }
    names.insert("基本１", "基本給");
    itemNames.rows = {names};
    out << itemNames;

    // Wage diagnosis.
    QVector<Column> answers{counter()};
    for (int i = 1; i <= 12; ++i) answers << integer(QStringLiteral("回答%1").arg(i));
    answers << dateTime("診断年月日");
    out << table("C賃金診断回答", answers);
    out << table("C賃金診断レポート", {counter(), memo("コメント")});

    // Statistics wages.
    Table statTitles = table("C統計賃金マスタ", {text("Code"), text("統計賃金タイトル")});
    statTitles.primaryKey = {"Code"};
    out << statTitles;
    out << table("C統計賃金テーブル", {counter(), text("統計賃金"), shortInt("年齢"), currency("金額")});

    // The employee snapshot as of a date, emptied and refilled by its builds.
    // The transfer rows in force join the employees in service by 社員Code at every refresh.
    Table inService = table("IdoChuusyutsuNen",
                            {text("社員Code"), dateTime("生年月日"), dateTime("入社日"), dateTime("年齢算出年月日"),
                             dateTime("勤続年数算出年月日"), integer("年齢"), integer("勤続年数")},
                            Kind::Snapshot);
    inService.indexes = {{"社員Code"}};
    out << inService;
    out << table("IdoChuusyutsuMax", {text("社員Code"), dateTime("MAXIdoubi")}, Kind::Snapshot);
    out << table("IdoChuusyutsuMax2",
                 {text("社員Code"), dateTime("MAXIdoubi"), text("社員区分"), text("所属大"), text("所属小"),
                  text("役職"), text("職種"), text("コース"), integer("年齢"), integer("勤続年数"), text("等級"),
                  text("号俸"), text("評語"), text("社員区分名"), text("所属大名"), text("所属小名"), text("役職名"),
                  text("職種名"), text("コース名")},
                 Kind::Snapshot);
    out << table("Kazokunenrei",
                 {text("社員Code"), text("続柄"), text("続柄グループ"), text("性別"), dateTime("生年月日"), text("扶養"),
                  text("同居"), text("障害"), dateTime("年齢算出年月日"), integer("家族年齢")},
                 Kind::Snapshot);

    // Tables of the model-wage, pitch-allocation and life-cycle features that this system
    // does not have: the deletion of a reference date's data needs each with its date.
    for (const char* n : {"Cモデル賃金基本給金額", "Cモデル賃金基本給等級", "Cモデル賃金年齢", "Cモデル賃金名称",
                          "C基本給ピッチ配分額", "C基本給最年少配分額", "C基本給設計テーブル",
                          "C賃金設計メニューボタンカラー"})
        out << datedOnly(n);
    // The allowance carry-over rewrites 手当名称 at position 3 of the model-wage allowances.
    out << table("Cモデル賃金手当", {counter(), dateTime("基準日"), text("予備2"), text("手当名称")});
    out << table("Cモデル賃金手当金額", {counter(), dateTime("基準日"), text("予備2"), text("手当名称")});
    out << datedOnly("Cライフサイクルテーブル", "設定年月日");

    // The revision work area (absent here): per-person tables with the employee code at
    // position 1 (the simulation table at 2, the name beside it) ...
    out << table("C改定テーブル", {counter(), text("社員Code"), text("氏名"), dateTime("基準日")});
    out << table("C改定シミュレーションテーブル",
                 {counter(), text("シミュレナンバー"), text("社員Code"), text("氏名"), dateTime("基準日")});
    out << adjustment("C改定昇給修正基本給");
    out << personBasicPay("C改定昇給新賃金体系基本給");
    out << personAllowances("C改定昇給新賃金体系手当");
    out << personBasicPay("C改定ベア新賃金体系基本給");
    out << personAllowances("C改定ベア新賃金体系手当");
    // ... the sources of the revision copies, in the layouts of those copies ...
    out << revisionAmountsBy("C改定ベア基本給勤続年数別", "勤続年数");
    out << revisionAmountsBy("C改定ベア基本給年齢別", "年齢");
    out << revisionGradeSteps("C改定ベア基本給等級別1", false);
    out << revisionGradeSteps("C改定ベア基本給等級別2", false);
    out << revisionGradeSteps("C改定ベア基本給等級別3", true);
    out << revisionGradeParameters("C改定ベア基本給等級別1設計テーブル2", false);
    out << revisionGradeParameters("C改定ベア基本給等級別2設計テーブル2", false);
    out << revisionGradeParameters("C改定ベア基本給等級別3設計テーブル2", true);
    // ... and revision twins of the design tables, in the layouts of the tables they copy.
    out << renamed(gradeDesignHeader(1), "C改定ベア基本給等級別1設計テーブル1");
    out << renamed(gradeDesignHeader(2), "C改定ベア基本給等級別2設計テーブル1");
    out << renamed(gradeDesignHeader(3), "C改定ベア基本給等級別3設計テーブル1");
    out << ageDesignHeader("C改定ベア基本給年齢別設計テーブル1");
    out << ageDesignBands("C改定ベア基本給年齢別設計テーブル2");
    out << ageDesignHeader("C改定ベア基本給勤続年数別設計テーブル1");
    out << ageDesignBands("C改定ベア基本給勤続年数別設計テーブル2");
    out << matrix("C改定ベア基本給マトリックス", "基本給名称");
    out << matrixUsedConditions("C改定ベア基本給マトリックスＹＮ", "基本給名称");
    out << flatAmount("C改定ベア基本給一律金額", "基本給名称");
    out << categoryAmounts("C改定ベア基本給区分指定", "基本給名称");
    out << matrix("C改定ベア手当マトリックス", "手当名称");
    out << matrixUsedConditions("C改定ベア手当マトリックスＹＮ", "手当名称");
    out << flatAmount("C改定ベア手当一律金額", "手当名称");
    out << familyAllowance("C改定ベア手当家族");
    out << categoryAmounts("C改定ベア手当区分指定", "手当名称");
    out << qualificationAllowance("C改定ベア手当資格");
    for (const char* n : {"C改定条件基本給", "C改定条件手当", "C改定定額定率", "C改定予定額"}) out << datedOnly(n);
    return out;
}

}  // namespace schema::layout
