/*
 * Edits one allowance's table for one date in a grid whose columns depend on the allowance kind.
 * load() fetches the choices and the starting version, then showHeadings() and showRows() put them
 * on screen. Each cell keeps its stored value beside its shown text; CellDelegate edits the stored
 * one through value() and setValue(), and updateTable() collects it with rows(), checks it and
 * saves it. Two flags run through the form: filling_ marks writes made by the code itself, and
 * modified_ records unsaved changes, which done() asks about before closing.
 */
#include "wage/design/screens/allowanceTableForm.h"

#include "company/companyState.h"
#include "platform/dates.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/menuButtons.h"
#include "platform/money.h"
#include "platform/screens/ui.h"
#include "wage/intake/wageState.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QToolButton>
#include <algorithm>

using frame::twips;

namespace wage::design {
namespace {

constexpr int kRowHeight = 300;

// An allowance decided per person has no table, so that kind yields an empty string;
// AllowanceChoiceForm turns it away before this form opens.
QString kindWord(AllowanceKind kind) {
    switch (kind) {
    case AllowanceKind::Flat: return QStringLiteral("一律");
    case AllowanceKind::Category: return QStringLiteral("区分指定");
    case AllowanceKind::Matrix: return QStringLiteral("マトリックス");
    case AllowanceKind::Family: return QStringLiteral("家族");
    case AllowanceKind::Qualification: return QStringLiteral("資格");
    case AllowanceKind::PerPersonAmount: break;
    }
    return {};
}

// Width of a grid column in twips.
int widthOf(const AllowanceColumn& c) {
    switch (c.type) {
    case CellType::Code: return 700;
    case CellType::Text: return 2400;
    case CellType::Choice: return 1560;
    case CellType::Number: return 900;
    case CellType::Amount: return 1300;
    }
    return 1200;
}

// Amounts take up to eight digits, so 99,999,999 is the largest that can be typed; the other digit
// columns take two, up to 99.
int digitsOf(const AllowanceColumn& c) { return c.type == CellType::Amount ? 8 : 2; }

// The editors of the grid's cells: a drop-down of the master's names for a choice, a box that
// takes digits only for codes, ages and amounts, a plain box for text.
class CellDelegate : public QStyledItemDelegate {
public:
    explicit CellDelegate(AllowanceTableForm* form) : QStyledItemDelegate(form), form_(form) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const override {
        const AllowanceColumn& c = form_->columns()[index.column()];
        if (c.type == CellType::Choice) {
            auto* combo = new CodeCombo(parent);
            CodeCombo::List list;
            if (!c.required) list.push_back({QString(), QString()});  // none: any value matches
            list += form_->choices(index.column());
            combo->setList(list);
            return combo;
        }
        auto* edit = new QLineEdit(parent);
        if (c.type != CellType::Text) fields::digitsOnly(edit, digitsOf(c));
        return edit;
    }
    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // Editing starts from the stored value, not the shown text: an amount displayed as 12,000
        // opens as 12000, which a box for digits can hold.
        const QString value = form_->value(index.row(), index.column());
        if (auto* combo = qobject_cast<CodeCombo*>(editor)) combo->setCode(value);
        else if (auto* edit = qobject_cast<QLineEdit*>(editor)) edit->setText(value);
    }
    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override {
        // The bound code: a code that the list does not offer (a master row set after the date, a
        // code the master lost) stays as it is unless the user chooses another.
        if (auto* combo = qobject_cast<CodeCombo*>(editor)) form_->setValue(index.row(), index.column(), combo->code());
        else if (auto* edit = qobject_cast<QLineEdit*>(editor)) form_->setValue(index.row(), index.column(), edit->text().trimmed());
    }

private:
    AllowanceTableForm* form_;
};

}  // namespace

AllowanceTableForm::AllowanceTableForm(AllowanceKind kind, const PayItem& allowance, const QDate& date, QWidget* parent)
    : QDialog(parent), kind_(kind), allowance_(allowance.code), allowanceName_(allowance.name), date_(date) {
    setupUi();
    connect(addRowButton, &QPushButton::clicked, this, &AllowanceTableForm::addRow);
    connect(removeRowButton, &QPushButton::clicked, this, &AllowanceTableForm::removeRow);
    connect(updateButton, &QPushButton::clicked, this, &AllowanceTableForm::updateTable);
    connect(closeButton, &QPushButton::clicked, this, &AllowanceTableForm::reject);
    connect(helpButton, &QToolButton::clicked, this, &AllowanceTableForm::showHelp);
    frame::install(this);
    load();
}

