// The three screen shapes the game is laid out for and its frames are checked at: a 16:9 phone, a
// 4:3 tablet and a tall 19.5:9 phone, for parameterised tests (each test's name ends in the shape).
#pragma once

#include "engine/base/Geometry.h"

#include <gtest/gtest.h>

#include <string>

namespace qbp_test {

struct ScreenShape {
    const char* name; // "1080x1920": the ending of test and picture names
    engine::Size pixels;
};

inline const ScreenShape kScreenShapes[] = {
    {"1080x1920", {1080.0f, 1920.0f}},
    {"1536x2048", {1536.0f, 2048.0f}},
    {"1080x2340", {1080.0f, 2340.0f}},
};

inline std::string shapeTestName(const ::testing::TestParamInfo<ScreenShape>& info) {
    return std::string("s") + info.param.name;
}

} // namespace qbp_test

// INSTANTIATE_TEST_SUITE_P(Shapes, Suite, QBP_SCREEN_SHAPES): the suite once at each shape.
#define QBP_SCREEN_SHAPES ::testing::ValuesIn(::qbp_test::kScreenShapes), ::qbp_test::shapeTestName
