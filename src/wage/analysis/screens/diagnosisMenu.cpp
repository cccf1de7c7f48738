/*
 * Builds the wage diagnosis menu and sends each button to its screen or output. The previous wage
 * list has two outputs, a report preview and a workbook; both read their rows from the company
 * database for the menu's reference date at each click, so nothing read earlier is reused. The
 * date and the company name are fixed at construction and also go to the questionnaire. However
 * the dialog is ended, done() clears the reference caption of the main window.
 */
#include "wage/analysis/screens/diagnosisMenu.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/screens/menuButtons.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/spreadsheetSave.h"
#include "platform/spreadsheet.h"
#include "platform/screens/ui.h"
#include "wage/analysis/previousWageList.h"
#include "wage/analysis/screens/analysisMenu.h"
#include "wage/analysis/screens/diagnosisQuestionnaireForm.h"
#include "wage/analysis/screens/previousWageMenu.h"

#include <QLabel>
#include <QToolButton>

using frame::twips;

namespace wage::analysis {
namespace {

using menus::kWorkButton;
const QColor kSpreadsheetButton(192, 255, 192);
using menus::kReturnButton;
const QString kListTitle = QStringLiteral("従前賃金一覧表");

}  // namespace

// setupUi() creates the buttons, so it has to run before the connects that use their pointers.
DiagnosisMenu::DiagnosisMenu(const QDate& referenceDate, const QString& companyName, QWidget* parent)
    : QDialog(parent), referenceDate_(referenceDate), companyName_(companyName) {
    setupUi();
    connect(previousWagesButton, &QToolButton::clicked, this, &DiagnosisMenu::openPreviousWages);
    connect(listButton, &QToolButton::clicked, this, &DiagnosisMenu::previewList);
    connect(spreadsheetButton, &QToolButton::clicked, this, &DiagnosisMenu::sendListToSpreadsheet);
    connect(analysesButton, &QToolButton::clicked, this, &DiagnosisMenu::openAnalyses);
    connect(questionnaireButton, &QToolButton::clicked, this, &DiagnosisMenu::openQuestionnaire);
    connect(returnButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &DiagnosisMenu::showHelp);
    frame::install(this);
}

void DiagnosisMenu::setupUi() {
    setObjectName(QStringLiteral("frmMenuCShindan"));
    menus::setupMenuForm(this, QStringLiteral("賃金診断メニュー"));
    auto button = [this](const char* name, const QString& caption, int left, int top, int width, int height,
                         const QColor& colour, QStyle::StandardPixmap icon) {
        QToolButton* b = menus::makeButton(this, caption, left, top, width, height, colour, icon);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    previousWagesButton = button("Command1", QStringLiteral("従前\u200B賃金\u200B登録(&O)"), 1380, 720, 720, 1050, kWorkButton,
                                 QStyle::SP_CustomBase);
    listButton = button("Command5", QStringLiteral("一覧表(&R)"), 2115, 720, 720, 1050, kWorkButton,
                        QStyle::SP_FileDialogInfoView);
    // Spans the two list buttons above it: 720 + 15 (gap) + 720 = 1455 twips. A change to their
    // widths or positions has to be carried over here.
    spreadsheetButton = button("Command6", QStringLiteral("Excel　にデータを送る"), 1380, 1800, 1455, 495,
                               kSpreadsheetButton, QStyle::SP_CustomBase);
    analysesButton = button("Command2", QStringLiteral("各種診断(&S)"), 3060, 720, 1455, 1095, kWorkButton,
                            QStyle::SP_FileDialogDetailedView);
    questionnaireButton = button("Command3", QStringLiteral("賃金診断レポート作成(&H)"), 4740, 720, 1455, 1095, kWorkButton,
                                 QStyle::SP_FileDialogContentsView);
    returnButton = button("Command4", QStringLiteral("賃金体系ﾒﾆｭｰに戻る(&B)"), 6000, 3120, 1455, 1095, kReturnButton,
                          QStyle::SP_ArrowBack);
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command11"));
    fields::Validator::noValidation(returnButton);

    auto note = [this](const QString& name, const QString& text, int left, int top, int width, int height) {
        auto* l = new QLabel(text, this);
        l->setObjectName(name);
        l->setGeometry(twips(left), twips(top), twips(width), twips(height));
        l->setStyleSheet(QStringLiteral("color: #0000FF;"));
        return l;
    };
    for (int i = 0; i < 2; ++i) {
        // Each arrow stands below one of the large buttons, which end at 720 + 1095 = 1815: index
        // 0 at 3600 under 各種診断, index 1 at 5280 under the report button.
        QLabel* arrow = note(QStringLiteral("Label1(%1)").arg(i), QStringLiteral("↑"), i == 0 ? 3600 : 5280, 1860, 435, 420);
        arrow->setAlignment(Qt::AlignCenter);
        QFont big = arrow->font();
        big.setPointSizeF(big.pointSizeF() * 1.8);
        arrow->setFont(big);
    }
    // The indexes run against the positions: Label2(1) is the left note and Label2(0) the right
    // one. Both start at 2280, where the arrows end (1860 + 420).
    for (QLabel* l : {note(QStringLiteral("Label2(1)"), QStringLiteral("各診断項目について個別に実施する場合"), 3120, 2280, 1395, 735),
                      note(QStringLiteral("Label2(0)"), QStringLiteral("ウィザード形式で簡易診断を実施する場合"), 4800, 2280, 1395, 735)}) {
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
}

void DiagnosisMenu::openPreviousWages() { ui::showOver<PreviousWageMenu>(this, false); }

void DiagnosisMenu::openAnalyses() { ui::showOver<AnalysisMenu>(this); }

void DiagnosisMenu::openQuestionnaire() { ui::showOver<DiagnosisQuestionnaireForm>(this, referenceDate_, companyName_); }

void DiagnosisMenu::previewList() {
    ui::BusyCursor busy(this);
    ui::attempt([&] {
        // Reading the rows, building the report and showing it all run inside attempt(), so a
        // failure in any of them is handled there.
        const report::Report r = previousWageListReport(previousWageListRows(company::connection(), referenceDate_), companyName_);
        // The busy cursor covers only the reading and building; it is given back before the user
        // gets the preview.
        busy.release();
        report::show(r);
    }, &busy);
}

void DiagnosisMenu::sendListToSpreadsheet() {
    ui::BusyCursor busy(this);
    // Declared outside the lambda because the workbook is filled under attempt() but saved after
    // it. When attempt() returns false, the method ends without saving or opening anything.
    spreadsheet::Workbook book;
    if (!ui::attempt([&] { book = previousWageWorkbook(previousWageListRows(company::connection(), referenceDate_)); }, &busy)) return;
    busy.release();
    spreadsheet::saveAndOpen(book, kListTitle);
}

void DiagnosisMenu::showHelp() { help::showTopic(this, help::HelpArea::Menu, 1017); }

// QDialog turns the close box into reject(), and reject() calls done(), so this one override
// serves both ways out. The base call must stay, since it hides the dialog and sets its result.
void DiagnosisMenu::done(int result) {
    // By the return button or the close box: the diagnosis work ends here.
    mainWindow::clearReferenceCaption();
    QDialog::done(result);
}

}  // namespace wage::analysis
