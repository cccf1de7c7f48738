#pragma once
// The personnel search without a window: its conditions, the employees they find as of a date
// (after the snapshot build the conditions need; every value bound), and the selection table
// that hands the listed employees on.
#include "company/organisation.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

namespace personnel {

struct SearchConditions {
    QString code{};     // one employee; when given, every other condition is ignored
    QString reading{};  // the beginning of フリガナ, in any kana kind and width (sql::readingBeginsWith)
    QString sex{};      // "1" (－), "2" (男), "3" (女); empty: any
    std::array<QString, company::kOrgMasterCount> org{};  // codes of the organisation masters; empty: any
    std::optional<int> ageFrom{}, ageTo{};  // whole years at the date, bounds inclusive
    std::optional<int> serviceFrom{}, serviceTo{};

    bool hasOrganisation() const;
    // Whether any condition other than the code is given.
    bool hasConditions() const;
};

struct Candidate {
    QString code;
    QString name;
};

// The employees whose retirement flag is off that the conditions find as of the date, in
// numeric order of the code. A code finds that employee whatever his join date (the code is
// padded to six digits first) and no snapshot is built. Otherwise only employees who joined on
// or before the date are found; conditions on age, service or reading and sex first rebuild
// the ages and service of the snapshot as of the date, an organisation condition also the
// transfer rows in force, and an employee without such a row satisfies none of them. Throws
// Error.
QVector<Candidate> searchCandidates(const QSqlDatabase& db, const SearchConditions& conditions, const QDate& asOf);

// "対象者数： 12 人".
QString countCaption(int count);

// The codes of the candidates, in their order.
QStringList codesOf(const QVector<Candidate>& candidates);

// Replaces the selection table 社員絞込 with the codes, in their order (its ID follows the
// order). Runs in one transaction, or as a step of the caller's. Throws Error.
void replaceSelection(const QSqlDatabase& db, const QStringList& codes);

}  // namespace personnel
