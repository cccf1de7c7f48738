// The chart window: choosing, drawing once, the series as drawn, and the window's operations
// (size memory, enlarging, clearing, printing, copying).
#include "../chartFixture.h"
#include "fixtures/company.h"
#include "platform/screens/codeCombo.h"
#include "platform/screens/frame.h"
#include "platform/screens/ui.h"
#include "wage/analysis/chartSize.h"
#include "wage/analysis/screens/chartWindow.h"
#include "fixtures/screens/widgets.h"

#include <QApplication>
#include <QCheckBox>
#include <QChart>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLayout>
#include <QLineSeries>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QValueAxis>
#include <gtest/gtest.h>

namespace {

using namespace wage::analysis;
using wage::analysis::charts::ChartContext;
using wage::analysis::charts::ChartKind;
using wage::analysis::charts::ChartWindow;
using wage::analysis::charts::kItemSlots;
using wage::analysis::charts::markerImage;
using wage::analysis::charts::MarkerSeries;
using wage::analysis::charts::openChartWindow;
using namespace chartfixture;
using frame::twips;

const ChartContext kContext{QDate(2019, 4, 1), QDate(2019, 4, 1)};

class ChartWindowTest : public ::testing::Test {
protected:
    ChartWindowTest() {
        resetChartSizeMemory();
        addCategory(db(), "01", "正社員");
        addCategory(db(), "02", "パート", "2030-01-01");
        addStatistic(db(), "0002", "製造業", {});
        addStatistic(db(), "0001", "全産業", {{40, 380000}, {20, 200000}, {30, 300000}});
    }
    ~ChartWindowTest() override { resetChartSizeMemory(); }
    QSqlDatabase db() const { return company.db(); }
    static int indexOf(const CodeCombo* combo, const QString& code) {
        for (int i = 0; i < combo->list().size(); ++i)
            if (combo->list()[i].code == code) return i;
        return -1;
    }
    static void choose(ChartWindow& w, const QString& category, const QString& statistic) {
        w.categoryCombo->setCurrentIndex(indexOf(w.categoryCombo, category));
        if (w.statisticCombo) w.statisticCombo->setCurrentIndex(indexOf(w.statisticCombo, statistic));
    }
    // The series the chart draws as lines, visible ones only.
    static QList<QLineSeries*> lines(const ChartWindow& w) {
        QList<QLineSeries*> found;
        for (QAbstractSeries* s : w.chart()->series())
            if (auto* line = qobject_cast<QLineSeries*>(s); line && line->isVisible() && line->count() > 0) found << line;
        return found;
    }
    // Where the chart, drawn into an image of the size, puts the value (age, amount): through
    // the axes' ranges onto the plot area, as the chart's own scales read.
    static QPointF pixelOf(ChartWindow& w, const QSize& size, const QPointF& value) {
        const QSize before = w.chartArea->size();
        w.chartArea->resize(size);
        w.chartArea->layout()->activate();
        const QRectF area = w.chart()->plotArea();
        const auto* x = static_cast<QValueAxis*>(w.chart()->axes(Qt::Horizontal).first());
        const auto* y = static_cast<QValueAxis*>(w.chart()->axes(Qt::Vertical).first());
        const QPointF inChart(area.left() + (value.x() - x->min()) / (x->max() - x->min()) * area.width(),
                              area.bottom() - (value.y() - y->min()) / (y->max() - y->min()) * area.height());
        const QPointF inArea = QPointF(w.chartView->mapTo(w.chartArea, QPoint(0, 0))) +
                               w.chartView->mapFromScene(w.chart()->mapToScene(inChart));
        w.chartArea->resize(before);
        w.chartArea->layout()->activate();
        return inArea;
    }
    // Whether the image holds the colour within a pixel of the place.
    static bool colourNear(const QImage& image, const QPointF& place, const QColor& colour) {
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (image.pixelColor(qRound(place.x()) + dx, qRound(place.y()) + dy) == colour) return true;
        return false;
    }
    // Keeps a picture where a person can look at it (CHINGIN_CHART_PICTURES names the folder).
    static void keep(const QImage& image, const QString& name) {
        const QString folder = qEnvironmentVariable("CHINGIN_CHART_PICTURES");
        if (!folder.isEmpty() && QDir().mkpath(folder)) image.save(QDir(folder).filePath(name));
    }

