#pragma once
// The family of one employee (家族情報): the employee's rows of 家族テーブル in numeric order of
// the relationship, with a grid of the same rows and the editing cycle of the record forms.
#include "personnel/inputSwitches.h"
#include "personnel/optionGroup.h"
#include "platform/codeCombo.h"
#include "platform/recordForm.h"

#include <QVector>
#include <array>

class QLabel;
class QLineEdit;
class QRadioButton;
class QTableView;

class frmJinjiKazoku : public RecordFormBase {
    Q_OBJECT
public:
    explicit frmJinjiKazoku(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;           // 社員Code
    QLabel* Label2 = nullptr;           // 社員氏名
    QLineEdit* txtFields2 = nullptr;    // 氏名
    QLineEdit* txtFields3 = nullptr;    // フリガナ
    QVector<QRadioButton*> optMode;     // the kana form of captured readings
    CodeCombo* DataCombo1 = nullptr;    // 続柄
    QLineEdit* txtFields6 = nullptr;    // 生年月日
    // The option groups 0 性別, 1 扶養, 2 同居, 3 障害: code 1 Option1, 2 Option2, 3 Option3.
    QVector<QRadioButton*> Option1, Option2, Option3;
    QTableView* DataGrid1 = nullptr;

    // The grid's list: the family rows with the masters' names.
    Recordset gridList;

    // true when the control's content is refused (its message has been shown): the name,
    // reading and birth-date boxes and the relationship drop-down.
    bool CheckInputError(QWidget* control);
    // A kana-form option was clicked: the kana form of captured readings (shared with the
    // employee record form; opening the form shows 半角ｶﾀｶﾅ and leaves the setting as it is).
    void optMode_Click(int index);

    // The 続柄 of the row being edited.
    QString relationshipBeforeEdit;

protected:
    void showCurrent() override;
    void setInputsEnabled(bool enabled) override;
    void clearForAdd() override;
    void beginEdit() override;
    bool checkAll() override;
    QVariant store(const QSqlDatabase& db) override;
    QString deleteQuestion() const override;
    void deleteCurrent(const QSqlDatabase& db) override;
    QString keyColumn() const override { return QStringLiteral("続柄"); }
    bool addAllowed() const override { return loaded_; }
    int statusMarginTwips() const override { return 1500; }
    QSqlDatabase connection() const override;

private:
    void setupUi();
    void Form_Load();
    // Starts the capture of the name's reading into the reading box.
    void hookReadingCapture();
    // Enter on an option button: the next control, and from the 障害 group back to the top.
    void optionEnter(int group);
    bool boxOn(QLineEdit* box) const;

    personnel::InputSwitches switches_;
    std::array<personnel::OptionGroup, 4> groups_;
    bool loaded_ = false;
};
