#pragma once
// The employee record form: the rows of 履歴書テーブル one employee at a time, with the list of
// the same rows beside them, the field rules of every item, the editing cycle, and the buttons
// to the employee's transfer history, family and qualifications.
#include "personnel/employeeRecords.h"
#include "personnel/inputSwitches.h"
#include "personnel/optionGroup.h"
#include "platform/recordForm.h"

#include <QVector>
#include <array>

class CodeCombo;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;

class frmRireki : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmRireki(QWidget* parent = nullptr);

    // 社員Code, 氏名, フリガナ, 生年月日, 入社日, 郵便番号, 住所1, 住所2, 電話番号, fax番号.
    QVector<QLineEdit*> txtFields;
    // Captions of the items; 14 to 18 are the free items, titled by the company information.
    QVector<QLabel*> lblLabels;
    // 最終学歴, 出身地, 住宅区分, 採用区分, 自由1 to 自由5.
    QVector<CodeCombo*> DataCombo1;
    // The option groups 性別 (0), 婚姻区分 (1), 世帯主区分 (2): Option1 is code 1 ("－"),
    // Option2 code 2, Option3 code 3.
    QVector<QRadioButton*> Option1;
    QVector<QRadioButton*> Option2;
    QVector<QRadioButton*> Option3;
    QVector<QGroupBox*> optionFrames;
    // The kana form of the reading: 半角ｶﾀｶﾅ (8), 全角カタカナ (4), 全角ひらがな (36).
    QVector<QRadioButton*> optMode;
    QLabel* Label5 = nullptr;  // age
    QLabel* Label6 = nullptr;  // length of service
    QTableView* DataGrid1 = nullptr;
    QPushButton* Command2 = nullptr;  // 異動
    QPushButton* Command3 = nullptr;  // 家族
    QPushButton* Command4 = nullptr;  // 資格・免許

    // The code the record had when editing began.
    QString codeBeforeEdit;

    personnel::RecordSource source() const { return source_; }

    // The checks of the text boxes; true when the box is invalid (its message has been shown).
    // The code box gets its leading zeros here.
    bool CheckInputError(QWidget* control);
    // The rule when a box or list is left; false keeps the focus there.
    bool txtFields_Validate(int index);
    bool DataCombo1_Validate(int index);

    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void optMode_Click(int index);
    void txtFields_Change(int index);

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
    void Form_Load();
    // The name box fills the reading box with the kana of the typed name.
    void hookReadingCapture();
    void applySwitches();
    personnel::EmployeeRecord shownRecord() const;
    bool switchedOffText(int index) const;
    // Whether a list can be chosen in: its switch is on and, for a free item, it is in use.
    bool comboEnterable(int index) const;

    personnel::RecordSource source_ = personnel::RecordSource::AllInService;
    QString oneCode_;  // the employee of the one-employee source
    personnel::InputSwitches switches_;
    std::array<personnel::OptionGroup, 3> optionGroups_;
    std::array<QVariant, 3> optionsBeforeEdit_;
    bool loaded_ = false;
};
