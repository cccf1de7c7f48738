#pragma once
// The personnel search without a window: the conditions of the search form, the statement
// they become (every value bound), the snapshot build that runs before it, and the list of
// the employees found; the selection table that hands the listed employees on.
#include "company/organisation.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <array>
#include <optional>

namespace personnel {

struct SearchConditions {
    QString code{};     // one employee; when given, every other condition is ignored
    QString reading{};  // the beginning of フリガナ
    QString sex{};      // "1" (－), "2" (男), "3" (女); empty: any
    std::array<QString, company::kOrgMasterCount> org{};  // Codes of the organisation masters; empty: any
    std::optional<int> ageFrom{}, ageTo{};  // whole years at the date, bounds inclusive
    std::optional<int> serviceFrom{}, serviceTo{};

    bool hasOrganisation() const;
    // Whether any condition other than the code is given.
    bool hasConditions() const;
};

// The snapshot build a search runs before its statement.
enum class SearchBuild {
    None,        // a code, or no condition at all: 履歴書テーブル alone
    Ages,        // conditions without organisation: ages and service at the date (SelectIntoY)
    Organisation,  // an organisation condition: ages and the transfer rows in force (SelectIntoX)
};
SearchBuild searchBuild(const SearchConditions& conditions);

struct BoundStatement {
    QString statement;
    QVariantList binds;
};

// The statement of a search as of the date: 社員Code and 氏名 of the employees whose
// retirement flag is off, in numeric order of the code. A code finds that employee whatever
// his join date (the code is padded to six digits); otherwise only employees who joined on or
// before the date are found. Ages, service and organisation are read from the snapshot that
// searchBuild() names.
BoundStatement searchStatement(const SearchConditions& conditions, const QDate& asOf);

struct Candidate {
    QString code;
    QString name;
};

// Runs the snapshot build of the conditions and then the statement. Throws Error.
QVector<Candidate> searchCandidates(const QSqlDatabase& db, const SearchConditions& conditions, const QDate& asOf);

// "対象者数： 12 人".
QString countCaption(int count);

// The codes of the candidates, in their order.
QStringList codesOf(const QVector<Candidate>& candidates);

// Replaces the selection table 社員絞込 with the codes, in their order (its ID follows the
// order). Runs in one transaction, or as a step of the caller's. Throws Error.
void replaceSelection(const QSqlDatabase& db, const QStringList& codes);

}  // namespace personnel