AllowanceTableForm::~AllowanceTableForm() {
    // The grid goes away after this form's own part: a cell editor still open would then hand
    // its text to a form that no longer is one. Close it first, without taking its text.
    const QModelIndex index = grid->currentIndex();
    if (QWidget* editor = index.isValid() ? grid->indexWidget(index) : nullptr)
        emit grid->itemDelegate()->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void AllowanceTableForm::setupUi() {
    setObjectName(QStringLiteral("AllowanceTableForm"));
    setWindowTitle(QStringLiteral("諸手当表設計（") + kindWord(kind_) + QStringLiteral("）"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    // The form follows the column widths within limits. A single amount column gives 600 + 1300 =
    // 1900, plus 240 is 2140, which is raised to 7200; a wide table stops at 14400 and its grid
    // scrolls.
    int gridWidth = 600;
    for (const AllowanceColumn& c : columns()) gridWidth += widthOf(c);
    const int formWidth = std::clamp(gridWidth + 240, 7200, 14400);
    const int formHeight = 6600;
    setFixedSize(twips(formWidth), twips(formHeight));

    titleLabel = new QLabel(allowanceName_ + QStringLiteral("（") + kindWord(kind_) + QStringLiteral("）"), this);
    titleLabel->setGeometry(twips(120), twips(120), twips(5400), twips(420));
    QFont big = titleLabel->font();
    big.setPointSizeF(big.pointSizeF() * 1.5);
    big.setBold(true);
    titleLabel->setFont(big);
    dateLabel = new QLabel(QStringLiteral("基準日：") + dates::longDate(date_), this);
    dateLabel->setGeometry(twips(120), twips(600), twips(3600), twips(285));
    sourceLabel = new QLabel(this);
    sourceLabel->setGeometry(twips(120), twips(900), twips(formWidth - 1200), twips(285));
    sourceLabel->setStyleSheet(QStringLiteral("color: blue;"));
    helpButton = menus::makeHelpButton(this, formWidth - 825, 120, 675, 675);

    grid = new QTableWidget(0, int(columns().size()), this);
    grid->setGeometry(twips(120), twips(1260), twips(formWidth - 240), twips(formHeight - 2160));
    // setItemDelegate() takes no ownership, so the form is made the delegate's parent and deletes
    // it.
    grid->setItemDelegate(new CellDelegate(this));
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    // With every trigger on, merely moving to a cell opens its editor, so one is often open when a
    // button is pressed; updateTable() and done() therefore commit it first.
    grid->setEditTriggers(QAbstractItemView::AllEditTriggers);
    grid->verticalHeader()->setDefaultSectionSize(twips(kRowHeight));
    for (int c = 0; c < columns().size(); ++c) grid->setColumnWidth(c, twips(widthOf(columns()[c])));

    const int buttonTop = formHeight - 720;
    auto button = [this, buttonTop](const QString& caption, int left) {
        auto* b = new QPushButton(caption, this);
        b->setGeometry(twips(left), twips(buttonTop), twips(1200), twips(420));
        b->setAutoDefault(false);
        return b;
    };
    addRowButton = button(QStringLiteral("行追加(&A)"), 120);
    removeRowButton = button(QStringLiteral("行削除(&D)"), 1440);
    updateButton = button(QStringLiteral("更新(&U)"), formWidth - 2760);
    closeButton = button(QStringLiteral("閉じる(&C)"), formWidth - 1440);
    // A flat table is one amount: its one row is neither added nor removed.
    addRowButton->setVisible(kind_ != AllowanceKind::Flat);
    removeRowButton->setVisible(kind_ != AllowanceKind::Flat);
    fields::Validator::noValidation(closeButton);
    fields::Validator::noValidation(helpButton);

    // itemChanged is also raised when code writes a cell, so filling_ keeps the loading of rows
    // from counting as user input.
    connect(grid, &QTableWidget::itemChanged, this, [this] {
        if (!filling_) modified_ = true;
    });
}

void AllowanceTableForm::load() {
    AllowanceVersion start;
    QStringList freeTitles(5, QString());
    ui::attempt([&] {
        const QSqlDatabase db = company::connection();
        for (const AllowanceColumn& c : columns())
            choices_ << (c.type == CellType::Choice ? allowanceChoices(db, c, date_) : CodeCombo::List());
        if (kind_ == AllowanceKind::Matrix) freeTitles = freeItemTitles(db);
        start = startingVersion(db, kind_, allowance_, date_);
    });
    // A read that stops partway leaves fewer lists than columns; the missing ones become empty
    // here, so each column index stays valid.
    choices_.resize(columns().size());
    showHeadings(freeTitles, start.rows);
    // An invalid date means there is no version to start from, an equal one that the table of the
    // reference date itself is open, and another one that an earlier table serves as the starting
    // copy.
    if (!start.date.isValid()) sourceLabel->setText(QStringLiteral("新しい表です。"));
    else if (start.date == date_) sourceLabel->setText(QStringLiteral("基準日の表です。"));
    else
        sourceLabel->setText(QStringLiteral("前回（%1）の表を複写しています。更新すると基準日の表になります。")
                                 .arg(dates::longDate(start.date)));
    // A flat table needs its one row from the start, because the add button is hidden for it.
    if (start.rows.empty() && kind_ == AllowanceKind::Flat) start.rows.push_back(AllowanceRow{QString()});
    showRows(start.rows);
    // A copy of an earlier version is not stored yet.
    modified_ = start.date.isValid() && start.date != date_;
    // The work begins in the table (the help button before it in the chain is not where it starts).
    grid->setFocus();
}

void AllowanceTableForm::showHeadings(const QStringList& freeTitles, const std::vector<AllowanceRow>& rows) {
    QStringList headings;
    for (int c = 0; c < columns().size(); ++c) {
        const QString& heading = columns()[c].heading;
        // The number after the two-character prefix picks the title: 自由3 gives 3 and so index 2 of
        // freeTitles. A heading without such a number gives 0 and is used unchanged.
        const int freeItem = kind_ == AllowanceKind::Matrix && heading.startsWith(QStringLiteral("自由"))
                                 ? heading.mid(2).toInt()
                                 : 0;
        if (freeItem == 0) {
            headings << heading;
            continue;
        }
        // A free item by the title the company gave it; out of sight while not in use, unless the
        // rows fill it.
        const QString title = freeTitles.value(freeItem - 1);
        headings << (title.isEmpty() ? heading : title);
        bool used = false;
        for (const AllowanceRow& r : rows) used = used || !r.value(c).isEmpty();
        grid->setColumnHidden(c, title.isEmpty() && !used);
    }
    grid->setHorizontalHeaderLabels(headings);
}

void AllowanceTableForm::showRows(const std::vector<AllowanceRow>& rows) {
    // Clearing and refilling run under filling_, so they do not set modified_; load() decides that
    // flag afterwards.
    filling_ = true;
    grid->setRowCount(0);
    for (const AllowanceRow& row : rows) {
        const int r = grid->rowCount();
        grid->insertRow(r);
        for (int c = 0; c < columns().size(); ++c) setValue(r, c, row.value(c));
    }
    filling_ = false;
}

QString AllowanceTableForm::shownText(int column, const QString& value) const {
    const AllowanceColumn& c = columns()[column];
    if (value.isEmpty()) return {};
    // 12000 shows as 12,000; text that does not convert to a number is shown as stored, not as 0.
    if (c.type == CellType::Amount) {
        bool ok = false;
        const qlonglong yen = value.toLongLong(&ok);
        return ok ? Money::yen(yen).format(QStringLiteral("#,##0")) : value;
    }
    if (c.type == CellType::Choice) {
        for (const CodeCombo::Item& item : choices_.value(column))
            if (item.code == value) return item.name;
        return value;  // a code the list does not offer shows as it is stored
    }
    return value;
}

// Reads the stored value under Qt::UserRole, so what is checked and saved has no thousands
// separators and holds codes instead of names. A cell without an item reads as empty.
QString AllowanceTableForm::value(int row, int column) const {
    const QTableWidgetItem* item = grid->item(row, column);
    return item ? item->data(Qt::UserRole).toString() : QString();
}

// Each cell carries two texts: the stored value in Qt::UserRole and its display form from
// shownText(). Writing both here keeps them in step, so cells should be changed through this
// method. The item is created on first use, with numbers and amounts aligned right.
void AllowanceTableForm::setValue(int row, int column, const QString& value) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        const CellType type = columns()[column].type;
        if (type == CellType::Amount || type == CellType::Number)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, column, item);
    }
    item->setData(Qt::UserRole, value);
    item->setText(shownText(column, value));
}

