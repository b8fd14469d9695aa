/*
 * Checks the layout scaling that the resolution manager derives from the window, once for each
 * screen shape in the value list at the end. Each case sets the frame size and then the design
 * resolution on the director, and only then hands the standard resolution to the manager, whose
 * getters are read afterwards. Director and manager are singletons, so the fixture puts both back
 * after each case.
 */
#include "app/ResolutionManager.h"

#include "engine/base/Director.h"

#include <gtest/gtest.h>

namespace {

struct Screen {
    float widthPixels;
    float heightPixels;
    // Height is fixed at 1136, so the width follows the aspect: 1136 * 1080 / 2340 = 524.3,
    // expected as 525.
    float windowWidth; // design units
    float scaleRatio;
    float cellSize;
};

class ResolutionManagerScreens : public ::testing::TestWithParam<Screen> {
protected:
    void TearDown() override {
        engine::Director::getInstance().reset();
        // Leave the singleton as start-up would on a 16:9 screen for the tests that follow.
        ResolutionManager::getInstance()->setStandarResolution(
            {ResolutionManager::kStandardWidth, ResolutionManager::kStandardHeight}, {640, 1136});
    }
};

TEST_P(ResolutionManagerScreens, ScalesLayoutsAndCellsFromTheDesignWindow) {
    const Screen s = GetParam();
    auto& director = engine::Director::getInstance();
    director.setFrameSize(s.widthPixels, s.heightPixels);
    director.setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);

    auto* manager = ResolutionManager::getInstance();
    manager->setStandarResolution({ResolutionManager::kStandardWidth, ResolutionManager::kStandardHeight});

    EXPECT_FLOAT_EQ(manager->getWinSize().width, s.windowWidth);
    EXPECT_FLOAT_EQ(manager->getWinSize().height, 1136);
    EXPECT_FLOAT_EQ(manager->getStandardScreenRatio(), 1137.7778f / 640.0f);
    EXPECT_FLOAT_EQ(manager->getCurrentScreenRatio(), 1136.0f / s.windowWidth);
    EXPECT_FLOAT_EQ(manager->getScaleRatio(), s.scaleRatio);
    EXPECT_FLOAT_EQ(manager->getCellSize(), s.cellSize);
    // Taken from the rounded cell size: 60 / 72 = 0.833 on the tall phone, not its scale ratio of
    // 525 / 640 = 0.820.
    EXPECT_FLOAT_EQ(manager->getScaleCellRatio(), s.cellSize / 72.0f);
}

INSTANTIATE_TEST_SUITE_P(PhonesAndTablets, ResolutionManagerScreens,
                         ::testing::Values(Screen{1080, 1920, 639, 1.0f, 72},         // 16:9
                                           Screen{1536, 2048, 852, 1.0f, 72},         // 4:3 tablet
                                           Screen{1080, 2340, 525, 0.8203125f, 60})); // tall phone

} // namespace
