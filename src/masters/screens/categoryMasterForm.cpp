#include "masters/screens/categoryMasterForm.h"

#include "masters/categoryMaster.h"
#include "platform/dates.h"
#include "platform/screens/frame.h"

#include <QLabel>
#include <QLineEdit>

using frame::twips;

namespace masters {

CategoryMasterForm::CategoryMasterForm(QWidget* parent) : CodeMasterForm(parent, 3019) {
    setupUi();
    // The grid shows the dates as 2000/04/01.
    loadEntries(categoryStatement(),
                QStringLiteral("SELECT Code, 社員区分, replace(substr(設定年月日, 1, 10), '-', '/') AS 設定年月日 "
                               "FROM 社員区分マスタ ORDER BY CAST(Code AS INTEGER)"),
                {{QStringLiteral("Code"), 750}, {QStringLiteral("社員区分"), 1875}, {QStringLiteral("設定年月日"), 1875}});
}

void CategoryMasterForm::setupUi() {
    setObjectName(QStringLiteral("frmMastaSyain"));
    setWindowTitle(QStringLiteral("社員区分マスタ"));
    setupCodeAndName(QStringLiteral("社員区分:"));
    QWidget* c = content();
    auto* caption = new QLabel(QStringLiteral("設定年月日:"), c);
    caption->setObjectName(QStringLiteral("lblLabels(2)"));
    caption->setGeometry(twips(120), twips(840), twips(1215), twips(255));
    caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dateEdit = new QLineEdit(c);
    dateEdit->setObjectName(QStringLiteral("txtFields(2)"));
    dateEdit->setGeometry(twips(1440), twips(780), twips(1755), twips(285));
    dateEdit->setAttribute(Qt::WA_InputMethodEnabled, false);
    auto* example = new QLabel(QStringLiteral("入力例： 2000/4/1"), c);
    example->setObjectName(QStringLiteral("Label2"));
    example->setGeometry(twips(3300), twips(840), twips(1800), twips(255));
    example->setStyleSheet(QStringLiteral("color: blue;"));
    checkedFields.push_back({dateEdit, [this] { return isDateValid(); }});
    finishSetup();
}

std::optional<QString> CategoryMasterForm::codeRefusal(const QString& code, bool checkDuplicate) const {
    return categoryCodeRefusal(connection(), code, !records.isEmpty(), checkDuplicate);
}

std::optional<QString> CategoryMasterForm::nameRefusal(const QString& name) const { return categoryNameRefusal(name); }

bool CategoryMasterForm::isDateValid() { return passes(categoryDateRefusal(dateEdit->text()), QStringLiteral("入力エラー")); }

void CategoryMasterForm::showCurrent() {
    CodeMasterForm::showCurrent();
    const QVariant since = records.value(QStringLiteral("設定年月日"));
    const QDate d = dates::fromStored(since);
    dateEdit->setText(d.isValid() ? dates::longDate(d) : since.toString());
}

QVariant CategoryMasterForm::store(const QSqlDatabase& db) {
    const Category category{codeEdit->text(), nameEdit->text(), dates::parse(dateEdit->text()).value_or(QDate())};
    storeCategory(carrier_.get(), db, category, isAdding ? QString() : codeBeforeEdit_);
    return category.code;
}

bool CategoryMasterForm::isDeletable() {
    return passesDeleteCheck([this] { return categoryDeleteRefusal(connection(), records.value(QStringLiteral("Code")).toString()); });
}

QString CategoryMasterForm::deleteQuestion() const {
    return QStringLiteral(" %1 %2 を削除しますか？\nこの社員区分を使う賃金表・評価・賞与の設定も削除されます。")
        .arg(records.value(QStringLiteral("Code")).toString(), records.value(QStringLiteral("社員区分")).toString());
}

void CategoryMasterForm::deleteCurrent(const QSqlDatabase& db) {
    deleteCategory(carrier_.get(), db, records.value(QStringLiteral("Code")).toString());
}

}  // namespace masters
