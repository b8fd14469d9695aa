// The desktop's notices through the harness: the main menu's rate button, which on a phone opens the
// store, answers with a notice at the foot of the screen that fades away by itself, and a second
// notice takes the place of the first instead of piling up.
#include "app/ButtonScaleChild.h"
#include "app/LayerMainMenu.h"
#include "app/SceneMainMenu.h"
#include "app/Util.h"
#include "desktop/NoticeToast.h"
#include "engine/base/Director.h"
#include "engine/render/Label.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class NoticeToastTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(harness.boot());
        Util::replaceScene(SceneType::kSceneMainMenu);
        harness.advance(1.0);
        ASSERT_NE(harness.scene<SceneMainMenu>(), nullptr);
    }

    void tapRate() {
        harness.tapNode(harness.scene<SceneMainMenu>()->getLayerMainMenu()->getRateButton());
        harness.step();
    }

    static std::vector<std::string> textsOf(const engine::Node* node) {
        std::vector<std::string> texts;
        for (const engine::Node* child : node->getChildren())
            if (const auto* label = dynamic_cast<const engine::Label*>(child)) texts.push_back(label->getString());
        return texts;
    }

    qbp_test::GameHarness harness;
};

TEST_F(NoticeToastTest, RateAnswersWithANoticeAtTheFootThatFadesAwayByItself) {
    tapRate();
    const auto toasts = harness.findAll<NoticeToast>();
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(textsOf(toasts.front()),
              (std::vector<std::string>{"Rate", "Thank you! The store page would open here."}));
    // In the lower part of the screen and within its width.
    const engine::Vec2 centre = qbp_test::GameHarness::centreOf(toasts.front());
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    EXPECT_LT(centre.y, visible.height / 4);
    EXPECT_GT(centre.x, 0.0f);
    EXPECT_LT(centre.x, visible.width);

    harness.advance(NoticeToast::kShownSeconds - 0.5);
    EXPECT_EQ(harness.findAll<NoticeToast>().size(), 1u);
    harness.advance(1.0 + NoticeToast::kFadeSeconds);
    EXPECT_TRUE(harness.findAll<NoticeToast>().empty());
}

TEST_F(NoticeToastTest, ANewNoticeReplacesOneStillShowing) {
    tapRate();
    harness.advance(1.0);
    tapRate();
    EXPECT_EQ(harness.findAll<NoticeToast>().size(), 1u);
    // The new one runs its full time from the second tap.
    harness.advance(NoticeToast::kShownSeconds - 0.5);
    EXPECT_EQ(harness.findAll<NoticeToast>().size(), 1u);
}

} // namespace
