#pragma once
// The update of a grade by pay-step design (all three GradeTableTypes): the editor's step
// limits (and letter pitches, stage increments) are stored into the design, every step amount
// is generated again, and the pay table in force and its grade rows are rebuilt rounded to
// the unit of the reference date, with the promotion raises recomputed and, under the lower
// step rule "1", the steps renumbered from each grade's lower limit. One transaction.
#include "wage/design/gradeDesign.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVector>

namespace wage::design {

// What the editor holds for one grade row (its ID in the design's grade table), as typed.
struct GradeEntry {
    qint64 rowId = 0;
    QString lower;
    QString upper;
    QString added;
    QString letterPitch;  // type 3
};

// The increment typed for one stored evaluation stage (type 2).
struct StageEntry {
    qint64 stageId = 0;
    QString increment;
};

struct GradeUpdate {
    GradeTableType type = GradeTableType::PayStepsNoEvaluation;
    QString item;  // the basic-pay item's Code
    QDate date;    // the reference date: the design's version and the pay table's 基準日
    QVector<GradeEntry> grades;
    QVector<StageEntry> stages;
};

struct GradeUpdateResult {
    int stepRows = 0;  // rows of the unrounded step amounts (and of the pay table)
    int grades = 0;
};

// Checks every entry first (a refused one: Refusal with its message under "入力エラー"), then
// stores and regenerates in one transaction. A rounded largest amount above the unit's
// ceiling is a Refusal under "上限超過" and leaves everything as it was; so does any Failure
// (no settings at the date, no header, a step number that does not fit its column, ...).
GradeUpdateResult updateGradeTable(const QSqlDatabase& db, const GradeUpdate& update);

}  // namespace wage::design
