// TransitionQuillBlock: the second half of the game's change of screen. The incoming screen starts
// beneath the title card that the outgoing screen put up; the card's background fades away while the
// title shrinks to nothing, and then the incoming screen takes over. The card is the transition's own
// child (owned through the scene graph); both scenes are held by the engine's transition.
#pragma once

#include "engine/base/TransitionScene.h"

#include <string>

namespace engine {
class Node;
}

class TransitionQuillBlock : public engine::TransitionScene {
public:
    static TransitionQuillBlock* create(float duration, engine::Scene* scene,
                                        const std::string& backgroundName, const std::string& titleName);
    virtual bool initWithDuration(float duration, engine::Scene* scene, const std::string& backgroundName,
                                  const std::string& titleName);

    void onEnter() override;
    void onExit() override;

    // The card: a full-screen touch shield holding the background and, above it, the title, both at
    // the centre of the visible area. `titleScale` is the title's starting scale.
    static engine::Node* createTitleCard(const std::string& backgroundName, const std::string& titleName,
                                         float titleScale);
    // Names of the card's background and title nodes.
    static constexpr const char* kCardBackgroundName = "title_card_background";
    static constexpr const char* kCardTitleName = "title_card_title";

protected:
    TransitionQuillBlock() = default;
    friend class engine::CreateAccess;

private:
    std::string m_backgroundName;
    std::string m_titleName;
    engine::Size m_visibleSize;
    engine::Vec2 m_visibleOrigin;
};
