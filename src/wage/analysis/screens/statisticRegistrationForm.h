#pragma once
// The statistics-wage registration (frmCToukeichingin, "統計賃金登録"): the user picks a
// statistic by its title, edits its ages and amounts on twenty lines, and the update replaces
// all of the statistic's rows in one transaction.
#include <QDialog>
#include <QString>
#include <array>

class CodeCombo;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace fields {
class Validator;
}

namespace wage::analysis {

class StatisticRegistrationForm : public QDialog {
    Q_OBJECT
public:
    static constexpr int kLines = 20;

    explicit StatisticRegistrationForm(QWidget* parent = nullptr);

    CodeCombo* statisticCombo = nullptr;           // DataCombo1
    std::array<QLineEdit*, kLines> ageEdits{};     // Text1(0) to Text1(19)
    std::array<QLineEdit*, kLines> amountEdits{};  // Text2(0) to Text2(19)
    QPushButton* saveButton = nullptr;             // Command1 "更新(&U)"
    QPushButton* cancelButton = nullptr;           // Command2 "キャンセル(&C)"
    QToolButton* helpButton = nullptr;             // Command4

    // The code of the statistic whose rows the lines hold (empty before a choice).
    const QString& statisticCode() const { return code_; }

    // Takes the chosen statistic and shows its rows; false after the message of an empty choice.
    bool chooseStatistic();
    // The check of one box when it is left: refused with its message, else shown formatted
    // (CheckInputError).
    bool isBoxValid(QLineEdit* box);
    // Replaces the statistic's rows by the filled lines, reports and closes.
    void save();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void setupUi();
    void load();
    void clearLines();
    // The first empty box in the order age, amount of line 0, 1, ... (Text入力).
    QLineEdit* firstEmptyBox() const;

    fields::Validator* validator_ = nullptr;
    QString code_;
};

}  // namespace wage::analysis
