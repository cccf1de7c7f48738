/*
 * Maintains the list of statistic titles, each a code with its text, as a record form.
 * RecordFormBase provides the record handling and the buttons; the methods here supply what is
 * particular to titles: the fields, the checks, the write and the deletion. The form starts in
 * browsing state with locked boxes and a visible grid, and adding or editing swaps the two.
 * isAdding, isEditing and codeBeforeEdit_ together decide whether a code is checked for duplicates
 * and which stored title a write refers to.
 */
#include "wage/analysis/screens/statisticTitleForm.h"

#include "company/companyState.h"
#include "platform/errors.h"
#include "platform/screens/fields.h"
#include "platform/screens/frame.h"
#include "platform/screens/recordGrid.h"
#include "platform/screens/ui.h"
#include "wage/analysis/statistics.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using frame::twips;

namespace wage::analysis {

// load needs the grid and boxes from setupUi, as it binds the records to the one and shows the
// current record in the others.
StatisticTitleForm::StatisticTitleForm(QWidget* parent) : RecordFormBase(parent, help::HelpArea::Wage, 4032) {
    setupUi();
    load();
}

void StatisticTitleForm::setupUi() {
    setObjectName(QStringLiteral("frmCMastaToukeichingin"));
    setWindowTitle(QStringLiteral("統計賃金名称設定"));
    QWidget* c = content();

    auto* codeLabel = new QLabel(QStringLiteral("Code:"), c);
    codeLabel->setObjectName(QStringLiteral("lblLabels(0)"));
    codeLabel->setGeometry(twips(120), twips(180), twips(975), twips(285));
    codeLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    codeEdit = new QLineEdit(c);
    codeEdit->setObjectName(QStringLiteral("txtFields(0)"));
    codeEdit->setGeometry(twips(1140), twips(180), twips(1755), twips(285));

    auto* titleLabel = new QLabel(QStringLiteral("統計賃金タイトル:"), c);
    titleLabel->setObjectName(QStringLiteral("lblLabels(1)"));
    titleLabel->setGeometry(twips(1140), twips(540), twips(3000), twips(285));
    titleEdit = new QLineEdit(c);
    titleEdit->setObjectName(QStringLiteral("txtFields(1)"));
    titleEdit->setGeometry(twips(1140), twips(840), twips(5355), twips(285));

    titleGrid = new QTableView(c);
    titleGrid->setObjectName(QStringLiteral("DataGrid1"));
    titleGrid->setGeometry(twips(240), twips(1320), twips(7215), twips(2355));

    setupFrame(7680, 4395);

    fields::digitsOnly(codeEdit, 4);
    fields::selectAllOnFocus(codeEdit);
    fields::selectAllOnFocus(titleEdit);
    fields::enterMovesOn(this);
    validator.add(codeEdit, [this] { return isCodeValid(); });
    validator.add(titleEdit, [this] { return isTitleValid(); });
}

QSqlDatabase StatisticTitleForm::connection() const { return company::connection(); }

// The records are opened before the grid is bound to them. The three calls after the guarded block
// run even if the read fails, so the form still comes up locked and with its buttons set.
void StatisticTitleForm::load() {
    ui::attempt([&] {
        records.open(connection(), statisticTitlesStatement());
        bindRecordGrid(titleGrid, &records, &records,
                       {{QStringLiteral("Code"), 750}, {QStringLiteral("統計賃金タイトル"), 5400}});
    });
    setInputsEnabled(false);
    refreshButtons();
    showCurrent();
}

void StatisticTitleForm::showCurrent() {
    codeEdit->setText(records.value(QStringLiteral("Code")).toString());
    titleEdit->setText(records.value(QStringLiteral("統計賃金タイトル")).toString());
}

// Boxes and grid are never offered together: while the boxes are open the grid is hidden, so no
// other row can be picked in it under an unfinished entry.
void StatisticTitleForm::setInputsEnabled(bool enabled) {
    codeEdit->setEnabled(enabled);
    titleEdit->setEnabled(enabled);
    // The list is hidden while a title is added or edited.
    titleGrid->setVisible(!enabled);
    if (enabled) codeEdit->setFocus();
}

// An added title has no earlier code, so the one remembered from a previous edit is dropped.
void StatisticTitleForm::clearForAdd() {
    statusLabel->setText(QStringLiteral("ﾚｺｰﾄﾞを追加します。"));
    codeEdit->clear();
    titleEdit->clear();
    codeBeforeEdit_.clear();
}

// Must run while the box still shows the stored code: isCodeValid compares against this copy, and
// store uses it to name the title being changed.
void StatisticTitleForm::beginEdit() {
    statusLabel->setText(QStringLiteral("ﾚｺｰﾄﾞを編集します。"));
    codeBeforeEdit_ = codeEdit->text();
}

bool StatisticTitleForm::isCodeValid() {
    // The padding comes first, so a refused code stays padded in its box.
    const QString code = paddedStatisticCode(codeEdit->text());
    codeEdit->setText(code);
    // An edited title that keeps its code would otherwise be refused as a duplicate of itself.
    // Editing 1001 and leaving it at 1001 skips the duplicate check; changing it to 1002 requires
    // it, as does any added code.
    const bool checkDuplicate = isAdding || (isEditing && code != codeBeforeEdit_);
    std::optional<QString> refusal;
    // A failed database check counts as a refusal, so a code that could not be verified is not
    // accepted.
    if (!ui::attempt([&] { refusal = statisticCodeRefusal(connection(), code, checkDuplicate); })) return false;
    if (!refusal) return true;
    ui::message(*refusal, QStringLiteral("入力エラー"), ui::Icon::Critical);
    return false;
}

bool StatisticTitleForm::isTitleValid() {
    const std::optional<QString> refusal = statisticTitleRefusal(titleEdit->text());
    if (!refusal) return true;
    ui::message(*refusal, QStringLiteral("入力のエラー"), ui::Icon::Critical);
    return false;
}

// Empty fields are looked for first, before isCodeValid pads the code and writes it back to the
// box. The first field that fails takes the focus, and the remaining checks are skipped.
bool StatisticTitleForm::checkAll() {
    // An empty field is refused at the update whatever the list holds: no title is stored
    // without its code or its title.
    const std::pair<QLineEdit*, QString> required[] = {{codeEdit, QStringLiteral("Code")},
                                                       {titleEdit, QStringLiteral("統計賃金タイトル")}};
    for (const auto& [field, name] : required) {
        if (field->text().isEmpty()) {
            ui::message(QStringLiteral("未入力は許されません。･･･") + name, QStringLiteral("入力エラー"), ui::Icon::Critical);
            field->setFocus();
            return false;
        }
    }
    if (!isCodeValid()) {
        codeEdit->setFocus();
        return false;
    }
    if (!isTitleValid()) {
        titleEdit->setFocus();
        return false;
    }
    return true;
}

// Reads the code from the box, where isCodeValid has left it padded. An empty old code stands for
// an addition; changing 1001 to 1002 passes 1001 along as the old one. The returned code is the
// new one.
QVariant StatisticTitleForm::store(const QSqlDatabase& db) {
    const StatisticTitle title{codeEdit->text(), titleEdit->text()};
    storeStatisticTitle(db, title, isAdding ? QString() : codeBeforeEdit_);
    return title.code;
}

// Both values go into a single arg call, so a percent sign followed by a digit inside a title is
// not taken for a placeholder.
QString StatisticTitleForm::deleteQuestion() const {
    return QStringLiteral(" %1 %2 を削除しますか？")
        .arg(records.value(QStringLiteral("Code")).toString(), records.value(QStringLiteral("統計賃金タイトル")).toString());
}

// Takes the code from the current record, as deleteQuestion does, so the title deleted is the one
// the question named as long as the current record has not moved.
void StatisticTitleForm::deleteCurrent(const QSqlDatabase& db) {
    deleteStatisticTitle(db, records.value(QStringLiteral("Code")).toString());
}

}  // namespace wage::analysis
