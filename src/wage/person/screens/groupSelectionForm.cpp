/*
 * Lists the groups that the stored keys form, one grid row each, and passes the picked one on.
 * listGroups runs once, at construction, and fills groups_ and the model in the same order, so a
 * grid row number is also an index into groups_; sorting or filtering only one of them would pick
 * the wrong group. chooseGroup turns the row into a GroupChoice, and goal_ then decides between
 * the wage list and the person selection. Neither road closes this form, so another group can be
 * chosen afterwards.
 */
#include "wage/person/screens/groupSelectionForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/screens/ui.h"
#include "wage/person/screens/personSelectionForm.h"
#include "wage/person/screens/wageListFlow.h"

#include <QHeaderView>
#include <algorithm>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QStandardItemModel>
#include <QTableView>
#include <QToolButton>

using frame::twips;
using namespace wage::person;

namespace {
const QString kSearchTitle = QStringLiteral("検索結果");
}  // namespace

GroupSelectionForm::GroupSelectionForm(SelectionGoal goal, const QDate& referenceDate, QWidget* parent)
    : QDialog(parent), goal_(goal), referenceDate_(referenceDate) {
    setupUi();
    connect(nextButton, &QPushButton::clicked, this, &GroupSelectionForm::chooseGroup);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(helpButton, &QToolButton::clicked, this, &GroupSelectionForm::showHelp);
    frame::install(this);
    listGroups();
}

void GroupSelectionForm::setupUi() {
    setObjectName(QStringLiteral("frmCSKGroupSentaku"));
    setWindowTitle(QStringLiteral("グループ選択"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Only the width follows the user: from the designed width up to the main window's.
    resize(twips(7680), twips(4395));
    setMinimumSize(twips(7680), twips(4395));
    setMaximumHeight(twips(4395));
    // The std::max keeps the upper limit from falling below the minimum width when the main window
    // is narrower than the design.
    if (QWidget* main = frame::mainWindow()) setMaximumWidth(std::max(twips(7680), main->width() - twips(90)));

    instructionLabel = new QLabel(QStringLiteral("処理するグループを選択してください。"), this);
    instructionLabel->setObjectName(QStringLiteral("Label1"));
    instructionLabel->setGeometry(twips(300), twips(480), twips(6075), twips(255));
    groupGrid = new QTableView(this);
    groupGrid->setObjectName(QStringLiteral("DataGrid1"));
    groupGrid->setGeometry(twips(180), twips(1020), twips(7335), twips(2385));
    groupGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    groupGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    groupGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    groupGrid->verticalHeader()->setDefaultSectionSize(twips(255));
    model_ = new QStandardItemModel(this);
    groupGrid->setModel(model_);
    nextButton = new QPushButton(goal_ == SelectionGoal::WageList ? QStringLiteral("Report(&R)") : QStringLiteral("次へ(&F)"), this);
    nextButton->setObjectName(QStringLiteral("Command1"));
    nextButton->setGeometry(twips(4980), twips(3630), twips(1215), twips(555));
    cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), this);
    cancelButton->setObjectName(QStringLiteral("Command2"));
    cancelButton->setGeometry(twips(6300), twips(3630), twips(1215), twips(555));
    helpButton = menus::makeHelpButton(this, 6840, 90, 675, 675);
    helpButton->setObjectName(QStringLiteral("Command3"));
    resizeNote = new QLabel(QStringLiteral("※このフォームは可変です (横に拡大できます)"), this);
    resizeNote->setObjectName(QStringLiteral("Label2"));
    resizeNote->setGeometry(twips(300), twips(3900), twips(4395), twips(270));
    resizeNote->setStyleSheet(QStringLiteral("color: red;"));
}

// Qt holds back the resize event of a hidden widget until it is shown, so the resize() in setupUi
// does not arrive here before the buttons and the grid exist.
void GroupSelectionForm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // The buttons keep their distance from the right edge; the grid widens with the form.
    const int w = e->size().width();
    // Each offset is the designed form width minus the designed left edge: 7680 - 4980 = 2700
    // twips from the right for this button. For the grid, 7680 - 7335 = 345 is its left margin of
    // 180 plus 165 on the right.
    nextButton->move(w - twips(7680 - 4980), nextButton->y());
    cancelButton->move(w - twips(7680 - 6300), cancelButton->y());
    helpButton->move(w - twips(7680 - 6840), helpButton->y());
    groupGrid->resize(w - twips(7680 - 7335), groupGrid->height());
}

void GroupSelectionForm::listGroups() {
    const bool listed = ui::attempt([&] {
        const QSqlDatabase db = company::connection();
        // A date without a key row gives an empty mask, which listGroups later tells apart from
        // keys that match nobody.
        keys_ = storedKeys(db, referenceDate_).value_or(KeyMask());
        groups_ = countGroups(db, keys_, referenceDate_);
    });
    // After a failure the form behaves as if there were no groups. keys_ may already be read when
    // only the count failed, so the headings can still follow the keys.
    if (!listed) groups_.clear();
    const QStringList columns = groupListColumns(keys_);
    // QStandardItemModel::clear() drops the headings and columns too, so the labels come after it
    // and the column widths after the labels.
    model_->clear();
    model_->setHorizontalHeaderLabels(columns);
    for (const GroupRow& g : groups_) {
        QList<QStandardItem*> items{new QStandardItem(QString::number(g.headCount))};
        items.front()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        for (GroupKey key : keys_.keys()) {
            items << new QStandardItem(g.code(key)) << new QStandardItem(g.name(key));
            // The pair was just appended, so the code is the last but one: for the first key the
            // list holds 3 items and the code is at index 1.
            items[items.size() - 2]->setTextAlignment(Qt::AlignCenter);
        }
        model_->appendRow(items);
    }
    groupGrid->setColumnWidth(0, twips(900));
    // Column 0 is the head count; after it codes fall on odd columns and names on even ones. With
    // two keys, columns 1 and 3 get 1200 twips, 2 and 4 get 1500.
    for (int c = 1; c < columns.size(); ++c) groupGrid->setColumnWidth(c, twips(c % 2 ? 1200 : 1500));
    if (!groups_.empty()) groupGrid->selectRow(0);
    if (groups_.empty()) {
        // With keys but no groups both messages appear in turn; without keys only the second does.
        if (!keys_.empty()) ui::critical(QStringLiteral("該当データはありません。"), kSearchTitle);
        ui::critical(QStringLiteral("該当する社員データはありません。"), kSearchTitle);
    }
}

void GroupSelectionForm::chooseGroup() {
    if (groups_.empty()) {
        ui::critical(QStringLiteral("該当する社員データはありません。"), kSearchTitle);
        return;
    }
    const QModelIndexList selected = groupGrid->selectionModel()->selectedRows();
    // Falling back to row 0 is valid because the empty list was turned away above.
    const GroupRow& group = groups_[size_t(selected.isEmpty() ? 0 : selected.front().row())];
    chosen_ = GroupChoice{keys_, group, groupCaption(group, keys_)};
    if (goal_ == SelectionGoal::WageList) {
        previewWageList(referenceDate_, WageListFilter::ofGroup(chosen_->condition()), chosen_->caption);
        return;
    }
    ui::BusyCursor busy(this);
    PersonSelectionForm persons(*chosen_, referenceDate_, this);
    ui::showModal(persons);
}

void GroupSelectionForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4035); }
