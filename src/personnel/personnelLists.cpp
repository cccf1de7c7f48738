/*
 * Builds and runs one SELECT per kind of personnel list. It starts from the selection table joined
 * to the employee records; the chosen list adds its columns, joins and order, and the retirement
 * filter and the optional single code follow. Column names and aliases matter to the callers,
 * because the report layouts are bound to them by name.
 */
#include "personnel/personnelLists.h"

#include "platform/db.h"

#include <QStringList>

namespace personnel::lists {

namespace {

QString s(const char* utf8) { return QString::fromUtf8(utf8); }

// The name of a code from its master (name column named like the master without マスタ),
// empty when the master has no row for the code.
QString nameOf(const QString& master, const QString& nameColumn, const QString& codeExpression,
               const QString& alias) {
    // A subquery in the select list cannot drop or multiply rows as a join could: a missing master
    // row gives NULL, and LIMIT 1 takes one of several equal codes.
    return QStringLiteral("(SELECT m.") + sql::ident(nameColumn) + QStringLiteral(" FROM ") + sql::ident(master) +
           QStringLiteral(" m WHERE m.Code = ") + codeExpression + QStringLiteral(" LIMIT 1) AS ") + sql::ident(alias);
}

// The name of the code in a column of the employee (r), the family member (k) or the
// qualification (q), from the master named after the column.
QString codeName(const char* table, const char* column) {
    // For table r and column 性別 this selects m.性別 from 性別マスタ where m.Code = r.性別, under the alias
    // 性別.
    const QString c = s(column);
    return nameOf(c + QStringLiteral("マスタ"), c, sql::ident(s(table), c), c);
}
QString recordName(const char* column) { return codeName("r", column); }
QString familyName(const char* column) { return codeName("k", column); }

const QStringList kOrganisationNames = {s("s.社員区分名"), s("s.所属大名"), s("s.所属小名"),
                                        s("s.役職名"),     s("s.職種名"),   s("s.コース名")};

// The listed employees and their records.
const QString kListed = s(" FROM 社員絞込 z JOIN 履歴書テーブル r ON r.社員Code = z.社員Code");
const QString kSnapshot = s(" LEFT JOIN IdoChuusyutsuMax2 s ON s.社員Code = r.社員Code");
const QString kEmployeeOrder = s("CAST(z.社員Code AS INTEGER)");

}  // namespace

report::Rows rows(const QSqlDatabase& db, List list, const QString& oneCode) {
    QStringList select;
    QString from = kListed;
    QString order = kEmployeeOrder;
    bool retired = false;
    switch (list) {
    case List::Register:
    case List::Retirees:
        select << s("z.社員Code") << s("r.氏名") << s("r.フリガナ") << recordName("性別") << s("r.生年月日")
               << (list == List::Register ? s("r.入社日") : s("r.退職日")) << kOrganisationNames;
        from += kSnapshot;
        retired = list == List::Retirees;
        break;
    case List::EmployeeSheet:
        select << s("z.社員Code") << s("r.氏名") << s("r.フリガナ") << recordName("性別") << recordName("婚姻区分")
               << recordName("世帯主区分") << s("r.生年月日") << s("r.入社日") << s("r.郵便番号") << s("r.住所1")
               << s("r.住所2") << s("r.電話番号") << s("r.fax番号") << recordName("最終学歴") << recordName("出身地")
               << recordName("採用区分");
        for (int i = 1; i <= 5; ++i) {
            // For i = 1 the column is 自由1 but the master 自由マスタ1. codeName() would look for 自由1マスタ,
            // hence the direct call of nameOf().
            const QString column = QStringLiteral("自由%1").arg(i);
            select << nameOf(QStringLiteral("自由マスタ%1").arg(i), column, QStringLiteral("r.") + sql::ident(column),
                             column);
        }
        select << kOrganisationNames << s("s.等級") << s("s.号俸") << s("s.評語");
        from += kSnapshot;
        break;
    case List::Family:
        // The alias 家族氏名 keeps the member's name apart from the employee's 氏名.
        select << s("z.社員Code") << s("r.氏名") << s("k.フリガナ") << s("k.氏名 AS 家族氏名") << familyName("続柄")
               << familyName("性別") << s("k.生年月日") << familyName("扶養") << familyName("同居") << familyName("障害");
        // An inner join, so an employee without family members gives no row.
        from += s(" JOIN 家族テーブル k ON k.社員Code = r.社員Code");
        // Members follow the numeric relation code, not the relation's name.
        order += s(", CAST(k.続柄 AS INTEGER), k.氏名");
        break;
    case List::Qualifications:
        select << s("z.社員Code") << s("r.氏名") << codeName("q", "資格・免許") << codeName("q", "業務必要性")
               << s("q.取得年月日");
        from += s(" JOIN ") + sql::ident(s("資格・免許テーブル")) + s(" q ON q.社員Code = r.社員Code");
        order += s(", CAST(") + sql::ident(s("q"), s("資格・免許")) + s(" AS INTEGER)");
        break;
    }
    // A NULL flag counts as in service; compared without IFNULL, it would drop the employee from
    // both kinds of list.
    QString where = retired ? s(" WHERE IFNULL(r.退職フラグ, 0) <> 0") : s(" WHERE IFNULL(r.退職フラグ, 0) = 0");
    QVariantList binds;
    // The code narrows the selection and does not replace it: an employee absent from 社員絞込 gives
    // no row. It is compared as passed, without padding.
    if (!oneCode.isEmpty()) {
        where += s(" AND r.社員Code = ?");
        binds << oneCode;
    }
    return report::Rows::fromSql(db, QStringLiteral("SELECT ") + select.join(QStringLiteral(", ")) + from + where +
                                         QStringLiteral(" ORDER BY ") + order,
                                 binds);
}

}  // namespace personnel::lists
