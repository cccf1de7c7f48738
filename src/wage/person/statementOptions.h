#pragma once
// The wage-statement options: per statement kind one row of its options table (Meisai_1 to
// Meisai_4): the statement's name, its comment and twelve switches of what it shows.
#include <QSqlDatabase>
#include <QString>
#include <array>

namespace wage::person {

enum class StatementKind {
    NewSystemTransition,  // Meisai_1 新賃金移行明細
    PersonalWage,         // Meisai_2 個人別賃金明細
    PayRaise,             // Meisai_3 昇給明細
    PayRevision,          // Meisai_4 給与改定明細
};

// The switches in the order of their columns; the "※" ones show or hide several items at once.
enum StatementOption {
    IssueDateOption,       // 発行日
    EmployeeCodeOption,    // 社員Code
    CommentOption,         // コメント
    DeemedAgeOption,       // みなし年齢
    DeemedServiceOption,   // みなし勤続年数
    CourseOption,          // コース
    GradeOption,           // 等級
    PayStepOption,         // 号俸
    EvaluationOption,      // 評価
    ComparisonOption,      // ※新旧比較等
    ReferenceDateOption,   // ※基準日
    IssuerOption,          // ※発行者
    StatementOptionCount
};

// The column (and caption) of a switch.
QString optionColumn(StatementOption option);
// Meisai_1 ... Meisai_4.
QString optionsTable(StatementKind kind);

struct StatementOptions {
    QString title;    // テキスト名称, at most 20 bytes
    QString comment;  // テキストコメント, at most 80 bytes when it is shown, 80 characters in any case
    std::array<bool, StatementOptionCount> shown{};
};

// The most characters the kind's comment column holds.
int commentLimit(StatementKind kind);

// The kind's row (the first one). Throws Failure when the table has none.
StatementOptions readStatementOptions(const QSqlDatabase& db, StatementKind kind);
// Writes the kind's row. Throws Failure.
void writeStatementOptions(const QSqlDatabase& db, StatementKind kind, const StatementOptions& options);

}  // namespace wage::person
