/*
 * Keeps one program-wide chart size and works out the size a chart opens at.
 */
#include "wage/analysis/chartSize.h"

namespace wage::analysis {

ChartSizeMemory& chartSizeMemory() {
    static ChartSizeMemory memory;
    return memory;
}

void resetChartSizeMemory() { chartSizeMemory() = ChartSizeMemory{}; }

QSize chartSizeToOpen(QSize designedTwips, const ChartSizeMemory& memory) {
    QSize size = designedTwips;
    // Each side is judged alone: a stored height of 6000 replaces the designed one, 4770 does not.
    if (memory.heightTwips > kDesignedChartHeightTwips) size.setHeight(memory.heightTwips);
    if (memory.widthTwips > kDesignedChartWidthTwips) size.setWidth(memory.widthTwips);
    return size;
}

}  // namespace wage::analysis
