// The keyboard's way to a screen's buttons: Tab in reading order and Shift+Tab back, arrows by
// position, Enter presses through the touch path, and only what a tap could reach is reached.
#include "RenderTestSupport.h"

#include "engine/base/EventDispatcher.h"
#include "engine/base/EventListenerTouchOneByOne.h"
#include "engine/base/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardFocusCom.h"

#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace engine::testing {
namespace {

class KeyboardFocusTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        Director& director = Director::getInstance();
        director.setFrameSize(100, 100);
        director.setDesignResolutionSize(100, 100, ResolutionPolicy::FixedHeight);
        m_scene = Scene::create();
        director.runWithScene(m_scene);
        m_focus = KeyboardFocusCom::create();
        ASSERT_TRUE(m_scene->addComponent(m_focus));
        ASSERT_TRUE(writePng(path("red.png"), 20, 10, [](int, int) { return kRed; }));
    }
    EventDispatcher& input() { return Director::getInstance().getEventDispatcher(); }

    Button* addButton(Node* parent, const std::string& name, Vec2 at, int z = 0) {
        Button* button = Button::create("red.png");
        button->setName(name);
        button->setPosition(at);
        button->setTouchEnabled(true);
        button->addClickEventListener([this, name](Ref*) { ++m_clicks[name]; });
        parent->addChild(button, z);
        return button;
    }
    std::string focused() const { return m_focus->getFocused() ? m_focus->getFocused()->getName() : ""; }
    // Presses `key` and says which button has the focus after it.
    std::string press(KeyCode key, KeyModifiers modifiers = {}) {
        input().keyDown(key, modifiers);
        return focused();
    }

    Scene* m_scene = nullptr;
    KeyboardFocusCom* m_focus = nullptr;
    std::map<std::string, int> m_clicks;
};

TEST_F(KeyboardFocusTest, TabGoesThroughTheButtonsInReadingOrderAndEnterPressesTheFocusedOne) {
    // Added out of order: the top row (left, then right a little lower), then the bottom.
    addButton(m_scene, "bottom", Vec2{50, 20});
    addButton(m_scene, "top right", Vec2{75, 78});
    addButton(m_scene, "top left", Vec2{25, 82});
    Button* off = addButton(m_scene, "disabled", Vec2{50, 50});
    off->setEnabled(false);
    addButton(m_scene, "hidden", Vec2{20, 50})->setVisible(false);

    EXPECT_EQ(press(KeyCode::Return), ""); // nothing focused: Enter is not used
    EXPECT_EQ(press(KeyCode::Tab), "top left");
    EXPECT_EQ(press(KeyCode::Tab), "top right");
    EXPECT_EQ(press(KeyCode::Tab), "bottom");
    EXPECT_EQ(press(KeyCode::Tab), "top left"); // round again
    const KeyModifiers shift{.shift = true};
    EXPECT_EQ(press(KeyCode::Tab, shift), "bottom"); // and back, round the other way
    EXPECT_EQ(press(KeyCode::Tab, shift), "top right");
    EXPECT_EQ(press(KeyCode::Tab, shift), "top left");
    // A gamepad's next and previous item go round the buttons alike.
    EXPECT_EQ(press(KeyCode::PreviousItem), "bottom");
    EXPECT_EQ(press(KeyCode::NextItem), "top left");

    ASSERT_NE(m_focus->getFocused()->getChildByName(KeyboardFocusCom::kFrameName), nullptr);
    EXPECT_EQ(press(KeyCode::Space), "top left");
    EXPECT_EQ(press(KeyCode::Tab), "top right");
    EXPECT_EQ(press(KeyCode::Return), "top right");
    EXPECT_EQ(m_clicks, (std::map<std::string, int>{{"top left", 1}, {"top right", 1}}));
    // The frame went with the focus.
    EXPECT_EQ(m_scene->getChildByName("top left")->getChildByName(KeyboardFocusCom::kFrameName), nullptr);
    EXPECT_EQ(input().getActiveTouchCount(), 0u);
}

