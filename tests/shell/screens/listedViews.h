#pragma once
// The views of every form (formviews::allViews), listed once per test binary: the form tests
// are named after them at the start of every test process.
#include "formViews.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

inline const std::vector<formviews::View>& listedViews() {
    static const std::vector<formviews::View> views = formviews::allViews();
    return views;
}

// The name of the test of a view: the view's name as a test name can hold it.
inline QString listedViewTestName(int index) { return listedViews()[size_t(index)].name().replace('-', '_'); }
inline std::string listedViewTestName(const ::testing::TestParamInfo<int>& info) {
    return listedViewTestName(info.param).toStdString();
}
