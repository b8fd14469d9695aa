#include "engine/platform/sdl/MixerAudioBackend.h"

#include "engine/base/FileUtils.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

// Everything SDL_mixer: the device, the decoded chunks, the music stream and the sounds playing.
class MixerAudioBackend::Mixer final {
public:
    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    bool isOpen() const { return m_open; }
    void setStreamThreshold(std::uintmax_t bytes) { m_streamThreshold = bytes; }
    int play(const std::string& path, bool loop, float volume);
    void stop(int audioId);
    void stopAll();
    void pauseAll();
    void resumeAll();
    void setVolume(int audioId, float volume);
    void preload(const std::string& path, const AudioEngine::PreloadCallback& callback);
    void uncache(const std::string& path);
    void uncacheAll();
    void setFinishCallback(int audioId, AudioEngine::FinishCallback callback);
    bool isPlaying(int audioId) const;
    void update();
    std::size_t getCachedCount() const { return m_chunks.size(); }
    bool isStreamed(int audioId) const;

private:
    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
    };
    struct MusicDeleter {
        void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
    };
    struct Playing {
        std::string path;     // as asked for, reported to the finish call-back
        std::string fullPath; // as found on the search path
        int channel = -1;     // −1: the music stream
        AudioEngine::FinishCallback callback;
    };

    // The live mixer, for SDL_mixer's plain-function call-backs.
    static inline std::atomic<Mixer*> s_instance{nullptr};

    static void onChannelFinished(int channel);
    static void onMusicFinished();
    void queueFinished(int audioId);
    Mix_Chunk* loadChunk(const std::string& fullPath);
    bool shouldStream(const std::string& fullPath) const;
    int playStreamed(const std::string& path, const std::string& fullPath, bool loop, float volume);

    bool m_open = false;
    bool m_paused = false;
    std::uintmax_t m_streamThreshold = kDefaultStreamThreshold;
    int m_nextId = 0;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks; // by full path
    std::unique_ptr<Mix_Music, MusicDeleter> m_music;
    std::map<int, Playing> m_playing; // main thread only

    // Shared with SDL_mixer's audio thread.
    std::array<std::atomic<int>, kChannels> m_channelIds{};
    std::atomic<int> m_musicId{AudioEngine::kInvalidAudioId};
    std::mutex m_finishedMutex;
    std::vector<int> m_finished;
};

namespace {

// SDL_mixer volume of a sound at `volume` (0..1): the sound's own level times the output gain.
int toMixerVolume(float volume) {
    const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    return static_cast<int>(std::lround(level * MixerAudioBackend::kOutputGain * MIX_MAX_VOLUME));
}

// Wakes a frame loop that waits for events, so finish call-backs run without delay.
void wakeEventLoop() {
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}
} // namespace

MixerAudioBackend::Mixer::Mixer() {
    for (auto& id : m_channelIds)
        id.store(AudioEngine::kInvalidAudioId);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(kChannels);
    s_instance.store(this);
    Mix_ChannelFinished(&Mixer::onChannelFinished);
    Mix_HookMusicFinished(&Mixer::onMusicFinished);
    m_open = true;
}

