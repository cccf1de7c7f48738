#pragma once
// Statistics wages: a title (C統計賃金マスタ: a four-digit Code and 統計賃金タイトル) and up to
// twenty amounts by age (C統計賃金テーブル: 統計賃金 = the title's Code, 年齢, 金額). The checks
// of the title editor and the registration, and the stores that change the two tables, each in
// one transaction.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

namespace wage::analysis {

inline constexpr int kStatisticRowLimit = 20;   // lines of the registration
inline constexpr int kStatisticTitleBytes = 50;

struct StatisticTitle {
    QString code;   // "0001" to "9999"
    QString title;  // 統計賃金タイトル
};

struct StatisticRow {
    int age = 0;          // 1 to 99
    qint64 amount = 0;    // yen, 1 to 99,999,999
    bool operator==(const StatisticRow&) const = default;
};

// The titles in the numeric order of their codes (the title editor and the registration).
QString statisticTitlesStatement();
// Every title as the charts list them: in the order they were stored.
QVector<StatisticTitle> statisticTitlesAsStored(const QSqlDatabase& db);

// A code typed with one to three digits gets its leading zeros ("7" -> "0007"); other text is
// returned as it is.
QString paddedStatisticCode(const QString& typed);
// The refusal of a padded code (title "入力エラー"), or nullopt: empty ("未入力は許されません。
// ･･･Code", accepted while there is no title at all), not a number from 1 to 9999, or, with
// checkDuplicate, the code of a stored title. Throws Failure.
std::optional<QString> statisticCodeRefusal(const QSqlDatabase& db, const QString& padded, bool checkDuplicate);
// The refusal of a title (title "入力のエラー"): the free-text check with a limit of 50 bytes.
std::optional<QString> statisticTitleRefusal(const QString& title);

// Adds the title (codeBeforeEdit empty) or writes it over the title stored under codeBeforeEdit;
// a changed code moves the title's age rows to the new code in the same transaction.
// Throws Error; nothing is written then.
void storeStatisticTitle(const QSqlDatabase& db, const StatisticTitle& title, const QString& codeBeforeEdit = {});
// Deletes the title and its age rows, in one transaction. Throws Failure.
void deleteStatisticTitle(const QSqlDatabase& db, const QString& code);

// The statistic's rows in ascending age. Throws Failure.
QVector<StatisticRow> statisticRows(const QSqlDatabase& db, const QString& code);

// The refusal of one typed age (title "入力エラー"), or nullopt for an empty or valid age.
// otherAges: the texts of the other age boxes of the registration (empty ones never match).
std::optional<QString> ageRefusal(const QString& typed, const QStringList& otherAges);
// The refusal of one typed amount, thousands separators allowed, or nullopt for an empty or
// valid amount.
std::optional<QString> amountRefusal(const QString& typed);
// The value of an accepted box as the registration shows it: "##,##0" ("07" -> "7",
// "99999999" -> "99,999,999"); empty stays empty.
QString formattedStatisticValue(const QString& typed);
// The whole number of an accepted box (separators dropped).
qint64 statisticValue(const QString& shown);

// Replaces every row of the statistic by the rows given, in one transaction. Refused (Refusal
// "年齢が重複しています。") when two rows have one age or there are more than twenty rows;
// then nothing is written. Throws Error.
void replaceStatisticRows(const QSqlDatabase& db, const QString& code, const QVector<StatisticRow>& rows);

}  // namespace wage::analysis
