#include "desktop/host/RewardedVideo.h"

bool RewardedVideo::isPlaying() const {
    return m_shown && now() < m_startedAt + m_playingFor;
}

bool RewardedVideo::isLoaded() const {
    return m_mode != RewardVideoMode::NotLoaded && !isPlaying();
}

bool RewardedVideo::show() {
    if (!isLoaded()) return false;
    m_shown = true;
    m_watched = m_mode == RewardVideoMode::Completed;
    m_startedAt = now();
    m_playingFor = m_clock ? m_duration : 0.0;
    return true;
}

bool RewardedVideo::isCompleted() const {
    return m_shown && m_watched && !isPlaying();
}
