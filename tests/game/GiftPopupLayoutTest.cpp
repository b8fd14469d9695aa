// Where the gift popup's revealed style lands on the statistics screen: at each screen shape, the
// title, the new cell, OK and the hint lie on one opaque plate of their own, which stays on screen and
// fades in with them, so none of it runs into the chart, its average or its date labels beneath.
// Where the gift's hint bubble lands: on the bar, its tail on the gift, over no label of the screen.
#include "app/ButtonScaleChild.h"
#include "engine/base/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "progress/LayerStatistic.h"
#include "progress/PopupOpenGift.h"
#include "progress/SceneStatistic.h"
#include "tests/support/GameHarness.h"
#include "tests/support/StatisticFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// Converts two opposite corners to world coordinates and builds the box from the smaller values
// and the absolute differences, so a mirrored node still gets a positive size. Corners at x 300
// and 100 give a box from 100 with width 200. With only two corners, the result is the true
// outline only for nodes that are not rotated.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

::testing::AssertionResult inside(const engine::Rect& box, const engine::Rect& outer) {
    // Allows for rounding in the conversions: an edge 0.4 outside still passes, one 0.6 outside
    // does not.
    constexpr float kSlack = 0.5f;
    if (box.getMinX() >= outer.getMinX() - kSlack && box.getMaxX() <= outer.getMaxX() + kSlack &&
        box.getMinY() >= outer.getMinY() - kSlack && box.getMaxY() <= outer.getMaxY() + kSlack)
        return ::testing::AssertionSuccess();
    // The message carries both ranges, so a failed check shows which side sticks out and how far.
    return ::testing::AssertionFailure()
           << "x " << box.getMinX() << ".." << box.getMaxX() << " y " << box.getMinY() << ".."
           << box.getMaxY() << " outside x " << outer.getMinX() << ".." << outer.getMaxX() << " y "
           << outer.getMinY() << ".." << outer.getMaxY();
}

// Runs each test once per screen size. The size has to be known when the harness is constructed,
// so it goes in through the constructor and not through SetUp.
class GiftPopupLayoutTest : public ::testing::TestWithParam<engine::Size> {
protected:
    GiftPopupLayoutTest() : m_game(options()) {}
    // Static because it is called while the members are still being initialised.
    static qbp_test::HarnessOptions options() {
        qbp_test::HarnessOptions options;
        options.screenPixels = GetParam();
        return options;
    }
    void SetUp() override {
        // The clock is fixed before the boot, so that nothing in the game reads the real date
        // first.
        qbp_test::fixStatisticClock();
        ASSERT_TRUE(m_game.boot());
    }
    // GoogleTest calls this even when SetUp has failed, so the fixed clock does not leak into
    // later tests.
    void TearDown() override { qbp_test::releaseStatisticClock(); }

    qbp_test::GameHarness m_game;
};

TEST_P(GiftPopupLayoutTest, TheRevealedStyleLiesOnAnOpaquePlateOfItsOwnThatStaysOnScreen) {
    // These values make the popup open by itself, while the 1000 points of the hint's test leave
    // the gift on the bar to be tapped.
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
    // Fully transparent now and opaque after the wait below: together the two checks show that the
    // plate fades in.
    EXPECT_EQ(plate->getDisplayedOpacity(), 0);

    m_game.advance(4.0);
    EXPECT_EQ(plate->getDisplayedOpacity(), 255);
    const engine::Rect plateBox = worldBox(plate);
    const auto& director = engine::Director::getInstance();
    EXPECT_TRUE(inside(plateBox, {director.getVisibleOrigin(), director.getVisibleSize()}));
    int onPlate = 0;
    // Starts as false, so a hint that is missing or has another text fails the test too.
    bool hintOnPlate = false;
    for (const engine::Node* item : gift->getContent()->getChildren()) {
        // The plate is a child of the same content node as the items it carries, and comparing it
        // with itself would prove nothing.
        if (item == plate) continue;
        const ::testing::AssertionResult isInside = inside(worldBox(item), plateBox);
        EXPECT_TRUE(isInside) << "item " << onPlate;
        const auto* label = dynamic_cast<const engine::Label*>(item);
        if (label != nullptr && label->getString() == PopupOpenGift::kHintText)
            hintOnPlate = static_cast<bool>(isInside);
        ++onPlate;
    }
    // Also keeps the loop from passing on an empty content node.
    EXPECT_EQ(onPlate, 4); // the title, the cell's holder, OK and the hint
    EXPECT_TRUE(hintOnPlate);
}

