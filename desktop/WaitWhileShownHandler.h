// WaitWhileShownHandler: a screen the bot only waits out, such as the rewarded video. While a node of
// the given name shows, the bot takes the frame and touches nothing, so nothing beneath is played.
#pragma once

#include "desktop/BotScreenHandler.h"

#include <string>

namespace desktop {

class WaitWhileShownHandler final : public BotScreenHandler {
public:
    explicit WaitWhileShownHandler(std::string nodeName) : m_nodeName(std::move(nodeName)) {}

    bool update(engine::Scene& scene, float dt, const BotTouches& touches) override;

private:
    std::string m_nodeName;
};

} // namespace desktop
