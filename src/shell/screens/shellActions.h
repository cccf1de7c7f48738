#pragma once
// What the main window's menus and MENU button open, and the screens the shell provides to the
// navigation table.
namespace shell {

// File menu.
void newCompany();          // 新規作成
void showCompanySelection();  // 会社指定: the selection form (after the open company was closed)
void passwordSettings();    // ﾊﾟｽﾜｰﾄﾞの設定
void showBackup();          // ﾊﾞｯｸｱｯﾌﾟ
void showCompaction();      // 最適化
void deleteCompany();       // 会社削除
// The MENU button: the main menu, modally.
void showMainMenu();

// Fills the navigation table with every screen that a lower layer opens (start-up; tests of
// whole flows).
void registerScreens();

}  // namespace shell
