/*
 * Lists the wage tables by pay side, item and start date, and prints, exports or deletes the
 * version chosen. Choosing a side fills its item list, choosing an item fills the date list, and
 * the action buttons read the version back from those selections through chosenVersion().
 * Grade-type tables are handed on to GradeTableForm, while the other kinds become one report that
 * is previewed or written to a sheet. Nothing about the selection is stored apart from the lists
 * themselves, so their entries carry the code, kind and date as item data.
 */
#include "wage/tables/screens/wageTableCatalogueForm.h"

#include "company/companyState.h"
#include "platform/dates.h"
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
#include "wage/design/screens/itemChoice.h"
#include "wage/tables/screens/gradeTableForm.h"
#include "wage/tables/tableOutputs.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using frame::twips;

namespace wage::tables {
namespace {

// An item entry shows its name as text and keeps its code under Qt::UserRole; the kind needs a
// role of its own beside it.
constexpr int kKindRole = Qt::UserRole + 1;

QLabel* blueLabel(QWidget* parent, const char* name, const QString& text, int left, int top, int width, int height) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(twips(left), twips(top), twips(width), twips(height));
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    l->setStyleSheet(QStringLiteral("color: rgb(0, 0, 255);"));
    return l;
}

// Both item lists are made at the same place and size, so showSide() must keep exactly one of them
// visible.
QListWidget* list(QWidget* parent, const char* name) {
    auto* l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setGeometry(twips(360), twips(1140), twips(2535), twips(1860));
    fields::choiceList(l);
    return l;
}

}  // namespace

WageTableCatalogueForm::WageTableCatalogueForm(CatalogueMode mode, QWidget* parent) : QDialog(parent) {
    setupUi(mode);
    // clicked reports a user's click even on the option already chosen, so clicking it again
    // reloads the list. It is not emitted by setChecked(), which is why the constructor calls
    // showSide() itself to fill the first list.
    connect(basicPayOption, &QRadioButton::clicked, this, &WageTableCatalogueForm::showSide);
    connect(allowanceOption, &QRadioButton::clicked, this, &WageTableCatalogueForm::showSide);
    connect(basicPayList, &QListWidget::itemSelectionChanged, this, &WageTableCatalogueForm::showDates);
    connect(allowanceList, &QListWidget::itemSelectionChanged, this, &WageTableCatalogueForm::showDates);
    connect(printButton, &QPushButton::clicked, this, &WageTableCatalogueForm::printVersion);
    connect(exportButton, &QToolButton::clicked, this, &WageTableCatalogueForm::exportVersion);
    connect(deleteButton, &QPushButton::clicked, this, &WageTableCatalogueForm::deleteVersion);
    connect(closeButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &WageTableCatalogueForm::showHelp);
    frame::install(this);
    showSide();
}

void WageTableCatalogueForm::setupUi(CatalogueMode mode) {
    setObjectName(QStringLiteral("frmChinginhyou"));
    setWindowTitle(mode == CatalogueMode::Full ? QStringLiteral("賃金表表示・印刷・削除") : QStringLiteral("賃金表表示・印刷"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7680), twips(4395));

    auto* sideFrame = new QGroupBox(QStringLiteral("【賃金区分】"), this);
    sideFrame->setObjectName(QStringLiteral("Frame1"));
    sideFrame->setGeometry(twips(360), twips(420), twips(2535), twips(555));
    basicPayOption = new QRadioButton(QStringLiteral("基本給"), sideFrame);
    basicPayOption->setObjectName(QStringLiteral("Option2_0"));
    basicPayOption->setGeometry(twips(120), twips(240), twips(1035), twips(270));
    basicPayOption->setChecked(true);
    allowanceOption = new QRadioButton(QStringLiteral("手当"), sideFrame);
    allowanceOption->setObjectName(QStringLiteral("Option2_1"));
    allowanceOption->setGeometry(twips(1320), twips(240), twips(1035), twips(270));

    basicPayList = list(this, "DataList1");
    allowanceList = list(this, "DataList2");
    itemHint = blueLabel(this, "Label1", QStringLiteral("賃金区分を選択し、賃金表を指定してください。"), 420, 3120, 2415, 435);

    // The arrow, the date list and its hint belong together: showSide() hides all three and
    // showDates() brings them back.
    pointerPicture = new QLabel(this);
    pointerPicture->setObjectName(QStringLiteral("Image1"));
    pointerPicture->setGeometry(twips(2940), twips(1860), twips(480), twips(480));
    pointerPicture->setPixmap(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(twips(480), twips(480)));
    dateList = new QListWidget(this);
    dateList->setObjectName(QStringLiteral("DataList3"));
    dateList->setGeometry(twips(3480), twips(1140), twips(2535), twips(1860));
    fields::choiceList(dateList);
    dateHint = blueLabel(this, "Label2",
                         QStringLiteral("適用年月日の数だけ賃金表が作成されています。適用年月日を指定し、表示ボタンを押してください。"),
                         3540, 3120, 2415, 855);

    helpButton = menus::makeHelpButton(this, 6900, 60, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command4"));
    auto button = [this](const QString& caption, const char* name, int top, int height) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setGeometry(twips(6360), twips(top), twips(1215), twips(height));
        b->setAutoDefault(false);
        return b;
    };
    exportButton = menus::makeButton(this, QStringLiteral("Excel　にデータを送る"), 6360, 1080, 1215, 795,
                                     QColor(192, 255, 192), QStyle::SP_CustomBase);
    exportButton->setObjectName(QStringLiteral("Command5"));
    printButton = button(QStringLiteral("表示(&H)"), "Command2", 1920, 1155);
    printButton->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    printButton->setIconSize(QSize(twips(300), twips(300)));
    deleteButton = button(QStringLiteral("削除(&D)"), "Command3", 3120, 555);
    // The mode is not kept after setup, so disabling the button here is how the form withholds
    // deletion outside full mode.
    deleteButton->setEnabled(mode == CatalogueMode::Full);
    closeButton = button(QStringLiteral("閉じる(&C)"), "Command1", 3720, 555);
    fields::Validator::noValidation(closeButton);
}

