// WaitWhileShownHandler: a screen the bot only waits out, such as the rewarded video. While a node of
// the given name shows, the bot takes the frame and touches nothing, so nothing beneath is played.
// Each showing is counted in the bot's tally under the name given.
#pragma once

#include "desktop/BotScreenHandler.h"

#include <string>

namespace desktop {

class WaitWhileShownHandler final : public BotScreenHandler {
public:
    // `tallyName`: what a showing counts as; null counts nothing.
    explicit WaitWhileShownHandler(std::string nodeName, const char* tallyName = nullptr)
        : m_nodeName(std::move(nodeName)), m_tallyName(tallyName) {}

    bool update(engine::Scene& scene, float dt, const BotTouches& touches) override;

private:
    std::string m_nodeName;
    const char* m_tallyName = nullptr;
    bool m_shown = false; // it showed on the last frame asked
};

} // namespace desktop
