#include "masters/screens/categoryMasterForm.h"

#include "company/companyState.h"
#include "company/masterCodes.h"
#include "masters/categoryMaster.h"
#include "platform/dates.h"
#include "platform/fields.h"
#include "platform/frame.h"
#include "platform/recordGrid.h"
#include "platform/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

using frame::twips;

namespace masters {
namespace {

QLabel* label(QWidget* parent, const QString& text, int left, int top, int width, const char* objectName) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(objectName));
    l->setGeometry(twips(left), twips(top), twips(width), twips(255));
    return l;
}

QLineEdit* box(QWidget* parent, int left, int top, int width, const char* objectName) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(objectName));
    e->setGeometry(twips(left), twips(top), twips(width), twips(285));
    return e;
}

bool refuse(const std::optional<QString>& refusal, const QString& title) {
    if (!refusal) return true;
    ui::message(*refusal, title, ui::Icon::Critical);
    return false;
}

// The grid shows the dates as 2000/04/01.
const QString kGridStatement = QStringLiteral(
    "SELECT Code, 社員区分, replace(substr(設定年月日, 1, 10), '-', '/') AS 設定年月日 FROM 社員区分マスタ "
    "ORDER BY CAST(Code AS INTEGER)");

}  // namespace

CategoryMasterForm::CategoryMasterForm(QWidget* parent) : RecordFormBase(parent, help::HelpArea::Personnel, 3019) {
    setupUi();
    load();
}

void CategoryMasterForm::setupUi() {
    setObjectName(QStringLiteral("frmMastaSyain"));
    setWindowTitle(QStringLiteral("社員区分マスタ"));
    QWidget* c = content();
    const char* const captions[] = {"Code:", "社員区分:", "設定年月日:"};
    for (int i = 0; i < 3; ++i)
        label(c, QString::fromUtf8(captions[i]), 120, 120 + 360 * i, 1215, QStringLiteral("lblLabels(%1)").arg(i).toLatin1())
            ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    codeEdit = box(c, 1440, 60, 1755, "txtFields(0)");
    nameEdit = box(c, 1440, 420, 3375, "txtFields(1)");
    dateEdit = box(c, 1440, 780, 1755, "txtFields(2)");
    for (const auto& [text, top, width, name] : {std::tuple{"数字で1～99", 120, 1395, "Label1"},
                                                 std::tuple{"入力例： 2000/4/1", 840, 1800, "Label2"}})
        label(c, QString::fromUtf8(text), 3300, top, width, name)->setStyleSheet(QStringLiteral("color: blue;"));
    categoryGrid = new QTableView(c);
    categoryGrid->setObjectName(QStringLiteral("DataGrid1"));
    categoryGrid->setGeometry(twips(240), twips(1320), twips(5355), twips(2355));

    setupFrame(7650, 4290);

    fields::digitsOnly(codeEdit, 2);
    for (QLineEdit* e : {codeEdit, nameEdit, dateEdit}) fields::selectAllOnFocus(e);
    fields::enterMovesOn(this);
    codeEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    dateEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    validator.add(codeEdit, [this] { return isCodeValid(); });
    validator.add(nameEdit, [this] { return isNameValid(); });
    validator.add(dateEdit, [this] { return isDateValid(); });
}

QSqlDatabase CategoryMasterForm::connection() const { return company::connection(); }

void CategoryMasterForm::load() {
    try {
        const QSqlDatabase db = connection();
        records.open(db, categoryStatement());
        gridRows.open(db, kGridStatement);
        bindRecordGrid(categoryGrid, &gridRows, &records,
                       {{QStringLiteral("Code"), 750}, {QStringLiteral("社員区分"), 1875}, {QStringLiteral("設定年月日"), 1875}});
        // The evaluation and bonus files are attached now, before any transaction of the master.
        carrier_.attach(db, company::openFolderName());
    } catch (const Error& e) {
        ui::reportFailure(e);
    }
    setInputsEnabled(false);
    refreshButtons();
    showCurrent();
}

