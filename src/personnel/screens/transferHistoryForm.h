#pragma once
// The transfer history of one employee (異動履歴): the employee's rows of 異動テーブル newest
// first, with the date-effective choice lists and the editing cycle of the record forms.
#include "personnel/screens/employeeSubForm.h"
#include "personnel/transferHistory.h"
#include "platform/screens/codeCombo.h"

#include <QDate>
#include <array>

class QLabel;
class QLineEdit;
class MultiLineBox;

class TransferHistoryForm : public EmployeeSubForm {
    Q_OBJECT
public:
    explicit TransferHistoryForm(const personnel::ShownEmployee& employee, QWidget* parent = nullptr);

    QLineEdit* transferDateEdit = nullptr;  // 異動日
    MultiLineBox* commentEdit = nullptr;  // コメント
    QLineEdit* gradeEdit = nullptr;         // 等級
    // 異動事由 to コース, by personnel::transfer::Choice.
    std::array<CodeCombo*, personnel::transfer::ChoiceCount> choiceBoxes{};
    QLabel* payStepLabel = nullptr;       // 号俸 (shown only)
    QLabel* evaluationLabel = nullptr;    // 評語 (shown only)
    QLabel* dateEffectiveNote = nullptr;  // the note on the date-effective items

    // The 異動日 and 等級 boxes; false when refused (its message has been shown).
    bool isFieldValid(QWidget* field) override;
    // The check of a combo when it is left; false when it is refused (message shown).
    bool isChoiceValid(personnel::transfer::Choice choice);
    // A combo receives the focus: its list is read again for the 異動日 (date-effective lists).
    void offerChoicesOnEntry(personnel::transfer::Choice choice);

protected:
    void readFormData(const QSqlDatabase& db) override;
    QString rowsStatement() const override;
    void applySwitches() override;
    void showCurrent() override;
    void setInputsEnabled(bool enabled) override;
    void clearForAdd() override;
    void beginEdit() override;
    bool checkAll() override;
    QVariant store(const QSqlDatabase& db) override;
    QString deleteQuestion() const override;
    void deleteCurrent(const QSqlDatabase& db) override;
    QString keyColumn() const override { return QStringLiteral("異動日"); }
    int statusMarginTwips() const override { return 4360; }

private:
    void setupUi();
    bool isDateValid();
    bool isGradeValid();
    // Reads the combo's list for the date in the 異動日 box. False after telling the user that
    // nothing is offered (the focus then goes to the 異動日 box).
    bool refreshChoiceList(personnel::transfer::Choice choice);
    bool fieldOn(QWidget* field) const;
    // A refusal of the list: the text, and while its master holds nothing to choose, a second
    // paragraph saying where to register it (company::withEmptyMasterAdvice).
    QString withWayOn(personnel::transfer::Choice choice, const QString& refusal) const;
    // The lists of the dated combos as a stored row shows them: every code named at its 異動日.
    void showNamesOn(const QDate& date);

    // Per list: its master holds nothing to choose (transfer::masterHasNoChoice), read at opening.
    // An empty コースマスタ leaves the course to be passed over.
    std::array<bool, personnel::transfer::ChoiceCount> masterHasNoChoice_{};
    // The 所属大 whose section 所属小 holds; 所属小 is cleared when 所属大 changes from it.
    QString divisionOfSection_;
    QString reasonBeforeEdit_;
    bool courseEmptyTold_ = false;
    bool leavingForDate_ = false;
};
