#include "masters/screens/freeMasterForm.h"

#include "company/companyState.h"
#include "masters/freeMasters.h"
#include "platform/screens/ui.h"

#include <QLabel>
#include <QLineEdit>
#include <QTableView>

namespace masters {

// The free masters test a typed code's range before padding it, test the empty boxes on saving
// with the save's own messages, and ask the delete question without an icon.
FreeMasterForm::FreeMasterForm(int number, QWidget* parent) : CodeMasterForm(parent, 3009 + number, EditorRules{}), number_(number) {
    setupUi();
    load();
}

void FreeMasterForm::setupUi() {
    setObjectName(QStringLiteral("frmMastaGiyuu%1").arg(number_));
    setupCodeAndName({});
    finishSetup();
}

void FreeMasterForm::load() {
    ui::attempt([&] { title_ = freeMasterTitles(connection())[size_t(number_ - 1)]; });
    // The title names the window, the name box and the grid's name column; it is never part of
    // a statement, so any title works.
    setWindowTitle(title_);
    nameLabel->setText(number_ == 4 ? title_ : title_ + QStringLiteral(":"));
    loadEntries(freeMasterStatement(number_), freeMasterStatement(number_),
                {{QStringLiteral("Code"), 750}, {freeNameColumn(number_), 1875}});
    entryGrid->model()->setHeaderData(1, Qt::Horizontal, title_);
}

QString FreeMasterForm::nameColumn() const { return freeNameColumn(number_); }

std::optional<QString> FreeMasterForm::codeRefusal(const QString& code, bool checkDuplicate) const {
    return freeCodeRefusal(connection(), number_, code, !records.isEmpty(), checkDuplicate);
}

std::optional<QString> FreeMasterForm::nameRefusal(const QString& name) const { return freeNameRefusal(name, nameLabel->text()); }

QVariant FreeMasterForm::store(const QSqlDatabase& db) {
    const FreeEntry entry{codeEdit->text(), nameEdit->text()};
    storeFreeEntry(carrier_.get(), db, number_, entry, isAdding ? QString() : codeBeforeEdit_, nameLabel->text());
    return entry.code;
}

bool FreeMasterForm::isDeletable() {
    return passes([this] { return freeDeleteRefusal(connection(), number_, records.value(QStringLiteral("Code")).toString()); });
}

QString FreeMasterForm::deleteQuestion() const {
    return QStringLiteral(" %1 %2 を削除しますか？").arg(records.value(QStringLiteral("Code")).toString(), records.value(nameColumn()).toString());
}

void FreeMasterForm::deleteCurrent(const QSqlDatabase& db) {
    deleteFreeEntry(carrier_.get(), db, number_, records.value(QStringLiteral("Code")).toString());
}

}  // namespace masters
