#include "app/shellActions.h"

#include "app/frmBackup.h"
#include "app/frmMenu000.h"
#include "app/frmSaiteki.h"
#include "platform/frame.h"
#include "platform/ui.h"

#include <QString>

namespace app {

void notAvailableYet(const char* area) {
    ui::message(QStringLiteral("「%1」はこの版ではまだ利用できません。").arg(QString::fromUtf8(area)),
                QStringLiteral("ミナルカヴィオン"), ui::Icon::Information);
}

void newCompany() { notAvailableYet("新規作成"); }
void showCompanySelection() { notAvailableYet("会社指定"); }
void passwordSettings() { notAvailableYet("ﾊﾟｽﾜｰﾄﾞの設定"); }
void showBackup() {
    frmBackup form(frame::mainWindow());
    ui::showModal(form);
}

void showCompaction() {
    frmSaiteki form(frame::mainWindow());
    ui::showModal(form);
}
void deleteCompany() { notAvailableYet("会社削除"); }
void showMainMenu() {
    frmMenu000 menu(frame::mainWindow());
    ui::showModal(menu);
}

}  // namespace app