// Rows come out in grid order and blank ones are kept, so a row index in a refusal points at the
// same grid row.
std::vector<AllowanceRow> AllowanceTableForm::rows() const {
    std::vector<AllowanceRow> out;
    for (int r = 0; r < grid->rowCount(); ++r) {
        AllowanceRow row;
        for (int c = 0; c < columns().size(); ++c) row << value(r, c);
        out.push_back(row);
    }
    return out;
}

void AllowanceTableForm::addRow() {
    const int r = grid->rowCount();
    grid->insertRow(r);
    filling_ = true;
    for (int c = 0; c < columns().size(); ++c) setValue(r, c, QString());
    filling_ = false;
    // Set by hand, because filling_ has just kept the blank cells from setting it.
    modified_ = true;
    grid->setCurrentCell(r, 0);
}

void AllowanceTableForm::removeRow() {
    const int r = grid->currentRow();
    if (r < 0) return;
    grid->removeRow(r);
    // Removing a row raises no itemChanged, so the flag is set here.
    modified_ = true;
}

// Text in an open editor is not in the grid yet, and rows() would miss it. This copies it over
// through the delegate and leaves the editor open. Writing back an equal value raises no
// itemChanged and so does not mark the table as modified.
void AllowanceTableForm::commitOpenEditor() {
    const QModelIndex index = grid->currentIndex();
    if (QWidget* editor = index.isValid() ? grid->indexWidget(index) : nullptr)
        grid->itemDelegate()->setModelData(editor, grid->model(), index);
}

