#pragma once
// The wage work state (one object, work()), and the pay table a selector hands to the screen it
// opens. Engines take what they need as parameters.
#include <QDate>
#include <QMetaType>
#include <QString>

namespace wage {

// The work of the wage side; the wage menu chooses one (the original's five mode flags).
enum class WorkMode { None, Diagnosis, Design, AddChange, PerPerson, Revision };

// The wage work of the program, program-wide by nature: the code that opens a screen reads it
// and hands the screen what it works on. Reset with the rest by resetState().
struct WorkState {
    WorkMode mode = WorkMode::None;  // gWorkMode
    // The reference date of the current wage work and its calculation dates (gReferenceDate,
    // gAgeDate, gServiceDate, gFamilyAgeDate). A date deletion leaves them as they are.
    QDate referenceDate;
    QDate ageDate;
    QDate serviceDate;
    QDate familyAgeDate;
    // The previous-wage entry button has been used (gPreviousWageEntry): from then on the
    // previous-wage employee search opens the entry of the chosen employee. Kept until reset.
    bool previousWageEntered = false;
};
// The one wage work state.
WorkState& work();

enum class GradeTableType { None, PayStepsNoEvaluation, PayStepsCumulativeEvaluation, EvaluationPitch };

// The pay table chosen in a selector (gPayTableKey, gPayTableTitle, gGradeTableType): the
// basic-pay item's code and name, and its grade-table type.
struct PayTableChoice {
    QString key;
    QString title;
    GradeTableType type = GradeTableType::None;
};

void resetState();

}  // namespace wage

// Carried by navigation to the grade-table print.
Q_DECLARE_METATYPE(wage::PayTableChoice)