    // A chooser that the window does not let the user leave empty, with what the test
    // chooses first so that only that chooser is missing.
    struct EmptyChooser {
        const char* name;
        std::function<QComboBox*(ChartWindow&)> chooser;
        std::function<void(ChartWindow&)> chooseOthers;
        QString message, title;
    };
    // Left by Tab or Enter, the empty chooser speaks and keeps the focus; the draw button
    // refuses it, whether the focus is in it or it was left through help; help and close say
    // nothing.
    void expectRefusedWhenLeftEmpty(ChartKind kind, const EmptyChooser& c) {
        ChartWindow w(kind, kContext);
        fixtures::showActive(w);
        c.chooseOthers(w);
        QComboBox* box = c.chooser(w);
        // Apart from help's own word that its file is not beside the program.
        const auto spoken = [&] {
            QStringList texts;
            for (const ui::Message& m : script.messages())
                if (m.title != "ヘルプ") texts << m.text;
            return texts;
        };
        const auto expectRefused = [&](const char* how) {
            EXPECT_EQ(spoken(), QStringList{c.message}) << c.name << " " << how;
            if (script.messages().empty()) return;
            EXPECT_EQ(script.last().title, c.title) << c.name;
            EXPECT_EQ(script.last().icon, ui::Icon::Critical) << c.name;
            EXPECT_EQ(QApplication::focusWidget(), box) << c.name << " " << how;
            script.clear();
        };
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
            box->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            script.clear();
            QTest::keyClick(QApplication::focusWidget(), key);
            expectRefused(key == Qt::Key_Tab ? "Tab" : "Enter");
        }
        if (w.drawButton->isEnabled()) {
            QTest::mouseClick(w.drawButton, Qt::LeftButton);
            expectRefused("draw from the chooser");
        }
        QTest::mouseClick(w.helpButton, Qt::LeftButton);
        EXPECT_TRUE(spoken().isEmpty()) << c.name << ": " << spoken().join('|').toStdString();
        script.clear();
        if (w.drawButton->isEnabled()) {
            QTest::mouseClick(w.drawButton, Qt::LeftButton);
            expectRefused("draw after help");
            EXPECT_FALSE(w.chartArea->isVisible()) << c.name;
        }
        QTest::mouseClick(w.closeButton, Qt::LeftButton);
        EXPECT_TRUE(spoken().isEmpty()) << c.name << ": " << spoken().join('|').toStdString();
        EXPECT_FALSE(w.isVisible()) << c.name;
        script.clear();
    }

    fixtures::TempCompany company;
    ui::ScriptedHandler script;
};

const QString kNoCategory = QStringLiteral("社員区分を選択してください。");
const QString kNoClassification = QStringLiteral("分類を選択してください。");
const QString kNoStatistic = QStringLiteral("統計賃金を選択してください。");

}  // namespace

