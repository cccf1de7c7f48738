#include "personnel/personnelSheets.h"

#include "personnel/personnelLists.h"
#include "platform/db.h"
#include "platform/report.h"

#include <QSqlQuery>
#include <QStringList>
#include <set>

namespace personnel::sheets {

namespace {

QString s(const char* utf8) { return QString::fromUtf8(utf8); }

const QString kDateFormat = QStringLiteral("yyyy年M月d日");

// Row 1 the headings, then one row per record; the columns counted from 1 in `dates` hold
// dates.
spreadsheet::Workbook sheetOf(const QStringList& headings, const report::Rows& rows, const std::set<int>& dates) {
    spreadsheet::Workbook book;
    spreadsheet::Sheet& sheet = book.addSheet();
    for (int c = 0; c < headings.size(); ++c)
        if (!headings[c].isEmpty()) sheet.setText(1, c + 1, headings[c]);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < headings.size(); ++c) {
            const QVariant v = rows.value(r, c);
            if (dates.count(c + 1)) {
                const QString text = report::formatValue(v, kDateFormat);
                if (!text.isEmpty()) sheet.setText(r + 2, c + 1, text);
            } else {
                sheet.setValue(r + 2, c + 1, v);
            }
        }
    return book;
}

// The titles of the five free items as the company information holds them (empty when it
// has no row).
QStringList freeItemTitles(const QSqlDatabase& db) {
    QSqlQuery q = sql::exec(db, s("SELECT 自由マスタ1, 自由マスタ2, 自由マスタ3, 自由マスタ4, 自由マスタ5 FROM 会社テーブル LIMIT 1"));
    QStringList titles(5);
    if (q.next())
        for (int i = 0; i < 5; ++i) titles[i] = q.value(i).toString();
    return titles;
}

}  // namespace

spreadsheet::Workbook employees(const QSqlDatabase& db, const QString& oneCode) {
    QStringList headings{s("社員Code"), s("氏名"),   s("フリガナ"), s("性別"),   s("婚姻区分"), s("世帯主区分"),
                         s("生年月日"), s("入社日"), s("郵便番号"), s("住所１"), s("住所２"),   s("tel"),
                         s("fax"),      s("最終学歴"), s("出身地"), s("採用区分")};
    headings << freeItemTitles(db);
    headings << s("社員区分名") << s("所属大名") << s("所属小名") << s("役職名") << s("職種名") << s("コース名")
             << s("等級") << s("号俸") << s("評語");
    return sheetOf(headings, lists::rows(db, lists::List::EmployeeSheet, oneCode), {7, 8});
}

spreadsheet::Workbook family(const QSqlDatabase& db, const QString& oneCode) {
    // The member's reading is headed "家族フリガナ" on the sheet of the whole list and
    // "フリガナ" on one employee's.
    const QString reading = oneCode.isEmpty() ? s("家族フリガナ") : s("フリガナ");
    return sheetOf({s("社員Code"), s("氏名"), reading, s("家族氏名"), s("続柄"), s("性別"), s("生年月日"),
                    s("扶養"), s("同居"), s("障害")},
                   lists::rows(db, lists::List::Family, oneCode), {7});
}

spreadsheet::Workbook qualifications(const QSqlDatabase& db, const QString& oneCode) {
    return sheetOf({s("社員Code"), s("氏名"), s("資格・免許"), s("業務必要性"), s("取得年月日")},
                   lists::rows(db, lists::List::Qualifications, oneCode), {5});
}

}  // namespace personnel::sheets