TEST_F(KeyboardFocusTest, ArrowsMoveTheFocusByPositionAndStartItOnTheFirstButton) {
    // Three switches in a row of uneven heights, two buttons under them, one more below.
    for (const auto& [name, x, y] : std::vector<std::tuple<std::string, float, float>>{{"sound", 20, 82},
                                                                                       {"music", 50, 78},
                                                                                       {"alerts", 80, 80},
                                                                                       {"home", 30, 50},
                                                                                       {"replay", 70, 50},
                                                                                       {"resume", 60, 20}})
        addButton(m_scene, name, Vec2{x, y});
    EXPECT_EQ(press(KeyCode::DownArrow), "sound"); // nothing focused: the first button in reading order

    struct Case {
        const char* from;
        KeyCode key;
        const char* to;
    };
    const Case cases[] = {
        {"sound", KeyCode::RightArrow, "music"}, // along the row, though lower
        {"music", KeyCode::RightArrow, "alerts"},
        {"alerts", KeyCode::RightArrow, "alerts"}, // the row's end: no further, no jump to another row
        {"home", KeyCode::LeftArrow, "home"},
        {"replay", KeyCode::LeftArrow, "home"},
        {"sound", KeyCode::DownArrow, "home"}, // below it, not the next in reading order
        {"alerts", KeyCode::DownArrow, "replay"},
        {"home", KeyCode::DownArrow, "resume"},
        {"resume", KeyCode::UpArrow, "replay"}, // the nearest above
        {"replay", KeyCode::UpArrow, "alerts"},
        {"resume", KeyCode::DownArrow, "resume"},
        {"music", KeyCode::UpArrow, "music"},
    };
    for (const Case& c : cases) {
        m_focus->focus(dynamic_cast<Button*>(m_scene->getChildByName(c.from)));
        EXPECT_EQ(press(c.key), c.to) << c.from << " " << static_cast<int>(c.key);
    }
    EXPECT_EQ(m_clicks.size(), 0u);
}

TEST_F(KeyboardFocusTest, ACoverKeepsTheButtonsBelowItFromTheKeyboardAsFromATap) {
    addButton(m_scene, "screen", Vec2{50, 20});
    EXPECT_EQ(press(KeyCode::Tab), "screen");

    // A popup: a full-screen swallowing cover and its own button above it.
    Node* popup = Node::create();
    Node* cover = Node::create();
    cover->setContentSize(Size(100, 100));
    auto* swallow = EventListenerTouchOneByOne::create();
    swallow->setSwallowTouches(true);
    swallow->onTouchBegan = [](Touch*, Event*) { return true; };
    input().addEventListenerWithSceneGraphPriority(swallow, cover);
    popup->addChild(cover, -1);
    m_scene->addChild(popup, 10);
    addButton(popup, "close", Vec2{50, 50});

    EXPECT_EQ(input().getTouchTargetAt(Vec2{50, 20}), cover);
    EXPECT_EQ(press(KeyCode::Return), ""); // the covered button lost the focus and was not pressed
    EXPECT_EQ(press(KeyCode::Tab), "close");
    EXPECT_EQ(press(KeyCode::Tab), "close"); // the only button within reach
    EXPECT_EQ(press(KeyCode::Return), "close");
    EXPECT_EQ(m_clicks, (std::map<std::string, int>{{"close", 1}}));

    // The popup hidden: the screen's button is reached again; a focus dropped by the frame update
    // once its button is covered.
    popup->setVisible(false);
    EXPECT_EQ(press(KeyCode::Tab), "screen");
    popup->setVisible(true);
    m_focus->update(0.016f);
    EXPECT_EQ(focused(), "");
}

TEST_F(KeyboardFocusTest, KeysAreLeftAloneWhileAPointerTouchesTheScreenAndAPointerTakesTheFrameAway) {
    addButton(m_scene, "only", Vec2{50, 50});
    EXPECT_EQ(press(KeyCode::Tab), "only");
    input().touchDown(1, Vec2{5, 5}, InputKind::Mouse);
    EXPECT_EQ(press(KeyCode::Return), "only");
    input().touchUp(1, Vec2{5, 5});
    EXPECT_TRUE(m_clicks.empty());
    EXPECT_EQ(press(KeyCode::Return), "only");
    EXPECT_EQ(m_clicks["only"], 1);
    // The pointer was used: at the next frame the focus and its frame go. The keyboard's own tap
    // leaves them.
    m_focus->update(0.016f);
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(press(KeyCode::Tab), "only");
    EXPECT_EQ(press(KeyCode::Return), "only");
    m_focus->update(0.016f);
    ASSERT_EQ(focused(), "only");
    EXPECT_EQ(m_clicks["only"], 2);
    input().touchDown(1, Vec2{5, 5}, InputKind::Finger);
    input().touchUp(1, Vec2{5, 5});
    m_focus->update(0.016f);
    EXPECT_EQ(focused(), "");
    EXPECT_EQ(m_scene->getChildByName("only")->getChildByName(KeyboardFocusCom::kFrameName), nullptr);
}

} // namespace
} // namespace engine::testing
