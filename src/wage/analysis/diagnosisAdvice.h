#pragma once
// The advice of a diagnosis: a fixed rule table turns the twelve answers into an ordered list
// of advice sentences, which C賃金診断レポート keeps for the report (the latest diagnosis only).
#include "wage/analysis/diagnosisAnswers.h"

#include <QSqlDatabase>
#include <QStringList>
#include <QVector>

namespace wage::analysis {

inline constexpr int kAdviceSentenceCount = 41;

// The numbers (1 to 41) of the sentences the answers call for, in the order of the rules
// (ShindanComments). An answer that no rule lists adds nothing in its rules' groups.
QVector<int> adviceSentences(const DiagnosisAnswers& answers);
// A sentence's text ("■...").
QString adviceText(int sentence);
// The texts of the sentences the answers call for.
QStringList adviceTexts(const DiagnosisAnswers& answers);

// Empties C賃金診断レポート and writes the comments in their order, in one transaction: on a
// failure the earlier rows stay. Throws Failure.
void refillDiagnosisComments(const QSqlDatabase& db, const QStringList& comments);
// The stored comments in the order they were written. Throws Failure.
QStringList diagnosisComments(const QSqlDatabase& db);

}  // namespace wage::analysis