// --- showing a row ------------------------------------------------------------------------------

void CategoryMasterForm::showCurrent() {
    codeEdit->setText(records.value(QStringLiteral("Code")).toString());
    nameEdit->setText(records.value(QStringLiteral("社員区分")).toString());
    const QVariant since = records.value(QStringLiteral("設定年月日"));
    const QDate d = dates::fromStored(since);
    dateEdit->setText(d.isValid() ? dates::longDate(d) : since.toString());
}

void CategoryMasterForm::setInputsEnabled(bool enabled) {
    for (QLineEdit* e : {codeEdit, nameEdit, dateEdit}) e->setEnabled(enabled);
    // The list is hidden while a category is edited.
    categoryGrid->setVisible(!enabled);
    if (enabled) codeEdit->setFocus();
}

void CategoryMasterForm::clearForAdd() {
    statusLabel->setText(QStringLiteral("ﾚｺｰﾄﾞを追加します。"));
    for (QLineEdit* e : {codeEdit, nameEdit, dateEdit}) e->clear();
    codeBeforeEdit_.clear();
}

void CategoryMasterForm::beginEdit() {
    statusLabel->setText(QStringLiteral("ﾚｺｰﾄﾞを編集します。"));
    codeBeforeEdit_ = codeEdit->text();
}

// --- checks -------------------------------------------------------------------------------------

bool CategoryMasterForm::isCodeValid() {
    const QString code = company::paddedTwoDigitCode(codeEdit->text());
    codeEdit->setText(code);
    const bool checkDuplicate = isAdding || (isEditing && code != codeBeforeEdit_);
    try {
        return refuse(categoryCodeRefusal(connection(), code, !records.isEmpty(), checkDuplicate), QStringLiteral("入力エラー"));
    } catch (const Error& e) {
        ui::reportFailure(e);
        return false;
    }
}

bool CategoryMasterForm::isNameValid() { return refuse(categoryNameRefusal(nameEdit->text()), QStringLiteral("入力のエラー")); }

bool CategoryMasterForm::isDateValid() { return refuse(categoryDateRefusal(dateEdit->text()), QStringLiteral("入力エラー")); }

bool CategoryMasterForm::checkAll() {
    const std::pair<QLineEdit*, bool (CategoryMasterForm::*)()> checks[] = {
        {codeEdit, &CategoryMasterForm::isCodeValid},
        {nameEdit, &CategoryMasterForm::isNameValid},
        {dateEdit, &CategoryMasterForm::isDateValid}};
    for (const auto& [field, check] : checks) {
        if (!(this->*check)()) {
            field->setFocus();
            return false;
        }
    }
    return true;
}

// --- storing ------------------------------------------------------------------------------------

QVariant CategoryMasterForm::store(const QSqlDatabase& db) {
    const Category category{codeEdit->text(), nameEdit->text(), dates::parse(dateEdit->text()).value_or(QDate())};
    storeCategory(carrier_.get(), db, category, isAdding ? QString() : codeBeforeEdit_);
    return category.code;
}

bool CategoryMasterForm::isDeletable() {
    try {
        if (const auto refusal = categoryDeleteRefusal(connection(), records.value(QStringLiteral("Code")).toString())) {
            ui::reportFailure(*refusal);
            return false;
        }
    } catch (const Error& e) {
        ui::reportFailure(e);
        return false;
    }
    return true;
}

QString CategoryMasterForm::deleteQuestion() const {
    return QStringLiteral(" %1 %2 を削除しますか？\nこの社員区分を使う賃金表・評価・賞与の設定も削除されます。")
        .arg(records.value(QStringLiteral("Code")).toString(), records.value(QStringLiteral("社員区分")).toString());
}

void CategoryMasterForm::deleteCurrent(const QSqlDatabase& db) {
    deleteCategory(carrier_.get(), db, records.value(QStringLiteral("Code")).toString());
}

}  // namespace masters