MixerAudioBackend::Mixer::~Mixer() {
    if (!m_open) return;
    // Nothing may be reported into a dying object.
    Mix_ChannelFinished(nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    s_instance.store(nullptr);
    m_music.reset();
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void MixerAudioBackend::Mixer::onChannelFinished(int channel) {
    Mixer* self = s_instance.load();
    if (self == nullptr || channel < 0 || channel >= kChannels) return;
    const int id = self->m_channelIds[static_cast<size_t>(channel)].exchange(AudioEngine::kInvalidAudioId);
    if (id >= 0) self->queueFinished(id);
}

void MixerAudioBackend::Mixer::onMusicFinished() {
    Mixer* self = s_instance.load();
    if (self == nullptr) return;
    const int id = self->m_musicId.exchange(AudioEngine::kInvalidAudioId);
    if (id >= 0) self->queueFinished(id);
}

void MixerAudioBackend::Mixer::queueFinished(int audioId) {
    {
        std::lock_guard<std::mutex> lock(m_finishedMutex);
        m_finished.push_back(audioId);
    }
    wakeEventLoop();
}

bool MixerAudioBackend::Mixer::shouldStream(const std::string& fullPath) const {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(fullPath, error);
    return !error && size >= m_streamThreshold;
}

namespace {
// Music by its content, not by its name's extension (which SDL_mixer's Mix_LoadMUS goes by), as
// chunks are: a sound may be in any format SDL_mixer reads (the web page's are Ogg Vorbis).
Mix_Music* openMusic(const std::string& fullPath) {
    SDL_RWops* file = SDL_RWFromFile(fullPath.c_str(), "rb");
    return file != nullptr ? Mix_LoadMUSType_RW(file, MUS_NONE, SDL_TRUE) : nullptr;
}
} // namespace

Mix_Chunk* MixerAudioBackend::Mixer::loadChunk(const std::string& fullPath) {
    if (auto found = m_chunks.find(fullPath); found != m_chunks.end()) return found->second.get();
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(fullPath.c_str()));
    if (!chunk) return nullptr;
    Mix_Chunk* raw = chunk.get();
    m_chunks.emplace(fullPath, std::move(chunk));
    return raw;
}

int MixerAudioBackend::Mixer::playStreamed(const std::string& path, const std::string& fullPath, bool loop,
                                           float volume) {
    std::unique_ptr<Mix_Music, MusicDeleter> music(openMusic(fullPath));
    if (!music) return AudioEngine::kInvalidAudioId;
    const int id = m_nextId++;
    m_musicId.store(id);
    Mix_VolumeMusic(toMixerVolume(volume));
    if (Mix_PlayMusic(music.get(), loop ? -1 : 1) != 0) {
        m_musicId.store(AudioEngine::kInvalidAudioId);
        return AudioEngine::kInvalidAudioId;
    }
    if (m_paused) Mix_PauseMusic();
    m_music = std::move(music);
    m_playing[id] = Playing{path, fullPath, -1, {}};
    return id;
}

int MixerAudioBackend::Mixer::play(const std::string& path, bool loop, float volume) {
    if (!m_open || path.empty()) return AudioEngine::kInvalidAudioId;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) return AudioEngine::kInvalidAudioId;
    // Long files take the music stream while it is free (a new stream replaces nothing).
    if (m_chunks.count(fullPath) == 0 && m_musicId.load() < 0 && !Mix_PlayingMusic() &&
        shouldStream(fullPath)) {
        const int id = playStreamed(path, fullPath, loop, volume);
        if (id >= 0) return id;
    }
    Mix_Chunk* chunk = loadChunk(fullPath);
    if (chunk == nullptr) return AudioEngine::kInvalidAudioId;
    // A free channel is taken and given the id before the sound starts on it, so even an
    // instant end finds the id to report.
    const int channel = Mix_GroupAvailable(-1);
    if (channel < 0 || channel >= kChannels) return AudioEngine::kInvalidAudioId;
    const int id = m_nextId++;
    m_channelIds[static_cast<size_t>(channel)].store(id);
    Mix_Volume(channel, toMixerVolume(volume));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) != channel) {
        m_channelIds[static_cast<size_t>(channel)].store(AudioEngine::kInvalidAudioId);
        return AudioEngine::kInvalidAudioId;
    }
    if (m_paused) Mix_Pause(channel);
    m_playing[id] = Playing{path, fullPath, channel, {}};
    return id;
}

void MixerAudioBackend::Mixer::stop(int audioId) {
    auto found = m_playing.find(audioId);
    if (found == m_playing.end()) return;
    const int channel = found->second.channel;
    m_playing.erase(found);
    // Cleared first: a stopped sound does not report an end.
    if (channel < 0) {
        int expected = audioId;
        if (m_musicId.compare_exchange_strong(expected, AudioEngine::kInvalidAudioId)) Mix_HaltMusic();
        return;
    }
    int expected = audioId;
    if (m_channelIds[static_cast<size_t>(channel)].compare_exchange_strong(expected,
                                                                           AudioEngine::kInvalidAudioId))
        Mix_HaltChannel(channel);
}

void MixerAudioBackend::Mixer::stopAll() {
    std::vector<int> ids;
    for (const auto& [id, playing] : m_playing)
        ids.push_back(id);
    for (int id : ids)
        stop(id);
}

void MixerAudioBackend::Mixer::pauseAll() {
    if (!m_open) return;
    m_paused = true;
    Mix_Pause(-1);
    Mix_PauseMusic();
}

void MixerAudioBackend::Mixer::resumeAll() {
    if (!m_open) return;
    m_paused = false;
    Mix_Resume(-1);
    Mix_ResumeMusic();
}

void MixerAudioBackend::Mixer::setVolume(int audioId, float volume) {
    auto found = m_playing.find(audioId);
    if (found == m_playing.end()) return;
    if (found->second.channel < 0)
        Mix_VolumeMusic(toMixerVolume(volume));
    else
        Mix_Volume(found->second.channel, toMixerVolume(volume));
}

