#pragma once
// Module-level values of the personnel side. The personnel menus set the mode before they open
// the next form; the record forms hand the shown employee to their sub-forms. Forms read and
// write them; modules take what they need as parameters.
#include <QString>

namespace personnel {

// What the personnel menus opened the next form for (the original's twelve mode flags).
enum class PersonnelMode {
    None,
    EditAll,                // 追加・編集 全員表示
    EditSelected,           // 追加・編集 条件選択
    EmployeeLedger,         // 社員台帳
    EmployeesToExcel,       // its "Excel にデータを送る"
    FamilyReport,           // 家族情報の確認
    FamilyToExcel,          // its "Excel にデータを送る"
    QualificationReport,    // 資格・免許保有状況の確認
    QualificationsToExcel,  // its "Excel にデータを送る"
    RetirementDueList,      // 予定者一覧
    Retire,                 // 退職処理
    RetiredList,            // 退職者一覧
    Reinstate,              // 復活処理
};

inline PersonnelMode gPersonnelMode = PersonnelMode::None;

// The record form opens on every employee listed by the last personnel search.
inline bool gOpenAllListed = false;
// The employee the record form hands to its sub-forms (and the search to the record form),
// with the texts of its name, join date and birth date boxes as shown.
inline QString gPersonnelCode;
inline QString gPersonnelName;
inline QString gPersonnelJoinDate;
inline QString gPersonnelBirthDate;

void resetState();

}  // namespace personnel
