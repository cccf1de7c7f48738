/*
 * Builds the master menu as a grid of button pairs and sends each click to the matching editor or
 * list print. The position in the Master enumeration ties it together: it indexes kButtons,
 * editorButtons and reportButtons, and the click handlers carry it as a Master. The constructor
 * creates the buttons first, then connects them, and last reads the free masters' titles, because
 * that step renames or hides buttons that must already exist. freeTitles_ hands those titles on to
 * the printed lists.
 */
#include "masters/screens/masterMenuForm.h"

#include "company/choiceRefusals.h"
#include "company/companyState.h"
#include "masters/freeMasters.h"
#include "masters/screens/categoryMasterForm.h"
#include "masters/screens/freeMasterForm.h"
#include "masters/screens/masterEditorForm.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/mainWindowState.h"
#include "platform/screens/menuButtons.h"
#include "platform/report.h"
#include "platform/screens/reportPreview.h"
#include "platform/screens/ui.h"

#include <QFrame>
#include <QLabel>
#include <QToolButton>

using frame::twips;

namespace masters {
namespace {

const QColor kMasterColour(255, 224, 192);
const QColor kReportColour(255, 255, 192);
const QColor kFreeColour(192, 255, 192);
const QColor kFreeReportColour(128, 255, 128);
const QColor kBandColour(255, 192, 192);

// Positions are in twips, like those of the bands. Adding 20 gives the Report buttons the numbers
// 21 to 39 for editors 1 to 19, which leaves 20 and 40 to the back and help buttons.
struct ButtonSpec {
    int left, top;
    int editorNumber;  // CommandN of the editor button; its Report button is N + 20
};

// Where each button sits, in the order of Master; its caption is the master's
// (company::masterMenuCaption).
const ButtonSpec kButtons[kMasterCount] = {
    {180, 120, 1},   {1500, 120, 2},  {2820, 120, 6},  {4140, 120, 3},  {5460, 120, 4},
    {180, 1140, 5},  {1500, 1140, 7}, {2820, 1140, 8}, {4140, 1140, 9}, {5460, 1140, 10},
    {180, 2160, 11}, {1500, 2160, 12}, {2820, 2160, 13}, {4140, 2160, 14}, {5460, 2160, 15},
    {180, 3180, 16}, {1500, 3180, 17}, {2820, 3180, 18}, {4140, 3180, 19},
};

// A caption shows an ampersand as it is, not as an access key.
QString literalCaption(const QString& text) {
    // Doubling is how Qt escapes the mark: the title "A&B" becomes "A&&B" and is displayed as
    // "A&B".
    QString out = text;
    return out.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

}  // namespace

MasterMenuForm::MasterMenuForm(QWidget* parent) : QDialog(parent) {
    // Fallback titles 自由1 to 自由5, set first so that printList has a title to pass even when the
    // company's titles could not be read.
    for (int n = 0; n < 5; ++n) freeTitles_[size_t(n)] = QStringLiteral("自由%1").arg(n + 1);
    setupUi();
    for (int i = 0; i < kMasterCount; ++i) {
        const Master master = Master(i);
        // The master is captured by value, since the loop's variable is gone by the time a button
        // is clicked.
        connect(editorButtons[size_t(i)], &QToolButton::clicked, this, [this, master] { openEditor(master); });
        connect(reportButtons[size_t(i)], &QToolButton::clicked, this, [this, master] { printList(master); });
    }
    connect(backButton, &QToolButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, [this] { help::showTopic(this, help::HelpArea::Menu, 1001); });
    frame::install(this);
    loadFreeTitles();
}

void MasterMenuForm::setupUi() {
    setObjectName(QStringLiteral("frmMenuMasuta"));
    menus::setupMenuForm(this, QStringLiteral("マスタメニュー"));
    // The bands behind each parent master and its child: 所属大 / 所属小, 続柄グループ / 続柄.
    for (const auto& [top, name] : {std::pair{60, "Shape1"}, std::pair{2100, "Shape2"}}) {
        // The bands are made before the buttons because Qt stacks later siblings on top. Each
        // reaches 60 twips beyond the two button pairs it frames: 1440 to 4095 across, around
        // buttons that run from 1500 to 4035.
        auto* band = new QFrame(this);
        band->setObjectName(QString::fromLatin1(name));
        band->setGeometry(twips(1440), twips(top), twips(2655), twips(975));
        band->setStyleSheet(QStringLiteral("background-color: %1; border: none;").arg(kBandColour.name()));
    }
    for (int i = 0; i < kMasterCount; ++i) {
        const ButtonSpec& b = kButtons[i];
        const bool free = freeNumber(Master(i)) > 0;
        // The editor buttons end where their Report buttons begin.
        const QString caption = company::masterMenuCaption(masterTable(Master(i)));
        QToolButton* editor = menus::makeButton(this, caption, b.left, b.top, 1215, 540, free ? kFreeColour : kMasterColour,
                                                QStyle::SP_CustomBase);
        editor->setObjectName(QStringLiteral("Command%1").arg(b.editorNumber));
        QToolButton* report = menus::makeButton(this, QStringLiteral("Report"), b.left, b.top + 540, 1215, 315,
                                                free ? kFreeReportColour : kReportColour, QStyle::SP_CustomBase);
        report->setObjectName(QStringLiteral("Command%1").arg(b.editorNumber + 20));
        editorButtons[size_t(i)] = editor;
        reportButtons[size_t(i)] = report;
    }
    backButton = menus::makeButton(this, QStringLiteral("ﾒﾆｭｰへ戻る(&B)"), 5460, 3180, 2055, 975, menus::kRed,
                                   QStyle::SP_ArrowBack);
    backButton->setObjectName(QStringLiteral("Command20"));
    fields::Validator::noValidation(backButton);
    helpButton = menus::makeHelpButton(this, 6900, 120, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command40"));
    auto* note = new QLabel(QStringLiteral("★は必須登録項目"), this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setGeometry(twips(240), twips(4140), twips(2400), twips(255));
}

void MasterMenuForm::loadFreeTitles() {
    ui::attempt([&] {
        // All titles are read before a button is touched, so a failed read leaves the five pairs
        // visible with their captions from setupUi.
        const std::array<QString, 5> titles = freeMasterTitles(company::connection());
        for (int n = 0; n < 5; ++n) {
            // Title n belongs to the button at Free1 + n, so the five free masters must stay next
            // to each other in Master.
            const size_t i = size_t(int(Master::Free1) + n);
            if (!isUsedTitle(titles[size_t(n)])) {
                editorButtons[i]->hide();
                reportButtons[i]->hide();
                continue;
            }
            // The title is kept unescaped for the printed list; only the button text gets its
            // ampersands doubled.
            freeTitles_[size_t(n)] = titles[size_t(n)];
            editorButtons[i]->setText(literalCaption(titles[size_t(n)]));
        }
    });
}

void MasterMenuForm::openEditor(Master master) {
    ui::BusyCursor busy(this);
    if (master == Master::Category) {
        CategoryMasterForm form(this);
        ui::showModal(form);
    } else if (const int n = freeNumber(master)) {
        // The number serves as test and argument: non-zero picks the free master's form, zero
        // leaves the remaining thirteen masters to MasterEditorForm.
        FreeMasterForm form(n, this);
        ui::showModal(form);
    } else {
        MasterEditorForm form(master, this);
        ui::showModal(form);
    }
}

void MasterMenuForm::printList(Master master) {
    ui::attempt([&] {
        // Building the report inside a lambda ends the busy cursor with it, before the report is
        // shown.
        report::Report r = [&] {
            ui::BusyCursor busy(this);
            const int n = freeNumber(master);
            // Free masters are numbered from 1 and freeTitles_ from 0; the other masters pass an
            // empty title.
            return masterList(company::connection(), master, mainWindow::companyName(),
                              n > 0 ? freeTitles_[size_t(n - 1)] : QString());
        }();
        report::show(r);
    });
}

}  // namespace masters
