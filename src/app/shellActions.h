#pragma once
// What the main window's menus and MENU button open. Each area wires its own function here.
namespace app {

// File menu.
void newCompany();          // 新規作成
void showCompanySelection();  // 会社指定: the selection form (after the open company was closed)
void passwordSettings();    // ﾊﾟｽﾜｰﾄﾞの設定
void showBackup();          // ﾊﾞｯｸｱｯﾌﾟ
void showCompaction();      // 最適化
void deleteCompany();       // 会社削除
// The MENU button: the main menu, modally.
void showMainMenu();

// Tells the user that an area of the program is not available yet.
void notAvailableYet(const char* area);

}  // namespace app
