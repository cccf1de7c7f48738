/*
 * Reads the points and choices for the wage charts. classificationItems supplies the items to
 * tick, and itemWageSeries turns the chosen ones into one series each; statisticSeries and
 * categoryWageSeries each give a single series. The words returned by wageKindColumn and
 * classificationWord go into the SQL as column names, so changing one changes the query.
 */
#include "wage/analysis/chartData.h"

#include "company/organisation.h"
#include "platform/db.h"
#include "wage/analysis/statistics.h"

#include <QHash>

namespace wage::analysis::charts {
namespace {

// Where the value of a classification is held. Only Record changes the query in itemWageSeries;
// Transfer and Grade are both read from the snapshot.
enum class Source { Record, Transfer, Grade };

Source sourceOf(Classification c) {
    switch (c) {
    case Classification::Sex:
    case Classification::FinalEducation:
    case Classification::HiringCategory: return Source::Record;
    case Classification::Grade: return Source::Grade;
    default: return Source::Transfer;
    }
}

// The grades are compared as text, so only these exact spellings count: "7" matches, "07" does
// not.
const QString kGrades = QStringLiteral("('1','2','3','4','5','6','7','8','9','10','11','12','13','14','15','16','17',"
                                       "'18','19','20')");

// Adds one employee's row (amount, age) to a series.
void addRow(WageSeries& series, const sql::RowReader& rows, int amountColumn, int ageColumn) {
    // A missing amount or age is counted instead of being plotted as 0, which would pull the chart
    // down. A stored amount of 0 is still a point.
    if (rows.isNull(amountColumn) || rows.isNull(ageColumn) || rows.text(amountColumn).isEmpty()) {
        ++series.withoutAmount;
        return;
    }
    series.points.push_back({int(rows.integer(ageColumn)), rows.real(amountColumn)});
}

}  // namespace

QString wageKindCaption(WageKind kind) {
    switch (kind) {
    case WageKind::BasicPay: return QStringLiteral("基本給");
    case WageKind::ScheduledPay: return QStringLiteral("所定内賃金");
    case WageKind::PayWithOvertime: return QStringLiteral("残業込賃金");
    case WageKind::AnnualWithoutOvertime: return QStringLiteral("残業無年収");
    case WageKind::AnnualPay: return QStringLiteral("年収");
    }
    return {};
}

// Differs from the caption for two kinds: basic pay is read from 基本計 and pay with overtime from
// 合計. The two functions therefore cannot stand in for each other.
QString wageKindColumn(WageKind kind) {
    switch (kind) {
    case WageKind::BasicPay: return QStringLiteral("基本計");
    case WageKind::ScheduledPay: return QStringLiteral("所定内賃金");
    case WageKind::PayWithOvertime: return QStringLiteral("合計");
    case WageKind::AnnualWithoutOvertime: return QStringLiteral("残業無年収");
    case WageKind::AnnualPay: return QStringLiteral("年収");
    }
    return {};
}

// Serves as the chooser's word, as the column name and, with マスタ added, as the name of the plain
// master table.
QString classificationWord(Classification c) {
    switch (c) {
    case Classification::Sex: return QStringLiteral("性別");
    case Classification::FinalEducation: return QStringLiteral("最終学歴");
    case Classification::HiringCategory: return QStringLiteral("採用区分");
    case Classification::Division: return QStringLiteral("所属大");
    case Classification::Position: return QStringLiteral("役職");
    case Classification::JobType: return QStringLiteral("職種");
    case Classification::Course: return QStringLiteral("コース");
    case Classification::Grade: return QStringLiteral("等級");
    }
    return {};
}

// Needs an exact match; a word outside the list gives nullopt.
std::optional<Classification> classificationOfWord(const QString& word) {
    for (Classification c : kClassifications)
        if (classificationWord(c) == word) return c;
    return std::nullopt;
}

ItemOffer classificationItems(const QSqlDatabase& db, Classification c, const QDate& referenceDate) {
    ItemOffer offer;
    if (c == Classification::Grade) {
        // The casts make the comparison numeric; as text, "9" would rank above "10".
        QSqlQuery q = sql::exec(db, QStringLiteral("SELECT MIN(CAST(等級 AS INTEGER)), MAX(CAST(等級 AS INTEGER)) "
                                                   "FROM IdoChuusyutsuMax2 WHERE 等級 IN ") + kGrades);
        // MIN and MAX return one row even when nothing matches, with NULL in it, so the NULL test
        // is what detects a snapshot without grades.
        if (!q.next() || q.value(0).isNull()) {
            offer.outcome = ItemOffer::Outcome::NoData;
            return offer;
        }
        const int lo = q.value(0).toInt(), hi = q.value(1).toInt();
        // Offers each grade in the range, including those nobody holds: lowest 3 and highest 5
        // give 3, 4 and 5, with firstSlot 2. The filter keeps grades within 1 to 20, so the slots
        // cannot overflow.
        for (int g = lo; g <= hi; ++g) offer.items.push_back({QString::number(g), QString::number(g), QString::number(g)});
        offer.firstSlot = lo - 1;
        return offer;
    }
    const QString word = classificationWord(c);
    const std::optional<company::OrgMaster> dated = company::orgMasterOf(word);
    // The query for a plain master; rowid keeps a stable order for codes with the same numeric
    // value. A dated master replaces the whole statement below.
    QString statement = QStringLiteral("SELECT Code, %1 FROM %2 ORDER BY CAST(Code AS INTEGER), rowid")
                            .arg(sql::ident(word), sql::ident(word + QStringLiteral("マスタ")));
    QVariantList binds;
    if (dated) {
        // Each code in force at the date once, under its name at the date.
        const company::NamesTable names = company::namesInForceTable(*dated, referenceDate);
        statement = QStringLiteral("SELECT Code, nm FROM (") + names.statement +
                    QStringLiteral(") WHERE inForce ORDER BY CAST(Code AS INTEGER), Code");
        // The binds belong to the placeholders inside names.statement and must be taken over
        // together with it.
        binds = names.binds;
    }
    QSqlQuery q = sql::exec(db, statement, binds);
    while (q.next()) {
        const QString code = q.value(0).toString(), name = q.value(1).toString();
        offer.items.push_back({code, name, code + QLatin1Char(' ') + name});
    }
    // An empty dated master is reported as NoData, while an empty plain one stays Items with an
    // empty list. Exactly 20 items still fit; 21 give TooMany, with the items left in the offer.
    if (offer.items.isEmpty() && dated) offer.outcome = ItemOffer::Outcome::NoData;
    else if (offer.items.size() > kItemSlots) offer.outcome = ItemOffer::Outcome::TooMany;
    return offer;
}

WageSeries statisticSeries(const QSqlDatabase& db, const QString& statisticCode) {
    WageSeries series{QStringLiteral("統計賃金"), {}, 0};
    for (const StatisticRow& r : statisticRows(db, statisticCode)) series.points.push_back({r.age, double(r.amount)});
    return series;
}

// The join leaves out employees who have no previous-wage row, so they are not counted in
// withoutAmount either. That count covers only rows whose amount or age is missing.
WageSeries categoryWageSeries(const QSqlDatabase& db, const QString& categoryCode, WageKind kind) {
    WageSeries series{QStringLiteral("自社賃金"), {}, 0};
    sql::RowReader rows(db,
                        QStringLiteral("SELECT w.%1, m.年齢 FROM C従前賃金 w JOIN IdoChuusyutsuMax2 m ON m.社員Code = w.社員Code "
                                       "WHERE m.社員区分 = ? ORDER BY m.社員Code")
                            .arg(sql::ident(wageKindColumn(kind))),
                        {categoryCode});
    while (rows.next()) addRow(series, rows, 0, 1);
    return series;
}

QVector<WageSeries> itemWageSeries(const QSqlDatabase& db, const ItemWageQuery& query) {
    QVector<WageSeries> out;
    QHash<QString, int> seriesOfCode;
    for (const ClassificationItem& item : query.items) {
        // The position is taken before the push, so it is the index of the series about to be
        // added. For a repeated code the first index stays, and the later series is still returned
        // but gets no points.
        if (!seriesOfCode.contains(item.code)) seriesOfCode.insert(item.code, int(out.size()));
        out.push_back({item.name, {}, 0});
    }
    // With no items chosen there is nothing to fill, so the query is not run.
    if (out.isEmpty()) return out;

    // One pass over the category's employees; no master is joined, so nobody is read twice.
    const QString word = sql::ident(classificationWord(query.classification));
    const bool onRecord = sourceOf(query.classification) == Source::Record;
    QString statement = QStringLiteral("SELECT %1, w.%2, m.年齢 FROM C従前賃金 w JOIN IdoChuusyutsuMax2 m ON m.社員Code = w.社員Code ")
                            .arg(onRecord ? QStringLiteral("r.") + word : QStringLiteral("m.") + word,
                                 sql::ident(wageKindColumn(query.wageKind)));
    QVariantList binds;
    if (onRecord) {
        // Keeps employees not flagged as retired, a NULL flag counting as 0, and those whose
        // retirement date is the reference date or later. A flagged employee without a date drops
        // out, because a comparison with NULL is not true.
        statement += QStringLiteral("JOIN 履歴書テーブル r ON r.社員Code = m.社員Code WHERE m.社員区分 = ? "
                                    "AND (COALESCE(r.退職フラグ, 0) = 0 OR date(r.退職日) >= ?) ");
        // The order must follow the two placeholders: the category first, then the date.
        binds << query.categoryCode << sql::dateValue(query.referenceDate);
    } else {
        statement += QStringLiteral("WHERE m.社員区分 = ? ");
        binds << query.categoryCode;
    }
    sql::RowReader rows(db, statement + QStringLiteral("ORDER BY m.社員Code"), binds);
    while (rows.next()) {
        const auto it = seriesOfCode.constFind(rows.text(0));
        // An employee whose code is not among the chosen items is skipped and does not raise any
        // series' withoutAmount.
        if (it != seriesOfCode.constEnd()) addRow(out[*it], rows, 1, 2);
    }
    return out;
}

QString chartFooter(int persons, const QDate& ageDate, const QStringList& choices) {
    // Built from the numbers without padding, as 2019年4月1日; an invalid date leaves the place after
    // the colon empty.
    const QString date = ageDate.isValid() ? QStringLiteral("%1年%2月%3日").arg(ageDate.year()).arg(ageDate.month()).arg(ageDate.day())
                                           : QString();
    // The choices are joined on after the arg calls, so a percent sign in a choice is not taken
    // for a placeholder.
    return QStringLiteral("対象者数 : %1 人 / 年齢算出年月日 : %2\n").arg(persons).arg(date) + choices.join(QStringLiteral(" / "));
}

}  // namespace wage::analysis::charts
