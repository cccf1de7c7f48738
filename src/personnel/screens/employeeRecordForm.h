#pragma once
// The employee record form: the rows of 履歴書テーブル one employee at a time, with the list of
// the same rows beside them, the field rules of every item, the editing cycle, and the buttons
// to the employee's transfer history, family and qualifications.
#include "company/codeCarryOver.h"
#include "personnel/employeeRecords.h"
#include "personnel/screens/employeeSubForm.h"
#include "personnel/screens/formParts.h"
#include "personnel/inputSwitches.h"
#include "personnel/screens/optionGroup.h"
#include "platform/screens/recordForm.h"

#include <array>

class CodeCombo;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

class EmployeeRecordForm : public RecordFormBase {
    Q_OBJECT
public:
    // Opens on the rows of the source; the one-employee source reads the employee oneCode.
    explicit EmployeeRecordForm(personnel::RecordSource source, const QString& oneCode = {}, QWidget* parent = nullptr);

    // The text boxes.
    enum TextBox { Code, Name, Reading, BirthDate, JoinDate, Postcode, Address1, Address2, Tel, Fax, TextBoxCount };
    // The lists, in the order of personnel::masterLists().
    enum Choice { Education, Birthplace, Housing, Hiring, Free1, Free2, Free3, Free4, Free5, ChoiceCount };
    // The option groups 性別, 婚姻区分, 世帯主区分, in the order of personnel::optionColumns(); each
    // with the buttons of the codes 1 ("－"), 2 and 3.
    enum OptionItem { Sex, Marital, Householder, OptionItemCount };

    std::array<QLineEdit*, TextBoxCount> textBoxes{};
    std::array<QLabel*, TextBoxCount> textBoxCaptions{};
    std::array<CodeCombo*, ChoiceCount> choiceBoxes{};
    // The captions of the lists; those of the free items are the titles the company gave them.
    std::array<QLabel*, ChoiceCount> choiceCaptions{};
    std::array<personnel::OptionGroup, OptionItemCount> optionGroups;
    // The kana form of the reading (shared with the family form).
    personnel::ReadingFormButtons readingForms;
    QLabel* ageLabel = nullptr;
    QLabel* serviceYearsLabel = nullptr;
    QTableView* employeeGrid = nullptr;
    QPushButton* transfersButton = nullptr;       // 異動
    QPushButton* familyButton = nullptr;          // 家族
    QPushButton* qualificationsButton = nullptr;  // 資格・免許

    // The code the record had when editing began.
    QString codeBeforeEdit;

    personnel::RecordSource source() const { return source_; }

    // The rule of a text box when it is left; false when it is refused (its message has been
    // shown). The code box gets its leading zeros here.
    bool isTextBoxValid(TextBox box);
    // The rule of a list when it is left; false when it is refused (message shown).
    bool isChoiceValid(Choice choice);

    // The sub-table buttons: the transfer history, family or qualifications of the shown employee.
    void openTransferHistory();
    void openFamily();
    void openQualifications();

protected:
    void showCurrent() override;
    void setInputsEnabled(bool enabled) override;
    void clearForAdd() override;
    void beginEdit() override;
    bool checkAll() override;
    QVariant store(const QSqlDatabase& db) override;
    QString deleteQuestion() const override;
    void deleteCurrent(const QSqlDatabase& db) override;
    QString keyColumn() const override { return QStringLiteral("社員Code"); }
    void updateRecordButtons(bool hasRows) override;
    bool addAllowed() const override { return source_ == personnel::RecordSource::AllInService && loaded_; }
    QSqlDatabase connection() const override;
    void requeryAfterChange() override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setupUi();
    void loadRecords();
    void applySwitches();
    // The age or the length of service: whole years from the date in the box to today.
    void showYearsSince(TextBox box);
    personnel::EmployeeRecord shownRecord() const;
    // The employee as the boxes show him, for a sub-form.
    personnel::ShownEmployee shownEmployee() const;
    bool switchedOffText(TextBox box) const;
    // Whether a list can be chosen in: its switch is on and, for a free item, it is in use.
    bool choiceEnterable(Choice choice) const;

    personnel::RecordSource source_;
    QString oneCode_;  // the employee of the one-employee source
    personnel::InputSwitches switches_;
    std::array<QVariant, OptionItemCount> optionsBeforeEdit_;
    bool loaded_ = false;
    // Carries a changed or deleted code into the employee's rows in every company file.
    company::FormCodeCarrier carrier_;
};
