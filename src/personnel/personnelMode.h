#pragma once
// The modes the personnel menus open their search and record forms in.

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

}  // namespace personnel
