/*
 * Offers the work on previous wages as a menu of buttons: naming the items, entering one
 * employee's wages, and deleting the registered rows for everyone or for chosen employees. The
 * constructor builds the buttons and then connects them to the methods below. Most of these just
 * open another form over the menu; the deletion of all rows is carried out here, after a question.
 * The entry path also writes to the shared wage work state, from which the employee search gets
 * its dates.
 */
#include "wage/analysis/screens/previousWageMenu.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/analysis/previousWages.h"
#include "wage/analysis/screens/previousWageDeletionForm.h"
#include "wage/analysis/screens/previousWageItemNamesForm.h"
#include "wage/intake/screens/previousWageEmployeeSearchForm.h"
#include "wage/intake/wageState.h"

#include <QGroupBox>
#include <QLabel>
#include <QToolButton>

using frame::twips;

namespace wage::analysis {
namespace {
using menus::kWorkButton;
// Sets the two deletion buttons apart from the work buttons by colour.
const QColor kDeleteButton(128, 128, 255);
using menus::kReturnButton;
}  // namespace

// The buttons exist only after setupUi, so the connections must follow it. The flag for the design
// work is used for the layout and is not kept.
PreviousWageMenu::PreviousWageMenu(bool fromDesignWork, QWidget* parent) : QDialog(parent) {
    setupUi(fromDesignWork);
    connect(itemNamesButton, &QToolButton::clicked, this, &PreviousWageMenu::openItemNames);
    connect(entryButton, &QToolButton::clicked, this, &PreviousWageMenu::openEmployeeSearch);
    connect(deleteAllButton, &QToolButton::clicked, this, &PreviousWageMenu::deleteAll);
    connect(deletePersonsButton, &QToolButton::clicked, this, &PreviousWageMenu::openPersonDeletion);
    connect(returnButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &PreviousWageMenu::showHelp);
    frame::install(this);
}

void PreviousWageMenu::setupUi(bool fromDesignWork) {
    setObjectName(QStringLiteral("frmMenuCJyuuzen"));
    menus::setupMenuForm(this, QStringLiteral("従前賃金登録メニュー"));
    setFixedSize(twips(7650), twips(4365));
    auto button = [](QWidget* parent, const char* name, const QString& caption, int left, int top, const QColor& colour,
                     QStyle::StandardPixmap icon) {
        QToolButton* b = menus::makeButton(parent, caption, left, top, 1455, 1095, colour, icon);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    itemNamesButton = button(this, "Command1", QStringLiteral("賃金項目名称　設定(&M)"), 240, 360, kWorkButton,
                             QStyle::SP_FileDialogDetailedView);
    entryButton = button(this, "Command2", QStringLiteral("従前\u200B賃金\u200B登録(&O)"), 240, 1620, kWorkButton,
                         QStyle::SP_FileDialogContentsView);

    // The deletion buttons and notes are children of this group box, so their positions count from
    // its corner: a note at left 1695 stands at 1920 + 1695 = 3615 on the form. Each note shares
    // the top of its button, 360 or 1500.
    auto* deletion = new QGroupBox(QStringLiteral("【データ削除】"), this);
    deletion->setObjectName(QStringLiteral("Frame1"));
    deletion->setGeometry(twips(1920), twips(240), twips(4800), twips(2715));
    deletion->setStyleSheet(QStringLiteral("QGroupBox { background: white; }"));
    deleteAllButton = button(deletion, "Command4", QStringLiteral("　全登録データ　削除(&A)"), 120, 360, kDeleteButton,
                             QStyle::SP_TrashIcon);
    deletePersonsButton = button(deletion, "Command5", QStringLiteral("　 個人別不要　 データ削除(&D)"), 120, 1500,
                                 kDeleteButton, QStyle::SP_TrashIcon);
    auto note = [deletion](const char* name, const QString& text, int top) {
        auto* l = new QLabel(text, deletion);
        l->setObjectName(QString::fromLatin1(name));
        l->setGeometry(twips(1695), twips(top), twips(2985), twips(1095));
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        return l;
    };
    note("Label1", QStringLiteral("全員の登録データを削除します。　新たに診断、設計を行うとき以外は削除しないでください。"), 360);
    note("Label2", QStringLiteral("個人別に登録データを削除します。"), 1500);

    // Only the caption depends on where the menu was opened from; the click rejects the dialog in
    // both cases.
    returnButton = button(this, "Command3",
                          fromDesignWork ? QStringLiteral("賃金設計メニューへ戻る(&B)") : QStringLiteral("賃金診断ﾒﾆｭｰに戻る(&B)"),
                          5985, 3090, kReturnButton, QStyle::SP_ArrowBack);
    helpButton = menus::makeHelpButton(this, 6840, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command11"));
    fields::Validator::noValidation(returnButton);
    setTabOrder(returnButton, itemNamesButton);
    setTabOrder(itemNamesButton, entryButton);
    setTabOrder(entryButton, helpButton);
    setTabOrder(helpButton, deleteAllButton);
    setTabOrder(deleteAllButton, deletePersonsButton);
    // The focus starts on the return button, so a key pressed as the menu opens does not land on a
    // deletion.
    returnButton->setFocus();
}

void PreviousWageMenu::openItemNames() { ui::showOver<PreviousWageItemNamesForm>(this); }

// The flag is set before the search is opened because it is handed over as an argument, together
// with the reference, age and service dates in that order. It is not reset here when the search
// closes.
void PreviousWageMenu::openEmployeeSearch() {
    wage::work().previousWageEntered = true;
    ui::showOver<PreviousWageEmployeeSearchForm>(
        this, wage::work().previousWageEntered,
        wage::intake::SearchDates{wage::work().referenceDate, wage::work().ageDate, wage::work().serviceDate});
}

// Nothing is touched unless the user agrees. An error in the deletion leaves the block before the
// message, so the success text with the number of deleted rows appears only after a completed
// call; a count of 0 is reported in the same way.
void PreviousWageMenu::deleteAll() {
    const QString title = QStringLiteral("削除の確認");
    if (!ui::ask(QStringLiteral("全員の従前賃金の登録データを削除します。\nよろしいですか。"), title, ui::Icon::Question, true))
        return;
    ui::attempt([&] {
        ui::BusyCursor busy(this);
        const int deleted = deleteAllPreviousWages(company::connection());
        // The wait cursor is given back before the message, which waits for the user.
        busy.release();
        ui::message(QStringLiteral("従前賃金の登録データを削除しました。（%1人）").arg(deleted), QStringLiteral("削除"),
                    ui::Icon::Information);
    });
}

// No question is asked at this point: the deletion form opens with its own list for choosing the
// employees.
void PreviousWageMenu::openPersonDeletion() { ui::showOver<PreviousWageDeletionForm>(this); }

void PreviousWageMenu::showHelp() { help::showTopic(this, help::HelpArea::Menu, 1008); }

}  // namespace wage::analysis