TEST_F(ChartWindowTest, TheStatisticsComparisonDrawsTheStatisticAsALineAndTheEmployeesAsMarkers) {
    addChartedEmployee(db(), {.code = "000001", .age = 25}, 230000);
    addChartedEmployee(db(), {.code = "000002", .age = 35}, 320000);
    addChartedEmployee(db(), {.code = "000003", .age = 35}, 1234567);
    addChartedEmployee(db(), {.code = "000004", .category = "02", .age = 50}, 500000);

    ChartWindow w(ChartKind::StatisticsComparison, kContext);
    fixtures::showActive(w);
    EXPECT_EQ(w.windowTitle(), "統計賃金比較図");
    EXPECT_EQ(w.categoryCombo->count(), 2);  // a category applying later is listed too
    EXPECT_EQ(w.statisticCombo->itemText(0), "製造業");  // the titles as stored
    EXPECT_TRUE(w.wageKindOptions[1]->isChecked());
    EXPECT_FALSE(w.chartArea->isVisible());
    EXPECT_FALSE(w.printButton->isEnabled());

    choose(w, "01", "0001");
    w.drawButton->click();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(w.footerLabel->text(), "対象者数 : 3 人 / 年齢算出年月日 : 2019年4月1日\n正社員 / 所定内賃金 / 【統計賃金】全産業");
    EXPECT_EQ(w.headerLabel->text(), "統計賃金比較図");
    EXPECT_EQ(w.legendTitle->text(), "凡例");
    EXPECT_EQ(w.legendEntries(), (QStringList{"統計賃金", "自社賃金"}));

    const QList<QLineSeries*> drawnLines = lines(w);
    ASSERT_EQ(drawnLines.size(), 1);
    const QLineSeries* statistic = drawnLines[0];
    EXPECT_EQ(statistic->name(), "統計賃金");
    EXPECT_EQ(statistic->pen().color(), QColor(Qt::black));
    EXPECT_EQ(statistic->pen().width(), 2);
    EXPECT_FALSE(statistic->pointsVisible());
    EXPECT_EQ(statistic->points(), (QList<QPointF>{{20, 200000}, {30, 300000}, {40, 380000}}));
    ASSERT_EQ(w.markerSeries().size(), 1);
    const MarkerSeries& own = w.markerSeries()[0];
    EXPECT_EQ(own.name, "自社賃金");
    EXPECT_EQ(own.points, (QList<QPointF>{{25, 230000}, {35, 320000}, {35, 1234567}}));

    // Drawn once: only the chart's operations remain.
    EXPECT_TRUE(w.chartArea->isVisible());
    for (QWidget* locked : std::initializer_list<QWidget*>{w.drawButton, w.categoryCombo, w.statisticCombo, w.wageKindOptions[0]})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    for (QWidget* open : std::initializer_list<QWidget*>{w.printButton, w.copyButton, w.clearButton, w.closeButton})
        EXPECT_TRUE(open->isEnabled()) << open->objectName().toStdString();

    // The picture: the size asked for, the statistic's black line and the markers in it.
    QTemporaryDir dir;
    const QString png = dir.filePath("statisticsComparison.png");
    const QImage drawn = w.chartImage(QSize(1600, 1000));
    ASSERT_TRUE(drawn.save(png));
    keep(drawn, "statisticsComparison.png");
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(1600, 1000));
    int black = 0, marker = 0;
    for (int y = 0; y < image.height(); y += 2)
        for (int x = 0; x < image.width(); x += 2) {
            const QColor c = image.pixelColor(x, y);
            black += c == QColor(Qt::black);
            marker += c == own.colour;
        }
    EXPECT_GT(black, 100);
    EXPECT_GT(marker, 10);
    // Each marker where the chart puts its employee's age and wage, against the axes.
    for (const QPointF& p : own.points)
        EXPECT_TRUE(colourNear(image, pixelOf(w, image.size(), p), own.colour)) << p.x() << " " << p.y();
    // The statistic's line through its points.
    for (const QPointF& p : statistic->points())
        EXPECT_TRUE(colourNear(image, pixelOf(w, image.size(), p), Qt::black)) << p.x() << " " << p.y();
}

TEST_F(ChartWindowTest, TheStatisticsComparisonRefusesMissingChoicesAndSaysWhenThereIsNoData) {
    ChartWindow w(ChartKind::StatisticsComparison, kContext);
    fixtures::showActive(w);
    w.drawButton->click();
    EXPECT_EQ(script.last().text, "社員区分を選択してください。");
    EXPECT_EQ(script.last().title, "社員区分の選択");
    w.categoryCombo->setCurrentIndex(0);
    w.drawButton->click();
    EXPECT_EQ(script.last().text, "統計賃金を選択してください。");
    EXPECT_EQ(script.last().icon, ui::Icon::Critical);

    // Neither employees nor rows of the statistic: the choice stays open.
    script.clear();
    choose(w, "02", "0002");
    w.drawButton->click();
    EXPECT_EQ(script.texts(), QStringList{"データがありません"});
    EXPECT_EQ(script.last().title, "グラフ表示");
    EXPECT_EQ(script.last().icon, ui::Icon::Information);
    EXPECT_TRUE(w.drawButton->isEnabled());
    EXPECT_TRUE(w.categoryCombo->isEnabled());
    EXPECT_FALSE(w.chartArea->isVisible());

    // The statistic alone is drawn, with nobody counted.
    script.clear();
    choose(w, "02", "0001");
    w.drawButton->click();
    EXPECT_TRUE(script.texts().isEmpty());
    EXPECT_TRUE(w.footerLabel->text().startsWith("対象者数 : 0 人 / "));
}

