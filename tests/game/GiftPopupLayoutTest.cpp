// Where the gift popup's revealed style lands on the statistics screen: at each screen shape, the
// title, the new cell, OK and the hint lie on one opaque plate of their own, which stays on screen and
// fades in with them, so none of it runs into the chart, its average or its date labels beneath.
#include "app/ButtonScaleChild.h"
#include "engine/base/Director.h"
#include "engine/render/Label.h"
#include "progress/LayerStatistic.h"
#include "progress/PopupOpenGift.h"
#include "progress/SceneStatistic.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StatisticFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

engine::Rect worldBox(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

::testing::AssertionResult inside(const engine::Rect& box, const engine::Rect& outer) {
    constexpr float kSlack = 0.5f;
    if (box.getMinX() >= outer.getMinX() - kSlack && box.getMaxX() <= outer.getMaxX() + kSlack &&
        box.getMinY() >= outer.getMinY() - kSlack && box.getMaxY() <= outer.getMaxY() + kSlack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "x " << box.getMinX() << ".." << box.getMaxX() << " y " << box.getMinY() << ".."
           << box.getMaxY() << " outside x " << outer.getMinX() << ".." << outer.getMaxX() << " y "
           << outer.getMinY() << ".." << outer.getMaxY();
}

class GiftPopupLayoutTest : public ::testing::TestWithParam<engine::Size> {
protected:
    GiftPopupLayoutTest() : m_game(options()) {}
    static qbp_test::HarnessOptions options() {
        qbp_test::HarnessOptions options;
        options.screenPixels = GetParam();
        return options;
    }
    void SetUp() override {
        qbp_test::fixStatisticClock();
        ASSERT_TRUE(m_game.boot());
    }
    void TearDown() override { qbp_test::releaseStatisticClock(); }

    qbp_test::GameHarness m_game;
};

TEST_P(GiftPopupLayoutTest, TheRevealedStyleLiesOnAnOpaquePlateOfItsOwnThatStaysOnScreen) {
    qbp_test::setChallenge(2500, 3100, 1000);
    ASSERT_TRUE(m_game.openScreen(SceneType::kSceneStatistic));
    auto* scene = m_game.scene<SceneStatistic>();
    ASSERT_NE(scene, nullptr);
    PopupOpenGift* gift = scene->getStatisticLayer()->getGiftPopup();
    ASSERT_NE(gift, nullptr);
    m_game.advance(1.0); // the bar has filled and the popup opened; its content is still hidden
    ASSERT_TRUE(gift->isVisible());
    const engine::Node* plate = gift->getContentPlate();
    ASSERT_NE(plate, nullptr);
    EXPECT_EQ(plate->getDisplayedOpacity(), 0);

    m_game.advance(4.0);
    EXPECT_EQ(plate->getDisplayedOpacity(), 255);
    const engine::Rect plateBox = worldBox(plate);
    const auto& director = engine::Director::getInstance();
    EXPECT_TRUE(inside(plateBox, {director.getVisibleOrigin(), director.getVisibleSize()}));
    int onPlate = 0;
    bool hintOnPlate = false;
    for (const engine::Node* item : gift->getContent()->getChildren()) {
        if (item == plate) continue;
        const ::testing::AssertionResult isInside = inside(worldBox(item), plateBox);
        EXPECT_TRUE(isInside) << "item " << onPlate;
        const auto* label = dynamic_cast<const engine::Label*>(item);
        if (label != nullptr && label->getString() == PopupOpenGift::kHintText)
            hintOnPlate = static_cast<bool>(isInside);
        ++onPlate;
    }
    EXPECT_EQ(onPlate, 4); // the title, the cell's holder, OK and the hint
    EXPECT_TRUE(hintOnPlate);
}

INSTANTIATE_TEST_SUITE_P(Shapes, GiftPopupLayoutTest,
                         ::testing::Values(engine::Size{1080, 1920}, engine::Size{1536, 2048},
                                           engine::Size{1080, 2340}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             return "s" + std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

} // namespace
