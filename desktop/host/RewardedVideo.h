#pragma once
// RewardedVideo: the desktop's stand-in for a rewarded-video advertisement. It is loaded unless set
// to "not loaded". A shown video is handed to the presenter when there is one (the desktop program's
// full-window video screen), which reports how it ended through finish(); without a presenter it
// plays for a set time on the caller's clock and then counts as watched to the end or not, as set.
// Between videos another one is loaded at once. Owns the presenter callable.

#include <functional>

enum class RewardVideoMode {
    Completed,    // a shown video is watched to the end (unless the player skips it)
    NotCompleted, // a shown video is closed early
    NotLoaded,    // no video is ever available
};

class RewardedVideo final {
public:
    using Presenter = std::function<void(RewardedVideo& video)>;

    // `clock` gives the caller's time in seconds; without one a video ends as soon as it starts.
    explicit RewardedVideo(std::function<double()> clock = {}) : m_clock(std::move(clock)) {}

    void setMode(RewardVideoMode mode) { m_mode = mode; }
    RewardVideoMode getMode() const { return m_mode; }
    // How long a shown video plays, in seconds.
    void setDuration(double seconds) { m_duration = seconds > 0.0 ? seconds : 0.0; }
    double getDuration() const { return m_duration; }
    // Shows each video from now on; it must call finish() once the video has ended.
    void setPresenter(Presenter presenter) { m_presenter = std::move(presenter); }

    // A video can be shown now: one is loaded and none is playing.
    bool isLoaded() const;
    bool isPlaying() const;
    // Starts a video if one is loaded; its outcome is the mode at this moment. False if none is.
    bool show();
    // The presented video has ended: watched to the end or closed early.
    void finish(bool watchedToEnd);
    // The last video shown has finished and was watched to the end; false once the next one starts.
    bool isCompleted() const;

private:
    double now() const { return m_clock ? m_clock() : 0.0; }

    std::function<double()> m_clock;
    Presenter m_presenter;
    RewardVideoMode m_mode = RewardVideoMode::Completed;
    double m_duration = 0.0;
    bool m_shown = false;      // a video has been shown
    bool m_watched = false;    // the last one shown is watched to the end once it ends
    bool m_presented = false;  // the presenter has it on screen until finish()
    double m_startedAt = 0.0;  // clock time the last one started
    double m_playingFor = 0.0; // its length
};
