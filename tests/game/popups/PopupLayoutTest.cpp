// Where the popups' texts land: every bitmap-font label stays inside the box it is drawn on (shrunk
// as a whole when the game's one size mapping would make it overflow), and the buttons a tap or the
// keyboard can reach while a popup is up are the popup's own.
#include "tests/game/GameScreenFixture.h"
#include "app/ButtonScaleChild.h"
#include "app/ToggleButton.h"
#include "engine/base/Director.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/ui/KeyboardFocusCom.h"
#include "popups/PopupOutOfMove.h"
#include "popups/PopupPause.h"
#include "popups/PopupRateNow.h"
#include "popups/PopupWatchVideo.h"
#include "storage/UserDefaultEnc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using PopupFixture = gametest::GameScreenFixture;

// The box of `node` on screen.
engine::Rect worldBox(const engine::Node* node) {
    // Converting two opposite corners carries the node's position and scale, and those of its
    // parents, into the result. The minimum and the absolute difference keep the origin at the
    // lower left and the size positive even when a negative scale swaps the corners. Two corners
    // describe the box fully as long as nothing on the way is rotated.
    const engine::Size& size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

::testing::AssertionResult inside(const engine::Node* inner, const engine::Rect& outer) {
    const engine::Rect box = worldBox(inner);
    // Half a unit of tolerance on each side absorbs float rounding in the conversions: an outer
    // box of 0..100 still accepts an inner one of -0.5..100.5.
    constexpr float kSlack = 0.5f;
    if (box.getMinX() >= outer.getMinX() - kSlack && box.getMaxX() <= outer.getMaxX() + kSlack &&
        box.getMinY() >= outer.getMinY() - kSlack && box.getMaxY() <= outer.getMaxY() + kSlack)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "box x " << box.getMinX() << ".." << box.getMaxX() << " y " << box.getMinY() << ".."
           << box.getMaxY() << " outside x " << outer.getMinX() << ".." << outer.getMaxX() << " y "
           << outer.getMinY() << ".." << outer.getMaxY();
}

// Boots the whole game for each test, so the popups are measured in the real scene. A fatal
// failure in SetUp makes googletest skip the test body, so the tests can rely on a booted game.
class PopupLayoutTest : public PopupFixture {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_game.boot());
        m_game.advance(1.5);
    }
    engine::Label* labelWithText(const engine::Node* root, const std::string& text) const {
        // The text is compared first, then the parent chain is climbed up to the root, so a label
        // with the same text elsewhere in the scene is passed over. The first match wins, and null
        // means there is none.
        for (engine::Label* label : m_game.findAll<engine::Label>()) {
            if (label->getString() != text) continue;
            for (const engine::Node* n = label; n != nullptr; n = n->getParent())
                if (n == root) return label;
        }
        return nullptr;
    }
};

// The popups are shown one after the other in the same game, and the first two are reset before
// the next one opens.
TEST_F(PopupLayoutTest, EveryPopupTextStaysInsideItsBox) {
    PopupRateNow* rate = scene()->getPopupRateNow();
    rate->prepareAndShow(scene(), 600);
    m_game.advance(0.6);
    const engine::Node* panel = rate->getChildByName("popup_panel");
    ASSERT_NE(panel, nullptr);
    const engine::Rect panelBox = worldBox(panel);
    engine::Label* title = labelWithText(rate, "Have Fun?");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(inside(title, panelBox));
    // The lookup needs the exact string, line breaks included, so a change of wording fails at the
    // null check below and not at the box check.
    engine::Label* body =
        labelWithText(rate, "If you like this game\nplease review our\ngame. Thank for your\nsupport!");
    ASSERT_NE(body, nullptr);
    // The body text is held to the box of its own parent, while the title is held to the whole
    // panel.
    EXPECT_TRUE(inside(body, worldBox(body->getParent())));
    rate->reset();

    const auto& director = engine::Director::getInstance();
    // The visible area need not start at zero, so the origin belongs in the rectangle as much as
    // the size.
    const engine::Rect screen{director.getVisibleOrigin(), director.getVisibleSize()};
    PopupWatchVideo* offer = scene()->getPopupWatchVideo();
    offer->prepareAndShow([] {}, [] {});
    m_game.advance(0.6);
    engine::Label* question = labelWithText(offer, "CONTINUE?");
    ASSERT_NE(question, nullptr);
    EXPECT_TRUE(inside(question, screen));
    EXPECT_TRUE(inside(offer->getCountdownLabel(), screen));
    // The countdown is stopped before the popup is reset, so its timer cannot go on firing while
    // the next popup is measured.
    offer->getCountdownLabel()->unscheduleAllCallbacks();
    offer->reset();

    // A long score and best: each stays in its half of the score plate, clear of the cup.
    PopupOutOfMove* summary = scene()->getPopupOutOfMove();
    summary->prepareAndShow(scene(), 123456789, 987654321);
    m_game.advance(0.6);
    const engine::Node* plate = summary->getScoreLabel()->getParent();
    const engine::Rect plateBox = worldBox(plate);
    for (engine::Label* label : {summary->getScoreLabel(), summary->getBestLabel()}) {
        SCOPED_TRACE(label->getString());
        EXPECT_TRUE(inside(label, plateBox));
    }
    // Two labels can both lie inside the plate and still overlap, so their order is checked too:
    // the score's right edge must come before the best's left edge.
    EXPECT_LT(worldBox(summary->getScoreLabel()).getMaxX(), worldBox(summary->getBestLabel()).getMinX());
}

TEST_F(PopupLayoutTest, TabAndEnterReachOnlyThePauseMenusButtons) {
    scene()->showPopupPause();
    m_game.advance(0.6);
    PopupPause* pause = scene()->getPopupPause();
    auto* focus = engine::KeyboardFocusCom::ofRunningScene();
    ASSERT_NE(focus, nullptr);
    // The vector comparison below covers order as well as membership, so this list has to follow
    // the order in which Tab moves.
    const std::vector<engine::Button*> menu = {
        pause->getSoundToggle(), pause->getMusicToggle(),  pause->getNotiToggle(),  pause->getShareButton(),
        pause->getHomeButton(),  pause->getReplayButton(), pause->getResumeButton()};
    EXPECT_EQ(focus->reachableButtons(), menu) << "reading order, nothing of the game beneath";
    // Nothing has been focused yet, so the first Tab takes the sound toggle and the seventh lands
    // on the last entry, the resume button.
    for (std::size_t i = 0; i < menu.size(); ++i)
        m_game.pressKey(engine::KeyCode::Tab);
    EXPECT_EQ(focus->getFocused(), pause->getResumeButton());
    EXPECT_EQ(table()->getDraggedNode(), nullptr) << "no block was picked under the menu";
    m_game.pressKey(engine::KeyCode::Return);
    // A single step handles the key but leaves the popup still closing; the longer advance below
    // lets it finish and hide.
    m_game.step();
    EXPECT_TRUE(focus->reachableButtons().empty()) << "nothing takes a press while the menu closes";
    m_game.advance(0.6);
    EXPECT_FALSE(pause->isVisible());
}

} // namespace