PaySide WageTableCatalogueForm::side() const {
    // The two options share a group box and exclude each other, so testing one of them settles the
    // side.
    return allowanceOption->isChecked() ? PaySide::Allowance : PaySide::BasicPay;
}

QListWidget* WageTableCatalogueForm::itemList() const {
    return side() == PaySide::Allowance ? allowanceList : basicPayList;
}

// Dates belong to an item of the side shown before, so they are hidden and cleared before the new
// side's items are read. If that read fails, the item list is left without a selection and no
// version can be chosen.
void WageTableCatalogueForm::showSide() {
    for (QWidget* w : {static_cast<QWidget*>(dateList), static_cast<QWidget*>(dateHint), static_cast<QWidget*>(pointerPicture)})
        w->hide();
    dateList->clear();
    QListWidget* items = itemList();
    basicPayList->setVisible(items == basicPayList);
    allowanceList->setVisible(items == allowanceList);
    // Clearing a list with a selected entry can emit itemSelectionChanged, which would run
    // showDates() in the middle of the refill. The blocker lasts to the end of the method and so
    // covers the filling too.
    QSignalBlocker blocker(items);
    items->clear();
    ui::attempt([&] {
        for (const CatalogueItem& i : catalogueItems(company::connection(), side())) {
            // Passing the list as parent appends the entry and gives the list ownership of it.
            auto* entry = new QListWidgetItem(i.name, items);
            entry->setData(Qt::UserRole, i.code);
            entry->setData(kKindRole, int(i.kind));
        }
    });
}

void WageTableCatalogueForm::showDates() {
    const QListWidgetItem* chosen = itemList()->selectedItems().value(0);
    // The signal also arrives when a selection is removed; the dates are then left as they are.
    if (!chosen) return;
    dateList->clear();
    const auto kind = TableKind(chosen->data(kKindRole).toInt());
    ui::attempt([&] {
        // A kind that keeps no table gets an empty date list, which is still shown.
        // chosenVersion() then finds no date and asks for one.
        if (design::keepsTable(kind))
            for (const QDate& d : versionDates(company::connection(), side(), kind, chosen->data(Qt::UserRole).toString()))
                (new QListWidgetItem(dates::slash(d), dateList))->setData(Qt::UserRole, d);
    });
    for (QWidget* w : {static_cast<QWidget*>(dateList), static_cast<QWidget*>(dateHint), static_cast<QWidget*>(pointerPicture)})
        w->show();
}

