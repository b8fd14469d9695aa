// RunLoop: what a run of the desktop program does between two frames, the same for the window and
// for the headless driver: the bot's turn, the frames saved as PNG, noting when the bot's game ended
// and with what score, and whether the run has reached its end. It learns about the game only from
// the game's events. The frame capture is borrowed; the bot, when the run has one, is its own.
#pragma once

#include "app/GameEvents.h"
#include "desktop/AutoPlayer.h"
#include "desktop/CommandLine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace desktop {

class FrameCapture;

class RunLoop final : public GameEventListener {
public:
    // `linger`: seconds a finished bot game stays on screen before the run ends (see runFinished).
    // Made before the game launches, so that it hears of the first game.
    RunLoop(const Options& options, double linger);
    // The frames start: `firstFrame` frames were stepped before, and `capture` (null: none) saves them.
    void start(std::uint64_t firstFrame, FrameCapture* capture);

    enum class Next { Frame, Finished, CaptureFailed };
    // Between two frames: `frames` stepped so far and `time` seconds of the run; the bot, if any,
    // then plays `dt` seconds. Finished once the run has reached its end (the bot did not play);
    // CaptureFailed when a frame could not be saved (the bot played).
    Next betweenFrames(std::uint64_t frames, double time, double dt);
    // Saves the last frame too, whatever the interval, unless it was saved already.
    void saveLastFrame(std::uint64_t frames);
    // No more frames are saved.
    void stopCapturing() { m_capture = nullptr; }

    AutoPlayer* bot() { return m_bot ? &*m_bot : nullptr; }
    int getFramesSaved() const { return m_framesSaved; }
    // The score of the first game that ended during the run, and when it ended; none before.
    std::optional<long> getGameOverScore() const { return m_gameOverScore; }
    std::optional<double> getGameOverAt() const { return m_gameOverAt; }
    // The running score of the game on the board; none while no game has started.
    std::optional<long> getCurrentScore() const { return m_score; }

    void onGameStarted(long score) override { m_score = score; }
    void onMoveMade(long score) override { m_score = score; }
    void onGameOver(long score) override;

private:
    std::string frameFileName(std::uint64_t frame) const;

    const Options& m_options;
    double m_linger = 0.0;
    FrameCapture* m_capture = nullptr;
    std::uint64_t m_lastFrame = 0;
    std::uint64_t m_lastSaved = 0;
    int m_framesSaved = 0;
    std::optional<AutoPlayer> m_bot;
    std::optional<long> m_score;
    std::optional<long> m_gameOverScore;
    bool m_gameOverPending = false; // ended during the last frame, not yet given a time
    std::optional<double> m_gameOverAt;
};

} // namespace desktop
