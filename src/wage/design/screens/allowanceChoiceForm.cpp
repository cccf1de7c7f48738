/*
 * Lets the user pick one allowance and either design its table at the reference date or preview
 * that table as a report. Both actions pass the same gate: chosenTableKind() calls takeChoice(),
 * which stores the chosen item and its kind in chosen_ and chosenKind_, and gives back either a
 * kind the rest can work with or nothing. openDesign() then opens AllowanceTableForm on that kind,
 * while printTable() builds the report. Database work runs inside ui::attempt or a try block, so a
 * failure is reported and ends the action with the dialog still open.
 */
#include "wage/design/screens/allowanceChoiceForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/design/allowanceReports.h"
#include "wage/design/allowanceSettings.h"
#include "wage/design/screens/allowanceTableForm.h"
#include "wage/design/allowanceTables.h"
#include "wage/design/screens/itemChoice.h"
#include "wage/intake/wageState.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace wage::design {
namespace {

QString perPersonMessage(const QString& name) {
    return QStringLiteral("『") + name + QStringLiteral("』は、個人別に決定するので表作成は行いません。");
}

}  // namespace

// The widgets must exist before the connects, and load() fills the list that setupUi() creates, so
// this order is fixed.
AllowanceChoiceForm::AllowanceChoiceForm(const QDate& referenceDate, WorkMode mode, QWidget* parent)
    : QDialog(parent), referenceDate_(referenceDate) {
    setupUi(mode);
    connect(designButton, &QPushButton::clicked, this, &AllowanceChoiceForm::openDesign);
    connect(printButton, &QPushButton::clicked, this, &AllowanceChoiceForm::printTable);
    connect(returnButton, &QPushButton::clicked, this, &AllowanceChoiceForm::reject);
    connect(helpButton, &QToolButton::clicked, this, &AllowanceChoiceForm::showHelp);
    frame::install(this);
    load();
}

void AllowanceChoiceForm::setupUi(WorkMode mode) {
    setObjectName(QStringLiteral("frmCSETeatesekkei"));
    setWindowTitle(QStringLiteral("手当設計指定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(6300), twips(4500));

    promptLabel = new QLabel(QStringLiteral("手当を指定してください。"), this);
    promptLabel->setObjectName(QStringLiteral("Label1"));
    promptLabel->setGeometry(twips(240), twips(240), twips(3000), twips(285));
    allowanceList = new QListWidget(this);
    allowanceList->setObjectName(QStringLiteral("DataList1"));
    allowanceList->setGeometry(twips(240), twips(600), twips(3000), twips(3600));
    fields::choiceList(allowanceList);

    auto button = [this](const QString& caption, const char* objectName, int top, int height) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(objectName));
        b->setGeometry(twips(3600), twips(top), twips(2460), twips(height));
        // With auto-default left on, as QDialog gives it to push buttons, Enter in the list could
        // press one of these buttons.
        b->setAutoDefault(false);
        return b;
    };
    designButton = button(QStringLiteral("設計画面へ(&F)"), "Command1", 1080, 540);
    printButton = button(QStringLiteral("諸手当表(&S)"), "Command4", 1800, 540);
    printButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    returnButton = button(mode == WorkMode::AddChange ? QStringLiteral("追加変更画面へ戻る(&B)")
                                                           : QStringLiteral("賃金設計メニューへ戻る(&B)"),
                          "Command2", 3660, 540);
    helpButton = menus::makeHelpButton(this, 5385, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    fields::Validator::noValidation(returnButton);
}

void AllowanceChoiceForm::load() {
    ui::attempt([&] { showItems(allowanceList, allowancesInUse(company::connection())); });
}

// chosen_ is replaced even when nothing is chosen, so a refusal leaves an empty code in it.
// chosenKind_ is read after the confirmation and keeps its former value if that read throws;
// callers must go by the returned bool.
bool AllowanceChoiceForm::takeChoice(const QString& noChoiceMessage) {
    chosen_ = chosenItem(allowanceList);
    if (chosen_.code.isEmpty()) {
        ui::message(noChoiceMessage, QStringLiteral("諸手当表指定の確認"), ui::Icon::Critical);
        return false;
    }
    ui::message(QStringLiteral("『") + chosen_.name + QStringLiteral("』を指定します。"), QStringLiteral("諸手当表指定の確認"));
    return ui::attempt([&] { chosenKind_ = allowanceKind(company::connection(), chosen_.code); });
}

std::optional<AllowanceKind> AllowanceChoiceForm::chosenTableKind(const QString& noChoiceMessage) {
    if (!takeChoice(noChoiceMessage)) return std::nullopt;
    // An empty optional compares unequal to PerPersonAmount, so a table kind with no matching
    // AllowanceKind passes the test below and comes back empty. Callers treat that like a refusal
    // and stop.
    const std::optional<AllowanceKind> kind = allowanceKindOf(chosenKind_);
    if (kind == AllowanceKind::PerPersonAmount) {
        ui::message(perPersonMessage(chosen_.name), QStringLiteral("個人別の特性"));
        return std::nullopt;
    }
    return kind;
}

void AllowanceChoiceForm::openDesign() {
    const std::optional<AllowanceKind> kind = chosenTableKind(QStringLiteral("設計する諸手当表を指定してください。"));
    if (!kind) return;
    // A plain try block, because a declined question has to leave openDesign() itself; a return
    // inside a ui::attempt lambda would end just the lambda, and the design form would open
    // anyway.
    try {
        // An allowance with no table yet is designed from an empty one, when the user wants it.
        if (!hasAllowanceVersion(company::connection(), *kind, chosen_.code, referenceDate_) &&
            !ui::ask(QStringLiteral("『") + chosen_.name + QStringLiteral("』は未設計です。\n新しく設計しますか？"),
                     QStringLiteral("未設計の確認")))
            return;
    } catch (const Error& e) {
        ui::reportFailure(e);
        return;
    }
    ui::BusyCursor busy(this);
    AllowanceTableForm form(*kind, chosen_, referenceDate_, this);
    ui::showModal(form);
}

void AllowanceChoiceForm::printTable() {
    const std::optional<AllowanceKind> kind = chosenTableKind(QStringLiteral("表示する諸手当表を指定してください。"));
    if (!kind) return;
    ui::attempt([&] {
        // The report is declared outside the inner block so that it outlives the busy cursor,
        // which ends at the closing brace, before the preview appears.
        report::Report r;
        {
            ui::BusyCursor busy;
            r = allowanceTableReport(company::connection(), *kind, chosen_.code, chosen_.name, referenceDate_,
                                     mainWindow::companyName());
        }
        previewOrSayNotMade(r);
    });
}

void AllowanceChoiceForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4080); }

}  // namespace wage::design