void MixerAudioBackend::Mixer::preload(const std::string& path,
                                       const AudioEngine::PreloadCallback& callback) {
    bool loaded = false;
    if (m_open && !path.empty()) {
        const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
        if (!fullPath.empty()) {
            if (shouldStream(fullPath)) {
                // Streams are opened when played; check that the file decodes.
                std::unique_ptr<Mix_Music, MusicDeleter> probe(openMusic(fullPath));
                loaded = probe != nullptr;
            } else {
                loaded = loadChunk(fullPath) != nullptr;
            }
        }
    }
    if (callback) callback(loaded);
}

void MixerAudioBackend::Mixer::uncache(const std::string& path) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    auto found = m_chunks.find(fullPath);
    if (found == m_chunks.end()) return;
    // Sounds still playing the chunk stop first (SDL_mixer would halt them anyway).
    std::vector<int> ids;
    for (const auto& [id, playing] : m_playing) {
        if (playing.channel >= 0 && playing.fullPath == fullPath) ids.push_back(id);
    }
    for (int id : ids)
        stop(id);
    m_chunks.erase(found);
}

void MixerAudioBackend::Mixer::uncacheAll() {
    std::vector<int> ids;
    for (const auto& [id, playing] : m_playing) {
        if (playing.channel >= 0) ids.push_back(id);
    }
    for (int id : ids)
        stop(id);
    m_chunks.clear();
}

void MixerAudioBackend::Mixer::setFinishCallback(int audioId, AudioEngine::FinishCallback callback) {
    auto found = m_playing.find(audioId);
    if (found != m_playing.end()) found->second.callback = std::move(callback);
}

bool MixerAudioBackend::Mixer::isPlaying(int audioId) const {
    return m_playing.count(audioId) != 0;
}

bool MixerAudioBackend::Mixer::isStreamed(int audioId) const {
    auto found = m_playing.find(audioId);
    return found != m_playing.end() && found->second.channel < 0;
}

void MixerAudioBackend::Mixer::update() {
    std::vector<int> finished;
    {
        std::lock_guard<std::mutex> lock(m_finishedMutex);
        finished.swap(m_finished);
    }
    for (int id : finished) {
        auto found = m_playing.find(id);
        if (found == m_playing.end()) continue; // stopped meanwhile
        Playing playing = std::move(found->second);
        m_playing.erase(found);
        if (playing.callback) playing.callback(id, playing.path);
    }
}

// --- the backend: the mixer state does the work ---------------------------------------------------

MixerAudioBackend::MixerAudioBackend() : m_mixer(std::make_unique<Mixer>()) {}
MixerAudioBackend::~MixerAudioBackend() = default;

bool MixerAudioBackend::isOpen() const {
    return m_mixer->isOpen();
}
void MixerAudioBackend::setStreamThreshold(std::uintmax_t bytes) {
    m_mixer->setStreamThreshold(bytes);
}
int MixerAudioBackend::play(const std::string& path, bool loop, float volume) {
    return m_mixer->play(path, loop, volume);
}
void MixerAudioBackend::stop(int audioId) {
    m_mixer->stop(audioId);
}
void MixerAudioBackend::stopAll() {
    m_mixer->stopAll();
}
void MixerAudioBackend::pauseAll() {
    m_mixer->pauseAll();
}
void MixerAudioBackend::resumeAll() {
    m_mixer->resumeAll();
}
void MixerAudioBackend::setVolume(int audioId, float volume) {
    m_mixer->setVolume(audioId, volume);
}
void MixerAudioBackend::preload(const std::string& path, AudioEngine::PreloadCallback callback) {
    m_mixer->preload(path, callback);
}
void MixerAudioBackend::uncache(const std::string& path) {
    m_mixer->uncache(path);
}
void MixerAudioBackend::uncacheAll() {
    m_mixer->uncacheAll();
}
void MixerAudioBackend::setFinishCallback(int audioId, AudioEngine::FinishCallback callback) {
    m_mixer->setFinishCallback(audioId, std::move(callback));
}
bool MixerAudioBackend::isPlaying(int audioId) const {
    return m_mixer->isPlaying(audioId);
}
void MixerAudioBackend::update(float /*dt*/) {
    m_mixer->update();
}
std::size_t MixerAudioBackend::getCachedCount() const {
    return m_mixer->getCachedCount();
}
bool MixerAudioBackend::isStreamed(int audioId) const {
    return m_mixer->isStreamed(audioId);
}

} // namespace engine
