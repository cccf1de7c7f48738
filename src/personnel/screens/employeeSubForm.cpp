/*
 * Loads one employee's rows for a sub-form and supplies the checks and stored values that editing
 * them needs. The derived form's constructor builds its widgets first and then calls
 * loadEmployeeRows, which fills the header, reads the switches, lets the form read its lists and
 * opens the rows under the employee's code. When an edit begins, the row's stored key is
 * remembered, so the duplicate test and a later update can still refer to the old key. Leaving a
 * field and checking before a store both go through the derived form's isFieldValid.
 */
#include "personnel/screens/employeeSubForm.h"

#include "company/companyState.h"
#include "personnel/screens/formParts.h"
#include "platform/errors.h"
#include "platform/screens/frame.h"
#include "platform/screens/help.h"
#include "platform/screens/recordGrid.h"
#include "platform/screens/ui.h"

#include <QLabel>
#include <QTableView>

using frame::twips;

EmployeeSubForm::EmployeeSubForm(const personnel::ShownEmployee& employee, QWidget* parent, int helpTopic)
    : RecordFormBase(parent, help::HelpArea::Personnel, helpTopic), employee_(employee) {}

void EmployeeSubForm::addEmployeeHeader(const QString& nameCaption, const HeaderLayout& layout) {
    QWidget* c = content();
    personnel::captionLabel(c, QStringLiteral("社員Code:"), 120, 120, layout.captionWidth);
    employeeCodeLabel = personnel::orangeLabel(c, layout.valueLeft, 120, layout.codeWidth);
    employeeCodeLabel->setObjectName(QStringLiteral("Label1"));
    personnel::captionLabel(c, nameCaption, 120, 480, layout.captionWidth);
    employeeNameLabel = personnel::orangeLabel(c, layout.valueLeft, 480, layout.nameWidth);
    employeeNameLabel->setObjectName(QStringLiteral("Label2"));
}

void EmployeeSubForm::addRowGrid(int left, int top, int width, int height) {
    rowGrid = new QTableView(content());
    rowGrid->setObjectName(QStringLiteral("DataGrid1"));
    rowGrid->setGeometry(twips(left), twips(top), twips(width), twips(height));
    rowGrid->setStyleSheet(QStringLiteral("QTableView { background-color: rgb(255,255,192); }"));
}

QSqlDatabase EmployeeSubForm::connection() const { return company::connection(); }

// Needs the header labels, so addEmployeeHeader must have run. It calls pure virtual methods,
// which reach the derived form only once this base class's own constructor has finished.
void EmployeeSubForm::loadEmployeeRows() {
    employeeCodeLabel->setText(employee_.code);
    employeeNameLabel->setText(employee_.name);
    // A step that throws skips the ones after it, and loaded_ then keeps addAllowed false.
    loaded_ = ui::attempt([&] {
        const QSqlDatabase db = connection();
        switches_ = personnel::readInputSwitches(db);
        readFormData(db);
        records.open(db, rowsStatement(), {employee_.code});
    });
    applySwitches();
    setInputsEnabled(false);
    refreshButtons();
}

void EmployeeSubForm::openGrid(const QSqlDatabase& db, const QString& statement,
                               const QVector<std::pair<QString, int>>& columns) {
    gridList_.open(db, statement, {employee_.code});
    bindRecordGrid(rowGrid, &gridList_, &records, columns);
}

QString EmployeeSubForm::rowEmployee() const { return records.value(QStringLiteral("社員Code")).toString(); }

bool EmployeeSubForm::switchedOn(const char* column) const { return switches_.on(QString::fromUtf8(column)); }

QVariant EmployeeSubForm::keptValue(const QString& column) const {
    return isEditing ? records.value(column) : QVariant();
}

void EmployeeSubForm::beginEdit() { keyBeforeEdit_ = records.value(keyColumn()); }

bool EmployeeSubForm::isKeyFree(bool keyChanged, const std::function<bool(const QSqlDatabase&)>& taken,
                                const QString& message, const QString& title) {
    // An edit that leaves key "2" as it is must skip the look-up, which would find the row itself;
    // changing it to "3" is looked up, and so is every new row.
    if (!isAdding && !(isEditing && keyChanged)) return true;
    try {
        if (taken(connection())) return personnel::refuseField(message, title);
    } catch (const Error& e) {
        ui::reportFailure(e);
        return false;
    }
    return true;
}

void EmployeeSubForm::checkOnLeave(std::initializer_list<QWidget*> fields) {
    // The check runs long after this loop has ended, so the lambda copies the pointer instead of
    // referring to the loop variable.
    for (QWidget* field : fields) validator.add(field, [this, field] { return isFieldValid(field); });
}

bool EmployeeSubForm::allFieldsValid(std::initializer_list<QWidget*> fields) {
    for (QWidget* field : fields) {
        // Stopping at the first refusal keeps the user to one message at a time.
        if (!isFieldValid(field)) {
            field->setFocus();
            return false;
        }
    }
    return true;
}