void AllowanceTableForm::updateTable() {
    commitOpenEditor();
    // One snapshot serves both the check and the save, so what is stored is what was checked.
    const std::vector<AllowanceRow> entered = rows();
    std::optional<RowsRefusal> refusal;
    if (!ui::attempt([&] { refusal = allowanceRowsRefusal(company::connection(), kind_, entered); })) return;
    if (refusal) {
        ui::message(refusal->text, QStringLiteral("入力エラー"), ui::Icon::Critical);
        // A negative row marks a refusal that is not tied to a cell; the current cell then stays
        // where it is.
        if (refusal->row >= 0) grid->setCurrentCell(refusal->row, refusal->column);
        return;
    }
    if (!ui::ask(QStringLiteral("『%1』の諸手当表（%2）を更新しますか？").arg(allowanceName_, dates::longDate(date_)),
                 QStringLiteral("更新の確認")))
        return;
    // On failure modified_ keeps its value and the entries stay in the grid, so the user can try
    // again and closing still asks about unsaved changes. The busy cursor ends with the try block,
    // before either message.
    try {
        ui::BusyCursor busy;
        saveAllowanceVersion(company::connection(), kind_, allowance_, date_, entered);
    } catch (const Error& e) {
        ui::reportRolledBack(e);
        return;
    }
    modified_ = false;
    sourceLabel->setText(QStringLiteral("基準日の表です。"));
    ui::message(QStringLiteral("諸手当表を更新しました。"), QStringLiteral("更新"), ui::Icon::Information);
}

void AllowanceTableForm::showHelp() { help::showTopic(this, help::HelpArea::Wage, 4080); }

// Esc, the close box and the close button arrive here through reject(). The commit comes first so
// that text still in an editor counts as a change; declining the question returns without the base
// call, and the form stays open.
void AllowanceTableForm::done(int result) {
    commitOpenEditor();
    if (modified_ && !ui::ask(QStringLiteral("更新していない入力があります。更新せずに閉じますか？"), QStringLiteral("終了の確認"),
                              ui::Icon::Question, true))
        return;
    QDialog::done(result);
}

}  // namespace wage::design
