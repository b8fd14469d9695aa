#pragma once
// RewardedVideo: the desktop's stand-in for a rewarded-video advertisement. It is loaded unless set
// to "not loaded"; a shown video plays for a set time on the caller's clock and then counts as
// watched to the end or not, as set. Between videos another one is loaded at once.

#include <functional>

enum class RewardVideoMode {
    Completed,    // a shown video is watched to the end
    NotCompleted, // a shown video is closed early
    NotLoaded,    // no video is ever available
};

class RewardedVideo final {
public:
    // `clock` gives the caller's time in seconds; without one a video ends as soon as it starts.
    explicit RewardedVideo(std::function<double()> clock = {}) : m_clock(std::move(clock)) {}

    void setMode(RewardVideoMode mode) { m_mode = mode; }
    RewardVideoMode getMode() const { return m_mode; }
    // How long a shown video plays, in seconds of the clock.
    void setDuration(double seconds) { m_duration = seconds > 0.0 ? seconds : 0.0; }
    double getDuration() const { return m_duration; }

    // A video can be shown now: one is loaded and none is playing.
    bool isLoaded() const;
    bool isPlaying() const;
    // Starts a video if one is loaded; its outcome is the mode at this moment. False if none is.
    bool show();
    // The last video shown has finished and was watched to the end; false once the next one starts.
    bool isCompleted() const;

private:
    double now() const { return m_clock ? m_clock() : 0.0; }

    std::function<double()> m_clock;
    RewardVideoMode m_mode = RewardVideoMode::Completed;
    double m_duration = 0.0;
    bool m_shown = false;      // a video has been shown
    bool m_watched = false;    // the last one shown is watched to the end once it ends
    double m_startedAt = 0.0;  // clock time the last one started
    double m_playingFor = 0.0; // its length
};
