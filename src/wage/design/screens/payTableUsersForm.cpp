/*
 * Shows how many employees use each basic-pay item and allowance at a reference date, and lists
 * those employees on request. The constructor builds both tabs and loads the usage of each side
 * once; after that everything is served from the usage vector kept in the tab, without another
 * query. A row number in the item table is also the index into that vector, and this link is what
 * turns a selected row into its list of users. The user list stays hidden until the button is
 * pressed and is hidden again when the selection changes.
 */
#include "wage/design/screens/payTableUsersForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolButton>

using frame::twips;

namespace wage::design {
namespace {

// Makes an empty read-only grid whose column count comes from the headings. The widths are in
// twips, one per column in the same order, so there must not be more widths than headings.
QTableWidget* table(QWidget* parent, const QStringList& headings, const QVector<int>& widths) {
    auto* t = new QTableWidget(0, int(headings.size()), parent);
    t->setHorizontalHeaderLabels(headings);
    for (int c = 0; c < widths.size(); ++c) t->setColumnWidth(c, twips(widths[c]));
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->setVisible(false);
    t->verticalHeader()->setDefaultSectionSize(twips(300));
    return t;
}

}  // namespace

PayTableUsersForm::PayTableUsersForm(const QDate& referenceDate, QWidget* parent) : QDialog(parent) {
    setupUi();
    connect(closeButton, &QPushButton::clicked, this, &PayTableUsersForm::reject);
    connect(helpButton, &QToolButton::clicked, this, &PayTableUsersForm::showHelp);
    frame::install(this);
    load(referenceDate);
    // The work begins with the choice of an item on the tab shown; when another tab is shown,
    // the focus goes into that tab's list with it.
    tab(PaySide::Allowance).items->setFocus();
}

void PayTableUsersForm::setupUi() {
    setObjectName(QStringLiteral("frmCSENinzuu"));
    setWindowTitle(QStringLiteral("賃金表利用者数"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(twips(7800), twips(7200));
    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    tabs->setGeometry(twips(120), twips(120), twips(7560), twips(6240));
    // The order of these two calls fixes the tab indexes: basic pay becomes 0 and allowances 1,
    // which the setCurrentIndex call below relies on.
    setupTab(PaySide::BasicPay);
    setupTab(PaySide::Allowance);
    tabs->setCurrentIndex(1);  // the allowances first

    closeButton = new QPushButton(QStringLiteral("閉じる(&C)"), this);
    closeButton->setObjectName(QStringLiteral("Command3"));
    closeButton->setGeometry(twips(6360), twips(6540), twips(1320), twips(420));
    // Without this, Qt would make the button an auto-default one in a dialog, and Enter could
    // close the form while the user works in a list.
    closeButton->setAutoDefault(false);
    helpButton = menus::makeHelpButton(this, 5520, 6480, 540, 540);
    helpButton->setObjectName(QStringLiteral("Command4"));
    fields::Validator::noValidation(closeButton);
}

void PayTableUsersForm::setupTab(PaySide side) {
    const bool basic = side == PaySide::BasicPay;
    Tab& t = tab(side);
    // Created without a parent because addTab hands the page to the tab widget, which then owns it
    // and the widgets placed on it.
    auto* page = new QWidget;
    tabs->addTab(page, basic ? QStringLiteral("基本給") : QStringLiteral("手当"));
    t.instruction = new QLabel(basic ? QStringLiteral("基本給を選択し、対象者表示ボタンを押してください。")
                                     : QStringLiteral("手当を選択し、対象者表示ボタンを押してください。"),
                               page);
    t.instruction->setGeometry(twips(120), twips(120), twips(7200), twips(285));
    t.instruction->setStyleSheet(QStringLiteral("color: blue;"));
    t.items = table(page,
                    {basic ? QStringLiteral("基本給名称") : QStringLiteral("手当名称"), QStringLiteral("表　　　種"),
                     QStringLiteral("対象者数")},
                    {2400, 2400, 1200});
    t.items->setGeometry(twips(120), twips(480), twips(6600), twips(3120));
    // Whole rows, one at a time: showUsers needs just one row number, whichever column was
    // clicked.
    t.items->setSelectionBehavior(QAbstractItemView::SelectRows);
    t.items->setSelectionMode(QAbstractItemView::SingleSelection);
    fields::choiceList(t.items);
    t.listButton = new QPushButton(basic ? QStringLiteral("対象者表示(&K)") : QStringLiteral("対象者表示(&T)"), page);
    t.listButton->setObjectName(basic ? QStringLiteral("Command1") : QStringLiteral("Command2"));
    t.listButton->setGeometry(twips(120), twips(3720), twips(1800), twips(420));
    t.listButton->setAutoDefault(false);
    t.users = table(page, {QStringLiteral("社員Code"), QStringLiteral("氏名")}, {900, 1620});
    t.users->setObjectName(basic ? QStringLiteral("MSHFlexGrid1") : QStringLiteral("MSHFlexGrid2"));
    t.users->setGeometry(twips(2100), twips(3720), twips(3000), twips(2040));
    t.users->setSelectionMode(QAbstractItemView::NoSelection);  // read only: nothing is chosen from it
    t.users->setVisible(false);
    // The side is captured by value, since the parameter is gone by the time the button is
    // clicked; the tab is looked up again through it.
    connect(t.listButton, &QPushButton::clicked, this, [this, side] { showUsers(side); });
    // Choosing another item hides the list of the one before.
    connect(t.items, &QTableWidget::itemSelectionChanged, this, [this, side] { tab(side).users->setVisible(false); });
}

void PayTableUsersForm::load(const QDate& referenceDate) {
    for (PaySide side : {PaySide::BasicPay, PaySide::Allowance}) {
        // Each side is read in its own attempt. If the query throws, the assignment does not take
        // place, usage stays empty and that tab's table gets no rows.
        ui::attempt([&] { tab(side).usage = payTableUsage(company::connection(), side, referenceDate); });
        fillItems(side);
    }
}

// Writes one row per usage entry in vector order. The table must not be sorted or have rows
// inserted separately, or showUsers would list the employees of another item.
void PayTableUsersForm::fillItems(PaySide side) {
    Tab& t = tab(side);
    t.items->setRowCount(int(t.usage.size()));
    for (int r = 0; r < t.usage.size(); ++r) {
        const PayTableUsage& u = t.usage[r];
        const QStringList texts{u.name, u.kindText, QString::number(u.users.size())};
        for (int c = 0; c < 3; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == 2) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // An item without users cannot be listed.
            if (u.users.isEmpty()) item->setFlags(Qt::ItemIsEnabled);
            t.items->setItem(r, c, item);
        }
    }
}

// Fills the user list from the usage already loaded, so the names match the count shown beside the
// item. With nothing selected it asks for an item in the wording of the tab and leaves the list as
// it is.
void PayTableUsersForm::showUsers(PaySide side) {
    Tab& t = tab(side);
    const QList<QTableWidgetItem*> chosen = t.items->selectedItems();
    if (chosen.isEmpty()) {
        const bool basic = side == PaySide::BasicPay;
        ui::message(basic ? QStringLiteral("基本給を指定してください") : QStringLiteral("手当を指定してください"),
                    basic ? QStringLiteral("基本給未指定") : QStringLiteral("手当未指定"), ui::Icon::Information);
        return;
    }
    // A selected row yields one item per column, all with the same row number, so the first is
    // enough.
    const PayTableUsage& u = t.usage[chosen.front()->row()];
    // Resizing first drops surplus rows of a longer earlier list: going from 5 users to 2 removes
    // three rows, and setItem then replaces the cells of the two that remain.
    t.users->setRowCount(int(u.users.size()));
    for (int r = 0; r < u.users.size(); ++r) {
        t.users->setItem(r, 0, new QTableWidgetItem(u.users[r].employeeCode));
        t.users->setItem(r, 1, new QTableWidgetItem(u.users[r].name));
    }
    // Made visible after filling; it stays so until the selection in this tab changes.
    t.users->setVisible(true);
}

void PayTableUsersForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4076); }

}  // namespace wage::design
