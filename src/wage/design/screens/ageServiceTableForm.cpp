/*
 * Lets the user pick an age or length-of-service pay item and either rebuild its pay table or
 * preview its report for the reference date. The constructor builds the widgets, connects them and
 * then fills the list. Both actions begin by taking the current selection into chosen_, which the
 * rest of the action reads, and then look up the item's kind in the database. The calculation, the
 * writing and the report itself are left to the functions they call.
 */
#include "wage/design/screens/ageServiceTableForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/screens/menuButtons.h"
#include "platform/report.h"
#include "platform/screens/ui.h"
#include "wage/design/ageServiceReport.h"
#include "wage/design/ageServiceTables.h"
#include "wage/design/designItems.h"
#include "wage/design/screens/itemChoice.h"
#include "wage/intake/wageState.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>

using frame::twips;

namespace wage::design {
namespace {
const QString kTableChoiceTitle = QStringLiteral("基本給表指定の確認");
}  // namespace

AgeServiceTableForm::AgeServiceTableForm(const QDate& referenceDate, WorkMode mode, QWidget* parent)
    : QDialog(parent), referenceDate_(referenceDate) {
    // Has to come first, since it creates the buttons connected below and the list that load()
    // fills.
    setupUi(mode);
    connect(createButton, &QPushButton::clicked, this, &AgeServiceTableForm::createTable);
    connect(printButton, &QToolButton::clicked, this, &AgeServiceTableForm::printTable);
    connect(returnButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &AgeServiceTableForm::showHelp);
    frame::install(this);
    load();
}

void AgeServiceTableForm::setupUi(WorkMode mode) {
    setObjectName(QStringLiteral("frmCSENenKinsekkei"));
    setWindowTitle(QStringLiteral("年齢別・勤続年数別指定"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(8520), twips(4395));

    auto* prompt = new QLabel(QStringLiteral("変更する基本給を指定してください。"), this);
    prompt->setObjectName(QStringLiteral("Label1"));
    prompt->setGeometry(twips(1740), twips(660), twips(3135), twips(255));
    itemList = new QListWidget(this);
    itemList->setObjectName(QStringLiteral("DataList1"));
    itemList->setGeometry(twips(1680), twips(960), twips(3195), twips(1860));
    fields::choiceList(itemList);
    auto* note = new QLabel(QStringLiteral("「単位の変更」を行う場合のみ処理を実行してください。"), this);
    note->setObjectName(QStringLiteral("Label3"));
    note->setGeometry(twips(1680), twips(2940), twips(3195), twips(600));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral("color: red;"));

    printButton = menus::makeButton(this, QStringLiteral("基本給表(&S)"), 5040, 3120, 1215, 1155, menus::kLightBlue,
                                    QStyle::SP_FileDialogDetailedView);
    printButton->setObjectName(QStringLiteral("Command4"));
    createButton = new QPushButton(QStringLiteral("データ作成(&D)"), this);
    createButton->setObjectName(QStringLiteral("Command1"));
    createButton->setGeometry(twips(6360), twips(3120), twips(2040), twips(555));
    // Only the caption depends on the mode; in both cases the button rejects the dialog.
    returnButton = new QPushButton(mode == WorkMode::AddChange ? QStringLiteral("追加変更画面へ戻る(&B)")
                                                                     : QStringLiteral("メニューへ戻る(&B)"),
                                   this);
    returnButton->setObjectName(QStringLiteral("Command2"));
    returnButton->setGeometry(twips(6360), twips(3720), twips(2040), twips(555));
    helpButton = menus::makeHelpButton(this, 7725, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    fields::Validator::noValidation(returnButton);
}

void AgeServiceTableForm::load() {
    // Limited to the two kinds that this screen can rebuild and print.
    ui::attempt([&] { showItems(itemList, itemsInUse(company::connection(), {TableKind::Age, TableKind::Service})); });
}

// Replaces chosen_ on each call, so a choice from an earlier press is not reused. When it returns
// false, chosen_ is empty and the caller must stop.
bool AgeServiceTableForm::takeChoice() {
    chosen_ = chosenItem(itemList);
    return !chosen_.code.isEmpty();
}

// Checks the selection, the kind and the design in turn before createPayTable() runs, so an item
// without a design at the reference date ends with a message and no table is made.
void AgeServiceTableForm::createTable() {
    if (!takeChoice()) {
        ui::message(QStringLiteral("設計する基本給表を指定してください。"), kTableChoiceTitle, ui::Icon::Critical);
        return;
    }
    const QSqlDatabase db = company::connection();
    // Declared outside the try block because the creation further down still needs it.
    std::optional<AgeServiceKind> kind;
    try {
        kind = ageServiceKindOf(itemKindInUse(db, chosen_.code));
        // An item whose kind is neither age nor service ends the action without a message.
        if (!kind) return;
        if (!isDesigned(db, *kind, chosen_.code, referenceDate_)) {
            ui::message(QStringLiteral("『") + chosen_.name + QStringLiteral("』は未設計です。"),
                        QStringLiteral("未設計の確認"), ui::Icon::Information);
            return;
        }
    } catch (const Error& e) {
        ui::reportFailure(e);
        return;
    }
    // The result of the message is not used: it announces the item, and creation follows once it
    // is closed.
    ui::message(QStringLiteral("『") + chosen_.name + QStringLiteral("』を指定します。"), kTableChoiceTitle);
    {
        // The inner block ends the busy cursor before the closing message is shown.
        ui::BusyCursor busy(this);
        try {
            createPayTable(db, *kind, chosen_.code, referenceDate_);
        } catch (const Error& e) {
            // busy is still alive inside this handler, so it is released by hand before the error
            // message opens. The return skips the completion message.
            busy.release();
            ui::reportRolledBack(e);
            return;
        }
    }
    ui::message(QStringLiteral("処理が終了しました。"), QStringLiteral("処理終了確認"), ui::Icon::Information);
}

// Unlike creation, this does not ask first whether the item is designed; the finished report goes
// to previewOrSayNotMade(), which deals with one that could not be made.
void AgeServiceTableForm::printTable() {
    if (!takeChoice()) {
        ui::message(QStringLiteral("表示する基本給表を指定してください。"), kTableChoiceTitle, ui::Icon::Critical);
        return;
    }
    ui::attempt([&] {
        const QSqlDatabase db = company::connection();
        const auto kind = ageServiceKindOf(itemKindInUse(db, chosen_.code));
        if (!kind) return;
        // The kind decides which table is reported, while the chosen name and the company name are
        // passed along with the code.
        const report::Report r =
            ageServiceReport(db, *kind, chosen_.code, chosen_.name, referenceDate_, mainWindow::companyName());
        previewOrSayNotMade(r);
    });
}

void AgeServiceTableForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4300); }

}  // namespace wage::design
