#include "desktop/RunLoop.h"

#include "desktop/BotSetup.h"
#include "desktop/FrameCapture.h"
#include "desktop/GameRunner.h"
#include "desktop/StopSignals.h"

#include <cstdio>
#include <filesystem>

namespace desktop {

RunLoop::RunLoop(const Options& options, double linger) : m_options(options), m_linger(linger) {
    if (options.autoplay) {
        m_bot.emplace();
        equipBot(*m_bot, options.continueChoice, options.visits);
    }
}

void RunLoop::start(std::uint64_t firstFrame, FrameCapture* capture) {
    m_lastFrame = firstFrame;
    m_lastSaved = firstFrame;
    m_capture = capture;
}

void RunLoop::onGameOver(long score) {
    if (m_gameOverScore) return; // the run's first game is the one reported
    m_gameOverScore = score;
    m_gameOverPending = true;
}

std::string RunLoop::frameFileName(std::uint64_t frame) const {
    char name[32];
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(frame));
    return (std::filesystem::path(m_options.screenshotDir) / name).string();
}

RunLoop::Next RunLoop::betweenFrames(std::uint64_t frames, double time, double dt) {
    Next next = Next::Frame;
    const auto every = static_cast<std::uint64_t>(m_options.screenshotEvery);
    // A window may step two frames in one pass; a multiple of the interval passed over still counts.
    if (m_capture != nullptr && frames / every != m_lastFrame / every) {
        if (m_capture->save(frameFileName(frames))) {
            ++m_framesSaved;
            m_lastSaved = frames;
        } else {
            next = Next::CaptureFailed;
        }
    }
    m_lastFrame = frames;
    // The game ended during the frame just run: the frame shows its greyed board.
    if (m_gameOverPending) {
        m_gameOverPending = false;
        m_gameOverAt = time;
    }
    // SIGTERM, SIGINT or SIGHUP ends the run as its end would: the game is saved on the way out.
    if (stopRequested() || runFinished(m_options, frames, time, m_gameOverAt, m_linger))
        return Next::Finished;
    if (m_bot) m_bot->update(static_cast<float>(dt));
    return next;
}

void RunLoop::saveLastFrame(std::uint64_t frames) {
    if (m_capture == nullptr || m_lastSaved == frames) return;
    m_capture->save(frameFileName(frames));
    ++m_framesSaved;
    m_lastSaved = frames;
}

} // namespace desktop
