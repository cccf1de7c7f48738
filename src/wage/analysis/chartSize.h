#pragma once
// The size memory of the chart windows (the statistics comparison chart, the comparison chart by
// category and the plot chart), in twips as the forms are designed. The analysis menu sets the
// designed size before it opens any analysis screen; a chart's clear button stores the chart's
// current size before it opens the chart again. A chart takes a stored side only when it is
// larger than the designed one.
// gChartHeight, gChartWidth
#include <QSize>

namespace wage::analysis {

inline constexpr int kDesignedChartHeightTwips = 4770;
inline constexpr int kDesignedChartWidthTwips = 7770;

struct ChartSizeMemory {
    int heightTwips = kDesignedChartHeightTwips;
    int widthTwips = kDesignedChartWidthTwips;
};

// The one chart size memory of the program.
ChartSizeMemory& chartSizeMemory();
// Back to the designed size (the analysis menu, and the program's state reset).
void resetChartSizeMemory();

// The size, in twips, a chart designed at `designed` opens at: each stored side replaces the
// designed one only when it is strictly larger than the designed chart size.
QSize chartSizeToOpen(QSize designedTwips, const ChartSizeMemory& memory);

}  // namespace wage::analysis
