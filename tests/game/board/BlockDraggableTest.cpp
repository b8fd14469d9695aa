// The general drag component on a plain node: the default pick-up by bounding box, the avatar that
// stands in for the owner, and the avatar's flight back after a refused drop.
#include "BoardFixture.h"

#include "board/DraggableCom.h"
#include "engine/base/Node.h"

namespace boardtest {
namespace {

// A plain 100 by 100 node made draggable, with a drop callback that logs where each drag ended and
// answers with m_accept.
class BlockDraggableTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        m_scene = engine::Scene::create();
        engine::Director::getInstance().runWithScene(m_scene);
        m_owner = engine::Node::create();
        m_owner->setContentSize(engine::Size{100, 100});
        // The position is the lower left corner of the box, not its middle, so the touches at
        // (250, 350) hit its centre.
        m_owner->setPosition(engine::Vec2{200, 300});
        m_drag = DraggableCom::create();
        m_owner->addComponent(m_drag);
        m_scene->addChild(m_owner);
        m_drag->setOnTouchEnded([this](engine::Node*, const engine::Vec2& at) {
            m_endedAt.push_back(at);
            // The result tells the component whether the drop was taken. It is read at each drop,
            // so a test can change the answer between two drags.
            return m_accept;
        });
    }

    engine::Node* m_owner = nullptr;
    DraggableCom* m_drag = nullptr;
    bool m_accept = false;
    std::vector<engine::Vec2> m_endedAt;
};

TEST_F(BlockDraggableTest, WithoutATestTheOwnersBoxDecidesAndTheOwnerFollowsTheFinger) {
    touchDown(1, engine::Vec2{150, 250}); // outside the box at (200, 300) .. (300, 400)
    EXPECT_FALSE(m_drag->getIsDraging());
    touchUp(1, engine::Vec2{150, 250});
    EXPECT_TRUE(m_endedAt.empty());

    touchDown(2, engine::Vec2{250, 350});
    EXPECT_TRUE(m_drag->getIsDraging());
    touchMove(2, engine::Vec2{270, 330});
    // The owner moves by the finger's own shift of (20, -20) and keeps its distance to the finger:
    // (200, 300) becomes (220, 280).
    EXPECT_EQ(m_owner->getPosition(), (engine::Vec2{220, 280}));
    touchUp(2, engine::Vec2{270, 330});
    EXPECT_FALSE(m_drag->getIsDraging());
    ASSERT_EQ(m_endedAt.size(), 1u);
    // The callback receives the owner's position, not the finger's (270, 330).
    EXPECT_EQ(m_endedAt[0], (engine::Vec2{220, 280}));
}

TEST_F(BlockDraggableTest, AvatarIsDraggedInsteadAndFliesBackWhenTheDropIsRefused) {
    engine::Node* avatar = engine::Node::create();
    // Hidden at first, so that being visible later proves the drag showed it.
    avatar->setVisible(false);
    m_scene->addChild(avatar);
    m_drag->setAvatar(avatar);
    m_drag->setAvatarOffset(engine::Vec2{0, 50});
    m_drag->setAvatarReturnEffect(true);
    m_drag->setAvatarReturnTime(0.2f);

    touchDown(1, engine::Vec2{250, 350});
    EXPECT_TRUE(avatar->isVisible());
    // The avatar starts at the owner's position plus the offset: (200, 300) + (0, 50).
    EXPECT_EQ(avatar->getPosition(), (engine::Vec2{200, 350}));
    touchMove(1, engine::Vec2{260, 380});
    // The finger went (10, 30) further, and so does the avatar, while the owner stays put.
    EXPECT_EQ(avatar->getPosition(), (engine::Vec2{210, 380}));
    EXPECT_EQ(m_owner->getPosition(), (engine::Vec2{200, 300}));
    touchUp(1, engine::Vec2{260, 380});
    ASSERT_EQ(m_endedAt.size(), 1u);
    EXPECT_EQ(m_endedAt[0], (engine::Vec2{210, 380}));
    // Refused: it flies back onto the owner and disappears there.
    EXPECT_TRUE(avatar->isVisible());
    // Slightly longer than the 0.2 s return time, so the flight has finished.
    advance(0.25f);
    EXPECT_EQ(avatar->getPosition(), m_owner->getPosition());
    EXPECT_FALSE(avatar->isVisible());

    m_accept = true;
    touchDown(2, engine::Vec2{250, 350});
    touchUp(2, engine::Vec2{250, 350});
    // No time passes after an accepted drop, so the avatar must vanish at once, without a flight.
    EXPECT_FALSE(avatar->isVisible());
}

TEST_F(BlockDraggableTest, DisabledComponentIgnoresTouchesAndStoppingEndsTheDragOnce) {
    int cancelled = 0;
    m_drag->setOnTouchCancelled([&](engine::Node*, const engine::Vec2&) { ++cancelled; });
    m_drag->setEnabled(false);
    touchDown(1, engine::Vec2{250, 350});
    EXPECT_FALSE(m_drag->getIsDraging());
    touchUp(1, engine::Vec2{250, 350});

    m_drag->setEnabled(true);
    touchDown(2, engine::Vec2{250, 350});
    // Stopping while the finger is still down counts as a cancel, not as a drop.
    m_drag->stopDragging();
    EXPECT_FALSE(m_drag->getIsDraging());
    EXPECT_EQ(cancelled, 1);
    // With no drag left, neither a second stop nor the late touch cancel may report again.
    m_drag->stopDragging();
    touchCancel(2);
    EXPECT_EQ(cancelled, 1);
    EXPECT_TRUE(m_endedAt.empty());
}

} // namespace
} // namespace boardtest
