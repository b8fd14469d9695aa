// The in-house promotion banner over the game screen: where it sits, what a tap on it does, and
// that resuming play from the pause menu takes it away.
#include "app/ButtonScaleChild.h"
#include "app/PromoteManager.h"
#include "engine/base/Director.h"
#include "engine/base/SaveWriter.h"
#include "engine/base/Scene.h"
#include "engine/render/Sprite.h"
#include "gameplay/SceneGameplay.h"
#include "popups/PopupPause.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Starts each test on the settled game screen with no banner, so a test that needs one asks for it
// itself.
class InhouseBannerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(game.boot());
        game.advance(1.5);
    }
    // Searches by name each time and gives null when no banner is up, which is how the tests see
    // that it has gone.
    engine::Node* banner() const { return game.findByName(PromoteManager::kBannerName); }
    std::string promotionFile() const {
        // Saves go through the writer, so the file may lag behind the game until it is flushed.
        engine::SaveWriter::getInstance().flush();
        std::ifstream in(game.dataDir() / "data_pr.sav", std::ios::binary);
        // Reads every byte unchanged. A missing file gives an empty string, which differs from the
        // single zero byte of a promotion not yet followed.
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    int promoteClicks() const {
        int n = 0;
        for (const std::string& line : game.analyticsLines())
            n += line.find("\"Promote_ClickInhouseBanner\"") != std::string::npos ? 1 : 0;
        return n;
    }

    qbp_test::GameHarness game;
};

TEST_F(InhouseBannerTest, TheBannerSpansTheTopOfTheWindowOnce) {
    PromoteManager* promotion = PromoteManager::getInstance();
    EXPECT_EQ(promotionFile(), std::string(1, '\0')) << "first use writes the flag at once";
    promotion->hideInhouseAds(); // nothing to hide: nothing happens
    ASSERT_TRUE(promotion->showInhouseAds());
    EXPECT_FALSE(promotion->showInhouseAds()) << "one banner at a time";
    engine::Node* shown = banner();
    ASSERT_NE(shown, nullptr);
    // The banner hangs directly on the running scene, so its bounding box below can be compared
    // with the visible area.
    EXPECT_EQ(shown->getParent(), game.runningScene());
    EXPECT_EQ(shown->getLocalZOrder(), PromoteManager::kBannerZOrder);
    const auto& director = engine::Director::getInstance();
    const engine::Rect box = shown->getBoundingBox();
    EXPECT_NEAR(box.size.width, director.getVisibleSize().width, 0.5f);
    // The top edge is the visible origin plus the height, as the visible area need not start at 0.
    EXPECT_NEAR(box.getMaxY(), director.getVisibleOrigin().y + director.getVisibleSize().height, 0.5f);
    EXPECT_NEAR(box.getMidX(), director.getVisibleOrigin().x + director.getVisibleSize().width / 2, 0.5f);
}

TEST_F(InhouseBannerTest, ATapFollowsThePromotionOnceAndForAll) {
    ASSERT_TRUE(PromoteManager::getInstance()->showInhouseAds());
    game.tapNode(banner());
    // The step lets the game finish handling the tap before its effects are checked.
    game.step();
    EXPECT_EQ(game.host().callCount("openPackageGame"), 1);
    EXPECT_EQ(promoteClicks(), 1);
    // The flag in the file has turned from 0 to 1, and from then on showing the banner is refused.
    EXPECT_EQ(promotionFile(), std::string(1, '\1'));
    EXPECT_EQ(banner(), nullptr);
    EXPECT_FALSE(PromoteManager::getInstance()->showInhouseAds());

    // The flag is kept across launches.
    ASSERT_TRUE(game.reboot());
    EXPECT_TRUE(PromoteManager::getInstance()->isFollowed());
    EXPECT_FALSE(PromoteManager::getInstance()->showInhouseAds());
}

TEST_F(InhouseBannerTest, ResumingFromThePauseMenuTakesTheBannerAway) {
    auto* scene = game.scene<SceneGameplay>();
    ASSERT_NE(scene, nullptr);
    ASSERT_TRUE(PromoteManager::getInstance()->showInhouseAds());
    scene->showPopupPause();
    // Gives the pause menu time to open, so that its button can be tapped.
    game.advance(0.5);
    game.tapNode(scene->getPopupPause()->getResumeButton());
    game.step();
    EXPECT_EQ(banner(), nullptr);
    // The banner was taken away, not followed, so the promoted game must not be opened.
    EXPECT_EQ(game.host().callCount("openPackageGame"), 0);
}

} // namespace
