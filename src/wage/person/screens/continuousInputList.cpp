/*
 * Builds the parts both entry forms have in common and leaves the rows and entry widgets to them.
 * A form calls makeEntryForm once, sets the row count from its data, fills the first cells of each
 * row with setEmployeeCells, places its own box in the entry column and finally passes the boxes
 * to chainTabOrder. Nothing is kept here between calls; the widgets belong to the form given as
 * parent.
 */
#include "wage/person/screens/continuousInputList.h"

#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/menuButtons.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>

using frame::twips;

namespace wage::person::continuous {

EntryControls makeEntryForm(QDialog* form, const QString& objectName, const QString& note, int noteLeft, int listLeft,
                            int listWidth, const QStringList& headings, const std::vector<int>& widths) {
    form->setObjectName(objectName);
    form->setWindowTitle(QStringLiteral("連続入力"));
    form->setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    frame::setMenuSize(form);
    EntryControls c;
    c.heading = new QLabel(form);
    c.heading->setObjectName(QStringLiteral("Label1"));
    c.heading->setGeometry(twips(120), twips(60), twips(4755), twips(255));
    c.heading->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
    auto* noteLabel = new QLabel(note, form);
    noteLabel->setObjectName(QStringLiteral("Label5"));
    noteLabel->setGeometry(twips(noteLeft), twips(480), twips(3255), twips(255));

    c.list = new QTableWidget(0, int(headings.size()), form);
    c.list->setObjectName(QStringLiteral("Picture1"));
    c.list->setGeometry(twips(listLeft), twips(780), twips(listWidth), twips(3225));
    c.list->setHorizontalHeaderLabels(headings);
    c.list->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView::section { background: rgb(0, 0, 255); color: white; }"));
    c.list->verticalHeader()->hide();
    // Both forms give one width fewer than headings, and the last column takes the rest. For the
    // amount form that is 4215 - 1400 - 900 = 1915 twips, less borders and any scroll bar.
    for (int i = 0; i < int(widths.size()); ++i) c.list->setColumnWidth(i, twips(widths[std::size_t(i)]));
    c.list->horizontalHeader()->setStretchLastSection(true);
    // The cells themselves cannot be edited, so input goes only through the widgets the forms set
    // into them.
    c.list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    c.list->setSelectionMode(QAbstractItemView::NoSelection);
    c.list->setFocusPolicy(Qt::NoFocus);
    c.list->setTabKeyNavigation(false);  // Tab and Enter go from box to box

    c.updateButton = new QPushButton(QStringLiteral("更新(&U)"), form);
    c.updateButton->setObjectName(QStringLiteral("Command1"));
    c.updateButton->setGeometry(twips(6360), twips(3120), twips(1215), twips(555));
    c.cancelButton = new QPushButton(QStringLiteral("キャンセル(&C)"), form);
    c.cancelButton->setObjectName(QStringLiteral("Command2"));
    c.cancelButton->setGeometry(twips(6360), twips(3720), twips(1215), twips(555));
    c.helpButton = menus::makeHelpButton(form, 6900, 120, 675, 675);
    c.helpButton->setObjectName(QStringLiteral("Command3"));
    // Cancel and help are exempted from the check on leaving a box, so a refused entry does not
    // stand in their way; update is not exempted.
    fields::Validator::noValidation(c.cancelButton);
    fields::Validator::noValidation(c.helpButton);
    fields::enterMovesOn(form);
    return c;
}

// The row must exist already, since setItem puts nothing into a row beyond the row count. The
// table takes ownership of the items.
void setEmployeeCells(QTableWidget* list, int row, const QString& name, const QString& code) {
    list->setItem(row, 0, new QTableWidgetItem(name));
    auto* codeCell = new QTableWidgetItem(code);
    codeCell->setBackground(QColor(192, 255, 192));
    list->setItem(row, 1, codeCell);
}

void chainTabOrder(const std::vector<QWidget*>& boxes, QPushButton* updateButton, QPushButton* cancelButton) {
    // Each call places the second widget right after the first, so the calls have to run in tab
    // order: with three boxes 0 to 1, 1 to 2, then 2 to update and update to cancel.
    for (std::size_t i = 1; i < boxes.size(); ++i) QWidget::setTabOrder(boxes[i - 1], boxes[i]);
    // back and front are undefined on an empty vector, so a form without rows leaves here.
    if (boxes.empty()) return;
    QWidget::setTabOrder(boxes.back(), updateButton);
    QWidget::setTabOrder(updateButton, cancelButton);
    // The boxes are made after the buttons: without this the form would open on 更新.
    boxes.front()->setFocus();
}

}  // namespace wage::person::continuous
