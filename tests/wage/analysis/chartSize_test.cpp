#include "wage/analysis/chartSize.h"

#include <gtest/gtest.h>

using namespace wage::analysis;

TEST(ChartSizeMemory, AStoredSideIsTakenOnlyWhenLargerThanTheDesignedChart) {
    const QSize designed(7770, 4770);
    struct Case { int height, width; QSize expected; };
    const Case cases[] = {
        {4770, 7770, designed},                  // the designed size itself is never applied
        {6000, 9500, QSize(9500, 6000)},         // an enlarged chart, stored by its clear button
        {4000, 9500, QSize(9500, 4770)},         // a smaller side keeps the designed one
        {4771, 7770, QSize(7770, 4771)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chartSizeToOpen(designed, ChartSizeMemory{c.height, c.width}), c.expected)
            << c.height << " x " << c.width;
}

TEST(ChartSizeMemory, ResetGoesBackToTheDesignedSize) {
    chartSizeMemory() = ChartSizeMemory{6000, 9500};
    resetChartSizeMemory();
    EXPECT_EQ(chartSizeMemory().heightTwips, kDesignedChartHeightTwips);
    EXPECT_EQ(chartSizeMemory().widthTwips, kDesignedChartWidthTwips);
}
