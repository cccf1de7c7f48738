#pragma once
// The transfer history of one employee (異動履歴): the employee's rows of 異動テーブル newest
// first, with the date-effective choice lists and the editing cycle of the record forms.
#include "personnel/inputSwitches.h"
#include "personnel/transferHistory.h"
#include "platform/codeCombo.h"
#include "platform/recordForm.h"

#include <QVector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;

class frmJinjiIdou2 : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmJinjiIdou2(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;               // 社員Code
    QLabel* Label2 = nullptr;               // 氏名
    QLineEdit* txtFields0 = nullptr;        // 異動日
    QPlainTextEdit* txtFields1 = nullptr;   // コメント
    QLineEdit* txtFields2 = nullptr;        // 等級
    QVector<CodeCombo*> DataCombo1;         // 0 異動事由 .. 6 コース (personnel::transfer::Choice)
    QLabel* Label3_1 = nullptr;             // 号俸 (shown only)
    QLabel* Label3_2 = nullptr;             // 評語 (shown only)
    QLabel* Label6 = nullptr;               // the note on the date-effective items

    // The 異動日 and 等級 boxes; true when the box is invalid (its message has been shown).
    bool CheckInputError(QWidget* field);
    // The check of a combo when it is left; false when it is refused (message shown).
    bool DataCombo1_Validate(int index);
    // A combo receives the focus: its list is read again for the 異動日 (date-effective lists).
    void DataCombo1_GotFocus(int index);

    // The stored 異動日 of the row being edited (the uniqueness test and the row to update).
    QVariant dateBeforeEdit;

protected:
    void showCurrent() override;
    void setInputsEnabled(bool enabled) override;
    void clearForAdd() override;
    void beginEdit() override;
    bool checkAll() override;
    QVariant store(const QSqlDatabase& db) override;
    QString deleteQuestion() const override;
    void deleteCurrent(const QSqlDatabase& db) override;
    QString keyColumn() const override { return QStringLiteral("異動日"); }
    bool addAllowed() const override { return loaded_; }
    int statusMarginTwips() const override { return 4360; }
    QSqlDatabase connection() const override;

private:
    void setupUi();
    void Form_Load();
    // Reads the combo's list for the date in the 異動日 box. False after telling the user that
    // nothing is offered (the focus then goes to the 異動日 box).
    bool refreshChoiceList(int index);
    bool fieldOn(QWidget* field) const;
    CodeCombo::List sectionsOf(const QString& division) const;

    personnel::InputSwitches switches_;
    CodeCombo::List fullLists_[personnel::transfer::ChoiceCount];
    QVector<personnel::transfer::SectionRow> allSections_;
    bool courseEmpty_ = false;
    bool loaded_ = false;
    // The 所属大 whose section 所属小 holds; 所属小 is cleared when 所属大 changes from it.
    QString divisionOfSection_;
    QString reasonBeforeEdit_;
    bool courseEmptyTold_ = false;
    bool leavingForDate_ = false;
};
