#pragma once
// The views of every form (formviews::allViews), listed once per test binary: the form tests
// are named after them at the start of every test process.
#include "formViews.h"

#include <vector>

inline const std::vector<formviews::View>& listedViews() {
    static const std::vector<formviews::View> views = formviews::allViews();
    return views;
}