// Builds the version from the current selections, or returns nothing when the item or the date is
// missing, after telling the user which. Callers simply stop on an empty result. Printing and
// exporting pass announce as true to have the choice confirmed by a message; deleting passes false
// because it asks a question of its own.
std::optional<TableVersion> WageTableCatalogueForm::chosenVersion(bool announce) {
    const bool basicPay = side() == PaySide::BasicPay;
    const QListWidgetItem* item = itemList()->selectedItems().value(0);
    if (!item) {
        ui::message(basicPay ? QStringLiteral("基本給を指定してください。") : QStringLiteral("手当を指定してください。"),
                    basicPay ? QStringLiteral("基本給指定の確認") : QStringLiteral("手当指定の確認"), ui::Icon::Critical);
        return std::nullopt;
    }
    // A hidden date list counts as no date chosen. isHidden() looks at the list's own state, so it
    // does not depend on whether the form is on screen.
    const QListWidgetItem* date = !dateList->isHidden() ? dateList->selectedItems().value(0) : nullptr;
    if (!date) {
        ui::message(QStringLiteral("適用年月日を指定してください。"), QStringLiteral("適用年月日指定の確認"), ui::Icon::Critical);
        return std::nullopt;
    }
    const auto kind = TableKind(item->data(kKindRole).toInt());
    if (!design::keepsTable(kind)) return std::nullopt;  // a date is listed only for an item of a known kind
    TableVersion v{side(), item->data(Qt::UserRole).toString(), item->text(), kind, date->data(Qt::UserRole).toDate()};
    if (announce)
        ui::message(QStringLiteral("『") + v.name + QStringLiteral("』を指定します。"),
                    basicPay ? QStringLiteral("基本給表指定の確認") : QStringLiteral("諸手当表指定の確認"));
    return v;
}

// The grade table is opened on the version's own date: the reference date of the work stays.
void WageTableCatalogueForm::openGradeTable(const TableVersion& version, bool exporting) {
    // The dates were read when the item was selected, and the version may have been removed since,
    // so its existence is checked again before the form opens.
    if (!versionExists(company::connection(), version)) {
        design::sayNotMadeYet();
        return;
    }
    // Dereferencing gradeTypeOf() requires a grade kind; both callers test for one before they
    // come here.
    GradeTableForm form({version.code, version.name, *gradeTypeOf(version.kind), version.date},
                        exporting ? GradeOutput::Export : GradeOutput::Print, this);
    ui::showModal(form);
}

void WageTableCatalogueForm::printVersion() {
    const std::optional<TableVersion> v = chosenVersion(true);
    if (!v) return;
    ui::attempt([&] {
        if (gradeTypeOf(v->kind)) {
            openGradeTable(*v, false);
            return;
        }
        // The lambda confines the busy cursor to building the report: it is destroyed on return,
        // before the preview or a message opens.
        report::Report r = [&] {
            ui::BusyCursor busy(this);
            return versionReport(company::connection(), *v, mainWindow::companyName());
        }();
        design::previewOrSayNotMade(r);
    });
}

void WageTableCatalogueForm::exportVersion() {
    const std::optional<TableVersion> v = chosenVersion(true);
    if (!v) return;
    ui::attempt([&] {
        if (gradeTypeOf(v->kind)) {
            openGradeTable(*v, true);
            return;
        }
        spreadsheet::Workbook book;
        {
            // This block ends the busy cursor before the save below. The workbook is declared
            // outside it because it has to outlive the block.
            ui::BusyCursor busy(this);
            const report::Report r = versionReport(company::connection(), *v, mainWindow::companyName());
            // A report without rows means there is nothing to export. The return leaves the whole
            // lambda, so neither the sheet nor the save is reached.
            if (r.data.empty()) {
                busy.release();
                design::sayNotMadeYet();
                return;
            }
            // The sheet is written from the same report that printing would preview, with the
            // version's name as the sheet name.
            writeVersionSheet(company::connection(), *v, r, book.addSheet(v->name));
        }
        spreadsheet::saveAndOpen(book, v->name + QStringLiteral("_") + dates::longDate(v->date));
    });
}

void WageTableCatalogueForm::deleteVersion() {
    const std::optional<TableVersion> v = chosenVersion(false);
    if (!v) return;
    // The question comes before any change to the database; a refusal leaves the version and the
    // lists as they were.
    if (!ui::ask(deletionQuestion(*v), QStringLiteral("削除の確認"), ui::Icon::None, true)) return;
    ui::attempt([&] {
        {
            ui::BusyCursor busy(this);
            // The qualifier is needed: inside this class the plain name finds the member function,
            // which takes no arguments and hides the namespace's function.
            tables::deleteVersion(company::connection(), *v);
        }
        // The item is still selected, so this reads its remaining dates and drops the deleted one.
        // The refill also clears the date selection, so another deletion needs a new choice. When
        // the deletion throws, this step is skipped and the list stays unchanged.
        showDates();
    });
}

void WageTableCatalogueForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4003); }

}  // namespace wage::tables
