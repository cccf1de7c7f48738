#pragma once
// The one chart window of the program, in three kinds: the statistics comparison chart
// (frmCToukeihikaku, "統計賃金比較図": the previous wages of one employee category against a
// statistics wage), the comparison by chosen items (frmCToukeihikakuSP, "統計賃金比較図（項目選択）":
// one series per ticked item of a classification beside the statistic) and the plot chart
// (frmCPlot, "プロット図": one series per ticked item, without a statistic).
//
// The user makes the choices and draws once; the chart can then be printed, copied to the
// clipboard, enlarged, or cleared, which closes the window and opens it again at its size for
// a new choice (openChartWindow). The chart's series stay readable: the statistic's line on the
// chart (chart()), the items' markers on the chart's marker layer (markerSeries()).
#include "wage/analysis/chartData.h"
#include "wage/analysis/screens/chartMarkers.h"

#include <QDialog>
#include <QImage>
#include <array>
#include <optional>

class CodeCombo;
class QButtonGroup;
class QCheckBox;
class QChart;
class QChartView;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace fields {
class Validator;
}

namespace wage::analysis::charts {

enum class ChartKind { StatisticsComparison, CategoryComparison, Plot };

// What a chart works on: the reference date (the masters in force, who is in service) and the
// age-calculation date of the snapshot (printed in the footer).
struct ChartContext {
    QDate referenceDate;
    QDate ageDate;
};

class ChartWindow : public QDialog {
    Q_OBJECT
public:
    // The result of a window closed by its clear button.
    static constexpr int kCleared = 2;

    ChartWindow(ChartKind kind, const ChartContext& context, QWidget* parent = nullptr);
    ~ChartWindow() override;

    ChartKind kind() const { return kind_; }

    CodeCombo* categoryCombo = nullptr;       // DataCombo1: 社員区分
    QComboBox* classificationCombo = nullptr; // Combo1: 分類 (not in the statistics comparison)
    CodeCombo* statisticCombo = nullptr;      // DataCombo2: 統計賃金 (not in the plot)
    QGroupBox* wageKindFrame = nullptr;       // Frame1
    std::array<QRadioButton*, 5> wageKindOptions{};  // Option1(0) to Option1(4), in kWageKinds order
    QLabel* promptLabel = nullptr;            // Label4 (not in the statistics comparison)
    std::array<QCheckBox*, kItemSlots> itemChecks{};  // Check1(0) to Check1(19)
    std::array<QLabel*, kItemSlots> itemLabels{};     // Label3(0) to Label3(19)

    QFrame* chartArea = nullptr;       // Chart2D1: header, chart, legend and footer
    QLabel* headerLabel = nullptr;
    QLabel* footerLabel = nullptr;
    QLabel* legendTitle = nullptr;     // "凡例"
    QChartView* chartView = nullptr;
    QChart* chart() const;
    // The item series drawn as markers over the chart, in series order.
    const QVector<MarkerSeries>& markerSeries() const;
    // The names of the legend's entries, in series order.
    QStringList legendEntries() const;

    QToolButton* enlargeXButton = nullptr;  // Command6(0) "拡(&X)"
    QToolButton* enlargeYButton = nullptr;  // Command6(1) "拡(&Y)"
    QToolButton* helpButton = nullptr;      // Command5
    QPushButton* drawButton = nullptr;      // Command1 "グラフ表示(&G)"
    QPushButton* printButton = nullptr;     // Command2 "グラフ印刷(&P)"
    QPushButton* copyButton = nullptr;      // Command3 "クリップボード(&B)"
    QPushButton* clearButton = nullptr;     // Command7 "グラフクリア(&A)"
    QPushButton* closeButton = nullptr;     // Command4 "閉じる(&C)"

    // When set, printing writes this PDF file instead of going to the default printer.
    QString printPdfPath;

    // The choosers' checks when the focus leaves them for a control other than help or close;
    // false after the message (the focus then stays). An empty chooser is refused, as the draw
    // button refuses it. Once the category and the classification are chosen, the
    // classification's items are offered as ticked boxes and both choosers are locked.
    bool leaveCategory();
    bool leaveStatistic();
    bool leaveClassification();
    // The wage kind chosen.
    WageKind wageKind() const;

    // The draw button: checks the choices, reads the series and draws them once.
    void draw();
    void printChart();
    void copyChart();
    // Stores the window's size for the next opening and closes the window with kCleared.
    void clearChart();
    // "拡(&X)" (which 0) or "拡(&Y)" (which 1).
    void enlarge(int which);
    // The chart area drawn into an image of the size, in pixels.
    QImage chartImage(const QSize& pixels);

    // Draws the series (the statistic first where the kind has one) with the footer given.
    void showSeries(const QVector<WageSeries>& series, const QString& footer);

    // The number of employees the footer counts.
    int personCount() const { return personCount_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    struct Layout;
    const Layout& layout() const;
    void setupUi();
    void setupChartArea();
    void load();
    void offerItems();
    // After a drawing, or an empty one of the item kinds: only print, copy, clear, enlarge,
    // help and close stay.
    void lock();
    QVector<ClassificationItem> tickedItems() const;

    ChartKind kind_;
    ChartContext context_;
    fields::Validator* validator_ = nullptr;
    QButtonGroup* wageKindGroup_ = nullptr;
    QFrame* legend_ = nullptr;
    ChartMarkers* markers_ = nullptr;
    std::array<std::optional<ClassificationItem>, kItemSlots> slotItems_;
    bool itemsOffered_ = false;
    int personCount_ = 0;
};

// Shows the chart window of the kind over the parent, modally, and again after each clear,
// until the user closes it.
void openChartWindow(ChartKind kind, const ChartContext& context, QWidget* parent);

}  // namespace wage::analysis::charts
