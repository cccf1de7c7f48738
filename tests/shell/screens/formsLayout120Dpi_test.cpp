// Every form, in each of its views, on a desktop of 120 dots an inch at the program's font: the
// layout check of formLayout.h on the screen that dpi120Main.cpp gives this binary.
#include "formLayout.h"

#include <QFontInfo>
#include <QScreen>

// The desktop's dots an inch enlarge the program's font a quarter, in whole pixels: the forms
// grow with it (frame::fitToFont) as at the larger font of the ordinary layout test, and no
// control is painted at fractional pixel positions (which would cut its frame's lines).
TEST(Desktop120Dpi, TheFontGrowsAndThePixelsStayWhole) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->logicalDotsPerInch(), 120);
    EXPECT_EQ(screen->devicePixelRatio(), 1.0);
    const ProgramFont font(1.0);
    EXPECT_EQ(QFontInfo(QApplication::font()).pixelSize(), 17);  // 10 points at 120 dots an inch
    EXPECT_GT(frame::scale(), 1.25);
}

// "TransferHistoryForm_editing_dpi120"
INSTANTIATE_TEST_SUITE_P(Forms, FormLayout,
                         ::testing::Combine(::testing::Range(0, int(listedViews().size())), ::testing::Values(1.0)),
                         [](const ::testing::TestParamInfo<FormLayout::ParamType>& info) {
                             return formLayoutTestName(info, "_dpi120");
                         });