TEST_F(ChartWindowTest, TheStatisticsComparisonRefusesAnEmptyChooserWhenItIsLeft) {
    const EmptyChooser cases[] = {
        {"category", [](ChartWindow& w) { return w.categoryCombo; }, [](ChartWindow& w) { choose(w, {}, "0001"); },
         kNoCategory, "社員区分の選択"},
        {"statistic", [](ChartWindow& w) { return w.statisticCombo; }, [](ChartWindow& w) { choose(w, "01", {}); },
         kNoStatistic, "統計賃金の選択"},
    };
    for (const EmptyChooser& c : cases) expectRefusedWhenLeftEmpty(ChartKind::StatisticsComparison, c);
}

TEST_F(ChartWindowTest, TheComparisonByItemsRefusesAnEmptyChooserWhenItIsLeft) {
    // The draw button comes only with the items, so only the statistic can be missing at it.
    const EmptyChooser cases[] = {
        {"category", [](ChartWindow& w) { return w.categoryCombo; }, [](ChartWindow&) {}, kNoCategory, "社員区分の選択"},
        {"classification", [](ChartWindow& w) { return w.classificationCombo; },
         [](ChartWindow& w) { choose(w, "01", {}); }, kNoClassification, "分類区分の選択"},
        {"statistic", [](ChartWindow& w) { return w.statisticCombo; },
         [](ChartWindow& w) {
             choose(w, "01", {});
             w.classificationCombo->setCurrentIndex(0);
             ASSERT_TRUE(w.leaveClassification());
             ASSERT_TRUE(w.drawButton->isEnabled());
         },
         kNoStatistic, "統計賃金の選択"},
    };
    for (const EmptyChooser& c : cases) expectRefusedWhenLeftEmpty(ChartKind::CategoryComparison, c);
}

TEST_F(ChartWindowTest, ThePlotRefusesAnEmptyChooserWhenItIsLeft) {
    const EmptyChooser cases[] = {
        {"category", [](ChartWindow& w) { return w.categoryCombo; }, [](ChartWindow&) {}, kNoCategory, "社員区分の選択"},
        {"classification", [](ChartWindow& w) { return w.classificationCombo; },
         [](ChartWindow& w) { choose(w, "01", {}); }, kNoClassification, "分類区分の選択"},
    };
    for (const EmptyChooser& c : cases) expectRefusedWhenLeftEmpty(ChartKind::Plot, c);
}

TEST_F(ChartWindowTest, TheComparisonByItemsDrawsOneSeriesPerTickedItem) {
    for (const auto& [code, name] : {std::pair{"01", "本社"}, {"02", "工場"}, {"03", "営業所"}})
        fixtures::insert(db(), "所属大マスタ", {{"Code", code}, {"所属大", name}, {"設定年月日", "2000-01-01"}});
    addChartedEmployee(db(), {.code = "000001", .age = 30, .division = "01"}, 300000);
    addChartedEmployee(db(), {.code = "000002", .age = 40, .division = "02"}, 400000);
    addChartedEmployee(db(), {.code = "000003", .age = 50, .division = "03"}, 500000);
    addChartedEmployee(db(), {.code = "000004", .age = 55, .division = "03"}, {});

    ChartWindow w(ChartKind::CategoryComparison, kContext);
    fixtures::showActive(w);
    EXPECT_EQ(w.windowTitle(), "統計賃金比較図（項目選択）");
    EXPECT_FALSE(w.drawButton->isEnabled());
    EXPECT_EQ(w.promptLabel->text(), "社員区分と分類を選択したらＥｎｔｅｒキーを押してください。");

    // The classification is not taken while no category is chosen.
    w.classificationCombo->setCurrentIndex(3);
    ASSERT_EQ(w.classificationCombo->currentText(), "所属大");
    w.leaveClassification();
    EXPECT_EQ(script.last().text, "社員区分を選択してください。");
    EXPECT_TRUE(w.classificationCombo->isEnabled());
    EXPECT_FALSE(w.itemChecks[0]->isVisibleTo(&w));

    // Choosing the category then offers the items, all ticked, and locks both choices.
    choose(w, "01", "0001");
    w.leaveCategory();
    QStringList captions;
    for (int i = 0; i < kItemSlots; ++i) {
        EXPECT_EQ(w.itemChecks[i]->isVisibleTo(&w), i < 3) << i;
        EXPECT_EQ(w.itemChecks[i]->isChecked(), i < 3) << i;
        if (i < 3) captions << w.itemLabels[i]->text();
    }
    EXPECT_EQ(captions, (QStringList{"01 本社", "02 工場", "03 営業所"}));
    EXPECT_FALSE(w.categoryCombo->isEnabled());
    EXPECT_FALSE(w.classificationCombo->isEnabled());
    EXPECT_TRUE(w.drawButton->isEnabled());
    EXPECT_EQ(w.promptLabel->text(), "表示しない項目のチェックをはずしてグラフ表示ボタンを押してください。");

    w.itemChecks[1]->setChecked(false);
    w.wageKindOptions[2]->setChecked(true);
    script.clear();
    w.drawButton->click();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(w.legendEntries(), (QStringList{"統計賃金", "本社", "営業所"}));
    ASSERT_EQ(lines(w).size(), 1);
    const QVector<MarkerSeries>& items = w.markerSeries();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].points, (QList<QPointF>{{30, 330000}}));  // 残業込賃金 reads 合計
    EXPECT_EQ(items[1].points, (QList<QPointF>{{50, 530000}}));
    // Two employees in the ticked items; one of them has no wage and gives no point.
    EXPECT_EQ(w.footerLabel->text(),
              "対象者数 : 3 人 / 年齢算出年月日 : 2019年4月1日\n正社員 / 所属大 / 残業込賃金 / 【統計賃金】全産業");
    EXPECT_FALSE(w.itemChecks[0]->isVisibleTo(&w));
    EXPECT_TRUE(w.chartArea->isVisible());
    keep(w.chartImage(QSize(1600, 1000)), "categoryComparison.png");
}

