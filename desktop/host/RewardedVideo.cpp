/*
 * Works out playing, loaded and completed on each query, from a presenter's open video or from the
 * clock.
 */
#include "desktop/host/RewardedVideo.h"

bool RewardedVideo::isPlaying() const {
    if (m_presented) return true;
    return m_shown && !m_presenter && now() < m_startedAt + m_playingFor;
}

bool RewardedVideo::isLoaded() const {
    return m_mode != RewardVideoMode::NotLoaded && !isPlaying();
}

bool RewardedVideo::show() {
    if (!isLoaded()) return false;
    m_shown = true;
    if (m_presenter) {
        // The screen decides how it ends; until then it counts as not watched.
        m_watched = false;
        // Set before the presenter runs: finish() returns early while this is false, so an end
        // reported from inside the presenter would be lost.
        m_presented = true;
        m_presenter(*this);
        return true;
    }
    m_watched = m_mode == RewardVideoMode::Completed;
    m_startedAt = now();
    // Without a clock now() stays at 0, so a positive length would never run out.
    m_playingFor = m_clock ? m_duration : 0.0;
    return true;
}

void RewardedVideo::finish(bool watchedToEnd) {
    if (!m_presented) return;
    m_presented = false;
    m_watched = watchedToEnd;
}

bool RewardedVideo::isCompleted() const {
    return m_shown && m_watched && !isPlaying();
}
