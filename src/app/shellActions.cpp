/*
 * Entry points for the shell's commands. Most create one form with the main window as argument and
 * show it modally; the others only show a message. Each form is a local object, so it is destroyed
 * when its function returns, and no state is carried from one showing to the next. Results of
 * showModal are not used here.
 */
#include "app/shellActions.h"

#include "app/frmBackup.h"
#include "app/frmDBSentaku.h"
#include "app/frmKaishaSakujo.h"
#include "app/frmKaishaShinki.h"
#include "app/frmMenu000.h"
#include "app/frmSaiteki.h"
#include "platform/frame.h"
#include "platform/ui.h"

#include <QString>

namespace app {

// The area name must be UTF-8, since fromUtf8 decodes it before it is placed in the message.
void notAvailableYet(const char* area) {
    ui::message(QStringLiteral("「%1」はこの版ではまだ利用できません。").arg(QString::fromUtf8(area)),
                QStringLiteral("ミナルカヴィオン"), ui::Icon::Information);
}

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

}  // namespace app
