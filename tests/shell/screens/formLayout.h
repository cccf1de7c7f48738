#pragma once
// The layout check of every view of every form (tools/forms/layoutCheck.h), at a scale of the
// program's font, on the screen of the test binary that instantiates it: the ordinary one
// (formsLayout_test.cpp) and one of 120 dots an inch (formsLayout120Dpi_test.cpp).
#include "fixtures/company.h"
#include "layoutCheck.h"
#include "listedViews.h"
#include "platform/screens/frame.h"
#include "platform/screens/ui.h"
#include "shell/screens/startup.h"

#include <QApplication>
#include <gtest/gtest.h>

// The program's font, scaled, while the guard lives.
struct ProgramFont {
    explicit ProgramFont(double scale) { shell::setProgramFont(scale); }
    ~ProgramFont() {
        QApplication::setFont(before);
        frame::setScale(1);
    }
    QFont before = QApplication::font();
};

// A view of a form (its index in listedViews()) at a scale of the program's font.
class FormLayout : public ::testing::TestWithParam<std::tuple<int, double>> {};

TEST_P(FormLayout, NothingClippedOrCovered) {
    const auto [index, scale] = GetParam();
    fixtures::SampleCompany company;
    ProgramFont font(scale);
    ui::ScriptedHandler script;
    const formviews::View view = listedViews()[size_t(index)];
    std::unique_ptr<QWidget> form = view.open();
    ASSERT_NE(form, nullptr) << view.name().toStdString() << " does not open on the sample company";
    const QStringList problems = layoutcheck::problems(form.get());
    EXPECT_TRUE(problems.isEmpty()) << view.name().toStdString() << " at " << scale << ":\n"
                                    << problems.join('\n').toStdString();
}

// The view's name with the suffix of the scale: "EmployeeRecordForm_editing_font125".
inline std::string formLayoutTestName(const ::testing::TestParamInfo<FormLayout::ParamType>& info, const char* suffix) {
    return (listedViewTestName(std::get<0>(info.param)) + QString::fromLatin1(suffix)).toStdString();
}
