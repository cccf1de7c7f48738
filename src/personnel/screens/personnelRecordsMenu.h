#pragma once
// The registration menu: the employee record on all employees in service, and the personnel
// search for editing chosen employees, the employee register, the family and qualification
// lists and their spreadsheet exports.
#include "personnel/personnelMode.h"

#include <QDialog>

class QToolButton;

class PersonnelRecordsMenu : public QDialog {
    Q_OBJECT
public:
    explicit PersonnelRecordsMenu(QWidget* parent = nullptr);

    QToolButton* editAllButton = nullptr;                // 追加・編集 全員表示
    QToolButton* editSelectedButton = nullptr;           // 追加・編集 条件選択
    QToolButton* ledgerButton = nullptr;                 // 社員台帳
    QToolButton* ledgerToExcelButton = nullptr;          // 社員台帳 to Excel
    QToolButton* familyReportButton = nullptr;           // 家族情報の確認
    QToolButton* familyToExcelButton = nullptr;          // 家族 to Excel
    QToolButton* qualificationReportButton = nullptr;    // 資格・免許保有状況の確認
    QToolButton* qualificationsToExcelButton = nullptr;  // 資格・免許 to Excel
    QToolButton* backButton = nullptr;                   // 人事情報ﾒﾆｭｰへ戻る
    QToolButton* helpButton = nullptr;

    // The employee record form on all employees in service.
    void editAllEmployees();
    // The search-group buttons: the button's mode, then the personnel search.
    void openSearch(personnel::PersonnelMode mode);

private:
    void setupUi();
};