TEST_F(ChartWindowTest, TheComparisonByItemsWithoutDataLocksTheWindowAsADrawingDoes) {
    ChartWindow w(ChartKind::CategoryComparison, kContext);
    fixtures::showActive(w);
    choose(w, "01", "0002");
    w.classificationCombo->setCurrentIndex(0);
    w.leaveClassification();
    w.drawButton->click();
    EXPECT_EQ(script.texts(), QStringList{"データがありません"});
    EXPECT_FALSE(w.drawButton->isEnabled());
    EXPECT_TRUE(w.clearButton->isEnabled());
    EXPECT_TRUE(w.itemChecks[0]->isVisibleTo(&w));
}

// グラフ表示 pressed from the keyboard hands the focus on to the chart drawn or, with nothing
// drawn, to the next button it unlocked: never to 閉じる, which the next key would press.
TEST_F(ChartWindowTest, DrawingFromTheKeyboardLeavesTheFocusWhereTheNextKeyClosesNothing) {
    const auto focused = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    {
        // By items, with no data: locked as after a drawing, with no chart.
        ChartWindow w(ChartKind::CategoryComparison, kContext);
        fixtures::showActive(w);
        choose(w, "01", "0002");
        w.classificationCombo->setCurrentIndex(0);
        w.leaveClassification();
        w.drawButton->setFocus(Qt::TabFocusReason);
        QTest::keyClick(w.drawButton, Qt::Key_Space);
        EXPECT_EQ(script.texts(), QStringList{"データがありません"});
        EXPECT_EQ(focused(), w.printButton->objectName());
    }
    addChartedEmployee(db(), {.code = "000001", .age = 25}, 230000);
    ChartWindow w(ChartKind::StatisticsComparison, kContext);
    fixtures::showActive(w);
    EXPECT_EQ(focused(), w.drawButton->objectName());  // the window opens on it
    choose(w, "01", "0001");
    QTest::keyClick(w.drawButton, Qt::Key_Space);
    ASSERT_TRUE(w.chartArea->isVisible());
    EXPECT_EQ(focused(), w.printButton->objectName());
    // The next key prints the chart (here into a file), and the window stays.
    QTemporaryDir dir;
    w.printPdfPath = dir.filePath(QStringLiteral("chart.pdf"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(QFileInfo::exists(w.printPdfPath));
}

// Enter on a wage-kind option moves the focus on as Tab does (and says what Tab says, leaving
// for a chooser the user has not filled in yet), in every kind of chart window; it draws nothing.
TEST_F(ChartWindowTest, EnterOnAWageKindOptionMovesTheFocusOnAsTabDoes) {
    for (const ChartKind kind : {ChartKind::StatisticsComparison, ChartKind::CategoryComparison, ChartKind::Plot}) {
        ChartWindow w(kind, kContext);
        fixtures::showActive(w);
        for (QRadioButton* option : w.wageKindOptions) {
            SCOPED_TRACE(option->objectName().toStdString());
            const auto stepFrom = [&](Qt::Key key) {
                option->setFocus(Qt::TabFocusReason);
                script.clear();
                QTest::keyClick(option, key);
                return std::pair(QApplication::focusWidget(), script.texts());
            };
            const auto tab = stepFrom(Qt::Key_Tab);
            const auto enter = stepFrom(Qt::Key_Return);
            EXPECT_NE(enter.first, option);
            EXPECT_EQ(enter, tab);
            EXPECT_FALSE(w.chartArea->isVisible());
        }
    }
}

TEST_F(ChartWindowTest, TheWindowKeepsItsSizeThroughAClearAndEnlargesOnlyInTheNormalState) {
    // A stored height below the least one is raised to it.
    chartSizeMemory() = ChartSizeMemory{5000, 7770};
    {
        ChartWindow w(ChartKind::CategoryComparison, kContext);
        fixtures::showActive(w);
        EXPECT_EQ(w.size(), QSize(twips(7770), twips(5145)));
    }
    resetChartSizeMemory();

    script.onNextForm([this](QDialog& d) {
        auto& w = static_cast<ChartWindow&>(d);
        EXPECT_EQ(w.size(), QSize(twips(7770), twips(4770)));
        // The chooser being left is checked first: an empty one keeps the window as it is.
        w.categoryCombo->setFocus();
        w.enlargeYButton->click();
        EXPECT_EQ(script.texts(), QStringList{"社員区分を選択してください。"});
        EXPECT_EQ(w.size(), QSize(twips(7770), twips(4770)));
        choose(w, "01", "0001");
        w.enlargeYButton->click();
        EXPECT_EQ(w.size(), QSize(twips(12000), twips(8600)));
        // The chart and the buttons follow the size.
        EXPECT_EQ(w.drawButton->x(), twips(12000) - twips(1500));
        EXPECT_EQ(w.chartArea->width(), twips(12000) - twips(1770));
        w.drawButton->click();
        w.clearButton->click();
    });
    script.onNextForm([](QDialog& d) {
        auto& w = static_cast<ChartWindow&>(d);
        EXPECT_EQ(w.size(), QSize(twips(12000), twips(8600)));
        EXPECT_TRUE(w.drawButton->isEnabled());  // a new choice
        w.setWindowState(Qt::WindowMaximized);
        EXPECT_FALSE(w.enlargeXButton->isEnabled());
        w.setWindowState(Qt::WindowNoState);
        EXPECT_TRUE(w.enlargeXButton->isEnabled());
        w.closeButton->click();
    });
    openChartWindow(ChartKind::StatisticsComparison, kContext, nullptr);
    EXPECT_EQ(script.formsShown().size(), 2);
    // The size stored in whole twips, as the window measured it.
    EXPECT_EQ(twips(chartSizeMemory().heightTwips), twips(8600));
    EXPECT_EQ(twips(chartSizeMemory().widthTwips), twips(12000));
}

TEST_F(ChartWindowTest, TheChartIsPrintedAndCopied) {
    addChartedEmployee(db(), {.code = "000001", .age = 25}, 230000);
    ChartWindow w(ChartKind::StatisticsComparison, kContext);
    fixtures::showActive(w);
    choose(w, "01", "0001");
    w.drawButton->click();

    QTemporaryDir dir;
    w.printPdfPath = dir.filePath("chart.pdf");
    w.printButton->click();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_GT(QFileInfo(w.printPdfPath).size(), 1000);

    w.copyButton->click();
    EXPECT_EQ(script.texts(), QStringList{"クリップボードにコピーしました。"});
    EXPECT_EQ(script.last().title, "確認");
    EXPECT_EQ(script.last().icon, ui::Icon::Information);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), w.chartArea->size());
}