// A node's own flag is not enough, because a hidden parent hides it as well, so the walk goes up
// to the root. A null node counts as shown.
bool shown(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

// Adds the node itself if it is a label, then goes down through its children. Hidden and empty
// labels are collected too, and the caller sorts them out.
void collectLabels(const engine::Node* node, std::vector<const engine::Label*>& labels) {
    if (const auto* label = dynamic_cast<const engine::Label*>(node)) labels.push_back(label);
    for (const engine::Node* child : node->getChildren())
        collectLabels(child, labels);
}

TEST_P(GiftPopupLayoutTest, TheGiftsHintStandsOnTheBarOverNoLabelWithItsTextCentred) {
    // The scores must be there before the screen opens, so that its chart and labels have
    // something to show.
    qbp_test::seedYearOfScores(20261224u);
    qbp_test::setChallenge(2500, 1000, 0);
    ASSERT_TRUE(m_game.openScreen(SceneType::kSceneStatistic));
    auto* scene = m_game.scene<SceneStatistic>();
    ASSERT_NE(scene, nullptr);
    LayerStatistic* layer = scene->getStatisticLayer();
    m_game.advance(1.0);
    m_game.tapNode(layer->getGiftButton());
    const engine::Sprite* bubble = layer->getGiftHint();
    ASSERT_TRUE(shown(bubble));

    const auto& director = engine::Director::getInstance();
    const engine::Rect box = worldBox(bubble);
    EXPECT_TRUE(inside(box, {director.getVisibleOrigin(), director.getVisibleSize()}));
    // The body, above the tail (the lower fifth of the picture).
    const float tail = box.size.height * 34.0f / 170.0f;
    // With y pointing up, the tail is cut off at the bottom: a bubble 170 high has a tail of 34
    // and a body of 136 above it. The tail may overlap what it points at, the body may not.
    const engine::Rect body{box.getMinX(), box.getMinY() + tail, box.size.width, box.size.height - tail};
    const engine::Rect gift = worldBox(layer->getGiftButton());
    // The body starts one tail above the box, so this says that the tip of the tail is not higher
    // than the gift's upper edge.
    EXPECT_LE(body.getMinY(), gift.getMaxY() + tail) << "the bubble stands on the bar";
    EXPECT_GT(box.getMaxX(), gift.getMidX()) << "the tail reaches the gift";
    EXPECT_FALSE(body.intersects(worldBox(layer->getQuestionButton())));

    std::vector<const engine::Label*> labels;
    collectLabels(scene, labels);
    int checked = 0;
    for (const engine::Label* label : labels) {
        // The bubble's own label lies on it by design, and labels that are hidden or empty cover
        // nothing the player could read.
        if (label == layer->getGiftHintLabel() || !shown(label) || label->getString().empty()) continue;
        ++checked;
        EXPECT_FALSE(body.intersects(worldBox(label))) << "covers \"" << label->getString() << "\"";
    }
    EXPECT_GT(checked, 10); // the title, "Today:", the average, the date labels, the percentage

    const engine::Label* text = layer->getGiftHintLabel();
    // Alignment only centres the lines within the label's box, so the place of the box itself is
    // checked below.
    EXPECT_EQ(text->getHorizontalAlignment(), engine::TextHAlignment::Center);
    const engine::Rect textBox = worldBox(text);
    EXPECT_TRUE(inside(textBox, body));
    EXPECT_NEAR(textBox.getMidX(), body.getMidX(), 1.0f);
}

// Three proportions, from 3:4 through 9:16 to a taller 6:13, so that the layout is tried with both
// little and much height for its width.
INSTANTIATE_TEST_SUITE_P(Shapes, GiftPopupLayoutTest,
                         ::testing::Values(engine::Size{1080, 1920}, engine::Size{1536, 2048},
                                           engine::Size{1080, 2340}),
                         [](const ::testing::TestParamInfo<engine::Size>& info) {
                             // GoogleTest takes only letters, digits and underscores in these
                             // names, so the sizes lose their decimals, as in "s1080x1920".
                             return "s" + std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

} // namespace
