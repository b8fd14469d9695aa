// A sound backend that plays nothing and remembers what happened: which paths played with which loop
// flag and volume, which ids were stopped, what was preloaded and uncached. A sound ends by itself
// once the headless clock has run for its duration (the one a test set for its path, else the
// default: kDefaultSeconds unless a test changes it; looping sounds never end), and then its finish
// call-back runs. Ended sounds are forgotten, and each record list keeps its newest kRecordLimit
// entries, so a run of hours costs the same per frame and in memory as its first minute. Owns its
// records.
#pragma once

#include "engine/audio/AudioEngine.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace engine {

class RecordingAudioBackend final : public AudioEngine::Backend {
public:
    struct Play {
        int id = AudioEngine::kInvalidAudioId;
        std::string path;
        bool loop = false;
        float volume = 1.0f;
    };

    // --- what tests set ------------------------------------------------------------------------
    // How long a sound without a duration of its own plays: longer than any effect of the game.
    static constexpr double kDefaultSeconds = 3.0;
    // Entries kept in each record list (plays, stops, ends, preloads, uncaches); older ones drop.
    static constexpr std::size_t kRecordLimit = 4096;

    // Seconds after which a sound of `path` ends; negative: never.
    void setDuration(const std::string& path, double seconds) { m_durations[path] = seconds; }
    // The duration of paths without their own (kDefaultSeconds until set); negative: never.
    void setDefaultDuration(double seconds) { m_defaultDuration = seconds; }
    // Makes `path` fail: it does not play and does not preload.
    void setMissing(const std::string& path) { m_missing.insert(path); }

    // --- what tests read -----------------------------------------------------------------------
    const std::vector<Play>& getPlays() const { return m_plays; }
    // Plays of `path` so far.
    std::size_t countPlays(const std::string& path) const;
    const std::vector<int>& getStoppedIds() const { return m_stopped; }
    const std::vector<int>& getFinishedIds() const { return m_finished; }
    const std::vector<std::string>& getPreloads() const { return m_preloads; }
    const std::vector<std::string>& getUncached() const { return m_uncached; }
    // Paths of the sounds playing now (paused ones included), in the order they started.
    std::vector<std::string> getPlayingPaths() const;
    bool isPaused() const { return m_paused; }
    float getVolume(int audioId) const;
    // Forgets the records (not the sounds playing).
    void clearRecords();

    // --- AudioEngine::Backend --------------------------------------------------------------------
    int play(const std::string& path, bool loop, float volume) override;
    void stop(int audioId) override;
    void stopAll() override;
    void pauseAll() override { m_paused = true; }
    void resumeAll() override { m_paused = false; }
    void setVolume(int audioId, float volume) override;
    void preload(const std::string& path, AudioEngine::PreloadCallback callback) override;
    void uncache(const std::string& path) override;
    void uncacheAll() override;
    void setFinishCallback(int audioId, AudioEngine::FinishCallback callback) override;
    bool isPlaying(int audioId) const override { return m_active.count(audioId) != 0; }
    void update(float dt) override;

private:
    struct Sound {
        Play play;
        double elapsed = 0.0;
        AudioEngine::FinishCallback onFinish;
    };
    double durationOf(const std::string& path) const;
    // Appends to a record list, dropping its oldest half once it holds kRecordLimit entries.
    template <class T> static void record(std::vector<T>& list, T entry);

    int m_nextId = 0;
    bool m_paused = false;
    double m_defaultDuration = kDefaultSeconds;
    std::map<std::string, double> m_durations;
    std::set<std::string> m_missing;
    std::map<int, Sound> m_active;
    std::vector<Play> m_plays;
    std::vector<int> m_stopped;
    std::vector<int> m_finished;
    std::vector<std::string> m_preloads;
    std::vector<std::string> m_uncached;
};

} // namespace engine