TEST_F(ChartWindowTest, ThePlotDrawsEveryEmployeeOfTheTickedGradesAtHisAgeAndWage) {
    // 35 employees with a wage in grades 3, 5 and 7; one without the chosen wage, one of
    // another category.
    QMap<QString, QPointF> expected;
    for (int i = 0; i < 35; ++i) {
        const QString code = QStringLiteral("%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        const QString grade = QString::number(3 + 2 * (i % 3));
        const int age = 20 + i;
        const qint64 wage = 180000 + 7000 * i;
        addChartedEmployee(db(), {.code = code, .age = age, .grade = grade}, wage);
        expected.insert(grade + ":" + code, QPointF(age, wage));
    }
    addChartedEmployee(db(), {.code = "000100", .age = 60, .grade = "5"}, {});
    addChartedEmployee(db(), {.code = "000101", .category = "02", .age = 61, .grade = "5"}, 999999);

    ChartWindow w(ChartKind::Plot, kContext);
    fixtures::showActive(w);
    EXPECT_EQ(w.windowTitle(), "プロット図");
    EXPECT_EQ(w.statisticCombo, nullptr);
    choose(w, "01", {});
    w.classificationCombo->setCurrentIndex(7);
    ASSERT_EQ(w.classificationCombo->currentText(), "等級");
    w.leaveClassification();
    for (int i = 0; i < kItemSlots; ++i) {
        const bool offered = i >= 2 && i <= 6;
        EXPECT_EQ(w.itemChecks[i]->isVisibleTo(&w), offered) << i;
        EXPECT_EQ(w.itemChecks[i]->isChecked(), offered) << i;
        if (offered) {
            EXPECT_EQ(w.itemLabels[i]->text(), QString::number(i + 1));
        }
    }

    w.itemChecks[3]->setChecked(false);  // grade 4: nobody holds it
    w.drawButton->click();
    EXPECT_TRUE(script.texts().isEmpty()) << script.texts().join('|').toStdString();
    EXPECT_EQ(w.headerLabel->text(), "Plot図");
    EXPECT_EQ(w.footerLabel->text(), "対象者数 : 35 人 / 年齢算出年月日 : 2019年4月1日\n正社員 / 等級 / 所定内賃金");
    EXPECT_EQ(w.legendEntries(), (QStringList{"3", "5", "6", "7"}));

    // Markers only: no line is drawn.
    EXPECT_TRUE(lines(w).isEmpty());
    const QVector<MarkerSeries>& series = w.markerSeries();
    ASSERT_EQ(series.size(), 4);
    QMap<QString, QPointF> drawn;
    for (const MarkerSeries& s : series) {
        for (const QPointF& p : s.points) {
            // The employee is found back by his age, which the fixture makes unique.
            const QString code = QStringLiteral("%1").arg(int(p.x()) - 19, 6, 10, QLatin1Char('0'));
            drawn.insert(s.name + ":" + code, p);
        }
    }
    EXPECT_EQ(drawn, expected);
    // Each series a marker of its own.
    for (int i = 1; i < series.size(); ++i) {
        EXPECT_NE(markerImage(series[i - 1].shape, series[i - 1].colour), markerImage(series[i].shape, series[i].colour)) << i;
        EXPECT_NE(series[i - 1].colour, series[i].colour) << i;
    }
    EXPECT_FALSE(w.itemChecks[2]->isVisibleTo(&w));
    EXPECT_FALSE(w.drawButton->isEnabled());

    // Every employee's marker in the picture, in his series' colour, at his age and wage.
    const QImage image = w.chartImage(QSize(1600, 1000));
    keep(image, "plot.png");
    for (const MarkerSeries& s : series)
        for (const QPointF& p : s.points)
            EXPECT_TRUE(colourNear(image, pixelOf(w, image.size(), p), s.colour)) << s.name.toStdString() << " " << p.x();
}

TEST_F(ChartWindowTest, ThePlotRefusesMissingChoicesAndLocksAfterAnEmptyResult) {
    ChartWindow w(ChartKind::Plot, kContext);
    fixtures::showActive(w);
    w.classificationCombo->setCurrentIndex(0);
    w.drawButton->setEnabled(true);
    w.drawButton->click();
    EXPECT_EQ(script.last().text, "社員区分を選択してください。");
    w.categoryCombo->setCurrentIndex(0);
    w.classificationCombo->setCurrentIndex(-1);
    w.drawButton->click();
    EXPECT_EQ(script.last().text, "分類を選択してください。");
    EXPECT_EQ(script.last().title, "分類区分の選択");

    // Nobody of the sexes offered: nothing drawn, the window locked.
    w.classificationCombo->setCurrentIndex(0);
    w.leaveClassification();
    script.clear();
    w.drawButton->click();
    EXPECT_EQ(script.texts(), QStringList{"データがありません"});
    EXPECT_FALSE(w.drawButton->isEnabled());
    EXPECT_TRUE(w.clearButton->isEnabled());
    EXPECT_FALSE(w.chartArea->isVisible());
}
