/*
 * Takes the moment either button of the popup first shows as a new offer, fixes the answer then
 * and hands each frame to that button's tap handler until the popup leaves. update() also has to
 * run while no offer shows, so that a started touch can end.
 */
#include "desktop/ContinueOfferHandler.h"

#include "desktop/RestingTap.h"
#include "engine/base/Scene.h"
#include "popups/PopupWatchVideo.h"

namespace desktop {

ContinueOfferHandler::ContinueOfferHandler(ContinueChoice choice)
    : m_choice(choice), m_watch(PopupWatchVideo::kWatchButtonName),
      m_decline(PopupWatchVideo::kDeclineButtonName) {}

bool ContinueOfferHandler::accepts(ContinueChoice choice, int offer) {
    switch (choice) {
    case ContinueChoice::Accept:
        return true;
    case ContinueChoice::Decline:
        return false;
    case ContinueChoice::Alternate:
        return offer % 2 == 0;
    }
    return false;
}

// The offer count stays, so Alternate goes on where it was.
void ContinueOfferHandler::reset() {
    m_watch.reset();
    m_decline.reset();
}

bool ContinueOfferHandler::update(engine::Scene& scene, float dt, const BotTouches& touches) {
    const bool showing = RestingTap::findShown(scene, PopupWatchVideo::kWatchButtonName) != nullptr ||
                         RestingTap::findShown(scene, PopupWatchVideo::kDeclineButtonName) != nullptr;
    if (showing && !m_showing) {
        // Passes the count before raising it: Alternate accepts offer 0 and declines offer 1.
        m_accept = accepts(m_choice, m_offers++);
        m_answered = false;
    }
    m_showing = showing;
    if (!showing) {
        m_watch.update(scene, dt, touches); // lets a finger still down lift
        m_decline.update(scene, dt, touches);
        return false;
    }
    TapButtonHandler& answer = m_accept ? m_watch : m_decline;
    const int tapsBefore = answer.getTaps();
    const bool took = answer.update(scene, dt, touches);
    // A button tapped again on the same offer is not counted twice.
    if (!m_answered && answer.getTaps() > tapsBefore) {
        m_answered = true;
        count(m_accept ? tally::kContinueAccepted : tally::kContinueDeclined);
    }
    return took;
}

} // namespace desktop
