#pragma once
// The five free masters (自由マスタ1 to 自由マスタ5): code lists that each company titles for
// itself in its company information.
#include <QSqlDatabase>
#include <QString>
#include <array>

namespace masters {

// The title of a free master the company does not use.
inline const char* const kUnusedTitle = "未設定";

// The titles of the five free masters (自由マスタ1 to 自由マスタ5 of 会社テーブル) as the
// company stored them; a title without a value is the empty text. Throws Failure, also when
// 会社テーブル has no row.
std::array<QString, 5> freeMasterTitles(const QSqlDatabase& db);
// Whether the company uses the free master of that title.
bool isUsedTitle(const QString& title);

}  // namespace masters
