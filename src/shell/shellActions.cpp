/*
 * Opens the program's dialogs, each as a modal window built on the stack, so a form lives only
 * until its function returns and keeps nothing for the next opening. The company dialogs and the
 * main menu take the main window as parent. registerScreens hands navigation one opener per
 * screen, so that code can open these screens without including their forms.
 */
#include "shell/shellActions.h"

#include "company/frmBackup.h"
#include "company/frmDBSentaku.h"
#include "company/frmKaishaSakujo.h"
#include "company/frmKaishaShinki.h"
#include "shell/frmMenu000.h"
#include "company/frmSaiteki.h"
#include "platform/frame.h"
#include "platform/navigation.h"
#include "platform/ui.h"
#include "wage/design/designChangeMenu.h"
#include "wage/person/perPersonMenuForm.h"
#include "wage/person/perPersonWageForm.h"

#include <QString>

namespace shell {

void newCompany() {
    frmKaishaShinki form(frame::mainWindow());
    ui::showModal(form);
}

void showCompanySelection() {
    frmDBSentaku form(frame::mainWindow());
    ui::showModal(form);
}

void passwordSettings() {
    // The company files carry no database password; the folder's permissions guard them.
    ui::message(QStringLiteral("会社のデータベースにはパスワードを設定しません。\n"
                               "会社のデータは Data の下の会社フォルダに置かれ、"
                               "そのフォルダは作成したユーザーだけが読み書きできます。\n"
                               "会社のデータへのアクセスは、フォルダのアクセス権で管理してください。"),
                QStringLiteral("ﾊﾟｽﾜｰﾄﾞの設定"), ui::Icon::Information);
}

void showBackup() {
    frmBackup form(frame::mainWindow());
    ui::showModal(form);
}

void showCompaction() {
    frmSaiteki form(frame::mainWindow());
    ui::showModal(form);
}

void deleteCompany() {
    frmKaishaSakujo form(frame::mainWindow());
    ui::showModal(form);
}

void showMainMenu() {
    frmMenu000 menu(frame::mainWindow());
    ui::showModal(menu);
}

// Has to run before a screen is opened through navigation; runProgram calls it before the main
// window exists.
void registerScreens() {
    using navigation::Screen;
    // The caller's parent is ignored here: the main menu hangs on the main window, while the other
    // three screens hang on the widget passed in.
    navigation::setOpener(Screen::MainMenu, [](QWidget*) { showMainMenu(); });
    navigation::setOpener(Screen::AddChangeMenu, [](QWidget* parent) {
        wage::design::DesignChangeMenu menu(parent);
        ui::showModal(menu);
    });
    navigation::setOpener(Screen::PerPersonMenu, [](QWidget* parent) {
        PerPersonMenuForm menu(parent);
        ui::showModal(menu);
    });
    navigation::setOpener(Screen::PerPersonWage, [](QWidget* parent) {
        PerPersonWageForm form(parent);
        ui::showModal(form);
    });
}

}  // namespace shell
