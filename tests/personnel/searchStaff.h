#pragma once
// The staff of the personnel search tests, on the masters of fixtures::addHistoryMasters, as of
// 2020-04-01 (kAsOf):
//
//   code    name  sex reading  born        joined      age  retired
//   000001  山田  男  ﾔﾏﾀﾞ     1990-04-01  2012-04-01  30   -
//   000002  鈴木  女  ｽｽﾞｷ     1995-06-15  2018-04-01  24   -
//   000003  佐藤  男  ｻﾄｳ      2000-04-01  2019-04-01  20   -
//   000004  高橋  男  ﾀｶﾊｼ     2000-04-02  2019-04-01  19   -
//   000005  田中  男  ﾀﾅｶ      1989-04-02  2010-04-01  30   flag on, 2021-03-31 (future)
//   000006  伊藤  男  ｲﾄｳ      1989-04-01  2010-04-01  31   flag off, 退職日 2019-03-31 (passed)
//   000007  渡辺  男  ﾜﾀﾅﾍﾞ    1994-01-01  2021-04-01  26   -  (joins after the date)
//   000012  中村  男  ﾅｶﾑﾗ     1980-01-01  2000-04-01  40   -  no transfer row at all
//   000013  小林  ?   ｺﾊﾞﾔｼ    1995-01-01  2015-04-01  25   -  sex code "9" (no master row)
//
// Transfers: every employee but 000012 has one on his join date (division 1, section 1; for
// 000003 section 2); 000001 has another on 2015-04-01 (division 2, section 3, grade 3, pay
// step 10, evaluation A).
#include "fixtures/personnelData.h"
#include "fixtures/rows.h"
#include "platform/db.h"

#include <QDate>
#include <QSqlDatabase>

namespace staff {

inline const QDate kAsOf(2020, 4, 1);

inline void add(const QSqlDatabase& db) {
    fixtures::addHistoryMasters(db);
    struct Row {
        const char* code;
        const char* name;
        const char* sex;
        const char* reading;
        const char* born;
        const char* joined;
        bool retired;
        const char* retiredOn;
    };
    const Row rows[] = {
        {"000001", "山田", "2", "ﾔﾏﾀﾞ", "1990-04-01", "2012-04-01", false, nullptr},
        {"000002", "鈴木", "3", "ｽｽﾞｷ", "1995-06-15", "2018-04-01", false, nullptr},
        {"000003", "佐藤", "2", "ｻﾄｳ", "2000-04-01", "2019-04-01", false, nullptr},
        {"000004", "高橋", "2", "ﾀｶﾊｼ", "2000-04-02", "2019-04-01", false, nullptr},
        {"000005", "田中", "2", "ﾀﾅｶ", "1989-04-02", "2010-04-01", true, "2021-03-31"},
        {"000006", "伊藤", "2", "ｲﾄｳ", "1989-04-01", "2010-04-01", false, "2019-03-31"},
        {"000007", "渡辺", "2", "ﾜﾀﾅﾍﾞ", "1994-01-01", "2021-04-01", false, nullptr},
        {"000012", "中村", "2", "ﾅｶﾑﾗ", "1980-01-01", "2000-04-01", false, nullptr},
        {"000013", "小林", "9", "ｺﾊﾞﾔｼ", "1995-01-01", "2015-04-01", false, nullptr},
    };
    for (const Row& r : rows) {
        fixtures::addEmployee(db, {.code = r.code,
                                   .name = QString::fromUtf8(r.name),
                                   .reading = QString::fromUtf8(r.reading),
                                   .sex = r.sex,
                                   .birth = r.born,
                                   .hire = r.joined,
                                   .retired = r.retired,
                                   .retiredOn = r.retiredOn ? QVariant(r.retiredOn) : QVariant()});
        if (QLatin1String(r.code) != QLatin1String("000012"))
            fixtures::addTransfer(db, {.code = r.code, .date = r.joined, .division = "1", .section = "1"});
    }
    sql::exec(db, "UPDATE 異動テーブル SET 所属小 = '2' WHERE 社員Code = '000003'");
    fixtures::addTransfer(db, {.code = "000001", .date = "2015-04-01", .grade = "3", .division = "2", .section = "3",
                               .payStep = "10", .evaluation = "A"});
}

}  // namespace staff
