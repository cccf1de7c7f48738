#pragma once
// The editor of one grade by pay-step design at the reference date (frmCSEkihonToukyuu1E for
// the types without and with cumulative evaluation, frmCSEkihonToukyuu3E for the
// evaluation-reset type): one row per grade with its lower limit, first step, standard
// promotion step, upper limit, added steps and final step, the evaluation-reset type with the
// pitch between two evaluation letters, the cumulative type with the step increment of each
// evaluation stage. Opening in the addition-and-change work carries the design in force
// forward to the reference date; the update stores the entries and rebuilds the pay table.
#include "wage/intake/wageState.h"

#include <QDate>
#include <QDialog>
#include <QVector>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
namespace fields {
class Validator;
}

namespace wage::design {

class GradeTableEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr int kRows = 20;
    static constexpr int kStages = 9;

    // The design of the chosen pay table, of its grade-table type, at the reference date; in the
    // addition-and-change work the design in force is carried forward to the date first.
    GradeTableEditor(const PayTableChoice& table, const QDate& referenceDate, WorkMode mode, QWidget* parent = nullptr);

    QLabel* titleLabel = nullptr;              // Label1: the item's name
    QVector<QLabel*> gradeLabels;              // Label2: 等級 (empty: row not in use)
    QVector<QLineEdit*> lowerEdits;            // Text1: 下限
    QVector<QLabel*> firstStepLabels;          // Label3: 初号
    QVector<QLabel*> standardStepLabels;       // Label4: 標準昇格
    QVector<QLineEdit*> upperEdits;            // Text2: 上限
    QVector<QLineEdit*> addedEdits;            // Text3: 追加号数
    QVector<QLabel*> finalStepLabels;          // Label5: 最終
    QVector<QLineEdit*> pitchEdits;            // Text4: 評価段階間ピツチ (evaluation reset only)
    QGroupBox* evaluationFrame = nullptr;      // 【人事考課】 (cumulative evaluation only)
    QComboBox* stageSetCombo = nullptr;        // DataCombo1: the design's stage set, shown only
    QLineEdit* standardStepsEdit = nullptr;    // Text6: 設計上標準昇号, shown only
    QVector<QLabel*> stageNameLabels;          // Label20
    QVector<QLineEdit*> stageEdits;            // Text7: 昇給号数 of each stage
    QPushButton* updateButton = nullptr;       // Command1: 更新
    QPushButton* closeButton = nullptr;        // Command3: 閉じる
    QToolButton* helpButton = nullptr;         // Command4
    QToolButton* profileButton = nullptr;      // Command5: プロフィル
    QFrame* profilePanel = nullptr;

    // 更新: checks every box, stores the entries and rebuilds the pay table in one
    // transaction; closes the editor when done.
    void updateTable();
    void showHelp();
    void showProfile();

    // Whether grid row r shows a grade.
    bool rowInUse(int row) const;
    int rowsInUse() const { return int(rowIds_.size()); }
    // The checks of one box (true: accepted and normalised; false: refused, message shown).
    bool acceptLower(int row);
    bool acceptUpper(int row);
    bool acceptAdded(int row);
    bool acceptPitch(int row);
    bool acceptStage(int stage);
    // Sets every row's final step to its upper limit + added steps (Labelkeisan).
    void recomputeFinalSteps();

private:
    void setupUi();
    void setupGrid();
    void setupEvaluationFrame(int left);
    void setupTabOrder();
    void load();
    // Shows a check's refusal; true when there was one.
    bool refuse(const std::optional<QString>& message);

    GradeTableType type_;
    QString item_;
    QString title_;
    QDate date_;
    WorkMode mode_;
    fields::Validator* validator_ = nullptr;
    QVector<qint64> rowIds_;    // the grade rows shown, by grid row
    QVector<qint64> stageIds_;  // the stages shown, by stage column
};

}  // namespace wage::design
