#include "engine/platform/sdl/MixerAudioBackend.h"

#include "engine/audio/VoiceMixer.h"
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
#include <optional>
#include <vector>

namespace engine {

// Everything SDL_mixer: the device, the decoded chunks, the music stream and the sounds playing.
// SDL_mixer plays the music stream; the effects are mixed by our VoiceMixer in SDL_mixer's post-mix
// hook, after the music and before the buffer goes out, so that every sound and the music itself can
// start and stop along a few milliseconds of ramp (SDL_mixer's own fades move the volume once an
// audio buffer, which is a step, and wait for the music to fade out by sleeping).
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
    using MusicPtr = std::unique_ptr<Mix_Music, MusicDeleter>;
    struct Playing {
        std::string path;     // as asked for, reported to the finish call-back
        std::string fullPath; // as found on the search path
        bool streamed = false;
        AudioEngine::FinishCallback callback;
    };
    // A stream asked for while the one before still fades out; it starts once that one is silent.
    struct PendingMusic {
        MusicPtr music;
        bool loop = false;
        float volume = 1.0f;
        int id = AudioEngine::kInvalidAudioId;
    };
    // The voices' lock, which the audio thread takes in the post-mix hook while it holds SDL's
    // own. The main thread therefore never calls into SDL_mixer while it holds this one.
    using AudioLock = std::lock_guard<std::mutex>;

    // The live mixer, for SDL_mixer's plain-function call-backs.
    static inline std::atomic<Mixer*> s_instance{nullptr};

    static void onMusicFinished();
    static void SDLCALL postMix(void* udata, Uint8* stream, int length);
    void queueFinished(int audioId);
    Mix_Chunk* loadChunk(const std::string& fullPath);
    bool shouldStream(const std::string& fullPath) const;
    int playStreamed(const std::string& path, const std::string& fullPath, bool loop, float volume);
    bool startStream(MusicPtr music, bool loop, float volume, int id);
    std::size_t countPlayingEffects() const;
    int framesOf(double seconds) const;

    bool m_open = false;
    bool m_paused = false;
    int m_rate = 44100;
    int m_channelCount = 2;
    std::uintmax_t m_streamThreshold = kDefaultStreamThreshold;
    int m_nextId = 0;
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> m_chunks; // by full path
    MusicPtr m_music;
    bool m_musicStopping = false; // the stream fades out; halted once silent (update)
    std::optional<PendingMusic> m_pendingMusic;
    std::map<int, Playing> m_playing; // main thread only

    // Shared with the audio thread: the voices under the audio lock, the rest atomic or locked.
    std::mutex m_voiceMutex;
    std::optional<VoiceMixer> m_voices;
    std::vector<int> m_ended; // the audio thread's scratch list
    // The id on the music stream, negative when it is free. Like the channel slots, it is emptied
    // atomically, so either a stop or an end claims the sound, not both.
    std::atomic<int> m_musicId{AudioEngine::kInvalidAudioId};
    // Guards m_finished only.
    std::mutex m_finishedMutex;
    std::vector<int> m_finished;
};

namespace {

// SDL_mixer volume of a sound at `volume` (0..1): the sound's own level times the output gain.
int toMixerVolume(float volume) {
    // NaN and infinite volumes count as full level. A volume of 0.5 gives 0.5 × 128 = 64 times the
    // output gain, rounded to the nearest step.
    const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    return static_cast<int>(std::lround(level * MixerAudioBackend::kOutputGain * MIX_MAX_VOLUME));
}

// Gain of an effect at `volume` (0..1), as toMixerVolume for the music.
float toVoiceGain(float volume) {
    const float level = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    return level * MixerAudioBackend::kOutputGain;
}

// Wakes a frame loop that waits for events, so finish call-backs run without delay.
void wakeEventLoop() {
    // Without SDL's event subsystem there is no queue to push to; the ids simply wait for the next
    // update().
    if (SDL_WasInit(SDL_INIT_EVENTS) == 0) return;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}
} // namespace

MixerAudioBackend::Mixer::Mixer() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Uint16 format = 0;
    if (Mix_QuerySpec(&m_rate, &format, &m_channelCount) == 0 || format != AUDIO_S16SYS) {
        // The voices mix 16-bit samples, the format asked for; a device that took another is unused.
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_AllocateChannels(0); // the effects are our voices, not SDL_mixer's channels
    m_voices.emplace(m_channelCount, framesOf(kFadeSeconds));
    m_ended.reserve(VoiceMixer::kMaxVoices);
    s_instance.store(this);
    Mix_HookMusicFinished(&Mixer::onMusicFinished);
    Mix_SetPostMix(&Mixer::postMix, nullptr);
    m_open = true;
}

MixerAudioBackend::Mixer::~Mixer() {
    if (!m_open) return;
    // Nothing may be reported into, or mixed from, a dying object.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HookMusicFinished(nullptr);
    Mix_HaltMusic();
    s_instance.store(nullptr);
    m_voices->removeAll();
    m_pendingMusic.reset();
    m_music.reset();
    m_chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int MixerAudioBackend::Mixer::framesOf(double seconds) const {
    return std::max(1, static_cast<int>(std::lround(seconds * m_rate)));
}

void SDLCALL MixerAudioBackend::Mixer::postMix(void* /*udata*/, Uint8* stream, int length) {
    Mixer* self = s_instance.load();
    if (self == nullptr || stream == nullptr || length <= 0) return;
    const auto frames = static_cast<std::size_t>(length) / sizeof(std::int16_t) /
                        static_cast<std::size_t>(self->m_channelCount);
    AudioLock lock(self->m_voiceMutex);
    self->m_ended.clear();
    self->m_voices->mix(reinterpret_cast<std::int16_t*>(stream), frames, self->m_ended);
    for (int id : self->m_ended)
        self->queueFinished(id);
}

void MixerAudioBackend::Mixer::onMusicFinished() {
    Mixer* self = s_instance.load();
    if (self == nullptr) return;
    const int id = self->m_musicId.exchange(AudioEngine::kInvalidAudioId);
    if (id >= 0) self->queueFinished(id);
}

void MixerAudioBackend::Mixer::queueFinished(int audioId) {
    {
        // The lock ends with this block, so it is not held while the event is pushed.
        std::lock_guard<std::mutex> lock(m_finishedMutex);
        m_finished.push_back(audioId);
    }
    wakeEventLoop();
}

bool MixerAudioBackend::Mixer::shouldStream(const std::string& fullPath) const {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(fullPath, error);
    // A file whose size cannot be read is treated as short and goes to the chunk path. The limit
    // is inclusive: with a threshold of 1000 bytes, a file of exactly 1000 streams.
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
    // The returned pointer is borrowed from m_chunks and is valid until the path is uncached. A
    // failed load stores nothing, so the next call tries the file again.
    if (auto found = m_chunks.find(fullPath); found != m_chunks.end()) return found->second.get();
    std::unique_ptr<Mix_Chunk, ChunkDeleter> chunk(Mix_LoadWAV(fullPath.c_str()));
    if (!chunk) return nullptr;
    Mix_Chunk* raw = chunk.get();
    m_chunks.emplace(fullPath, std::move(chunk));
    return raw;
}

std::size_t MixerAudioBackend::Mixer::countPlayingEffects() const {
    return static_cast<std::size_t>(std::count_if(m_playing.begin(), m_playing.end(),
                                                  [](const auto& entry) { return !entry.second.streamed; }));
}

bool MixerAudioBackend::Mixer::startStream(MusicPtr music, bool loop, float volume, int id) {
    // Silent until it plays, then rising from silence.
    {
        AudioLock lock(m_voiceMutex);
        m_voices->silenceBed();
    }
    m_musicId.store(id);
    Mix_VolumeMusic(toMixerVolume(volume));
    const bool started = Mix_PlayMusic(music.get(), loop ? -1 : 1) == 0;
    if (started && m_paused) Mix_PauseMusic();
    {
        AudioLock lock(m_voiceMutex);
        if (started)
            m_voices->fadeBedIn(framesOf(kFadeSeconds));
        else
            m_voices->resetBed();
    }
    if (!started) {
        m_musicId.store(AudioEngine::kInvalidAudioId);
        return false;
    }
    m_music = std::move(music);
    return true;
}

int MixerAudioBackend::Mixer::playStreamed(const std::string& path, const std::string& fullPath, bool loop,
                                           float volume) {
    MusicPtr music(openMusic(fullPath));
    if (!music) return AudioEngine::kInvalidAudioId;
    const int id = m_nextId++;
    if (m_musicStopping) {
        m_pendingMusic = PendingMusic{std::move(music), loop, volume, id};
    } else if (!startStream(std::move(music), loop, volume, id)) {
        return AudioEngine::kInvalidAudioId;
    }
    m_playing[id] = Playing{path, fullPath, true, {}};
    return id;
}

int MixerAudioBackend::Mixer::play(const std::string& path, bool loop, float volume) {
    if (!m_open || path.empty()) return AudioEngine::kInvalidAudioId;
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
    if (fullPath.empty()) return AudioEngine::kInvalidAudioId;
    // Long files take the music stream while it is free, or follow the one fading out of it (a new
    // stream replaces nothing).
    const bool streamFree =
        m_musicStopping ? !m_pendingMusic.has_value() : m_musicId.load() < 0 && !Mix_PlayingMusic();
    if (m_chunks.count(fullPath) == 0 && streamFree && shouldStream(fullPath)) {
        const int id = playStreamed(path, fullPath, loop, volume);
        if (id >= 0) return id;
    }
    Mix_Chunk* chunk = loadChunk(fullPath);
    if (chunk == nullptr || countPlayingEffects() >= static_cast<std::size_t>(kChannels))
        return AudioEngine::kInvalidAudioId;
    const std::size_t frames = chunk->alen / sizeof(std::int16_t) / static_cast<std::size_t>(m_channelCount);
    const int id = m_nextId;
    bool started = false;
    {
        AudioLock lock(m_voiceMutex);
        started = m_voices->start(id, reinterpret_cast<const std::int16_t*>(chunk->abuf), frames, loop,
                                  toVoiceGain(volume), framesOf(kStartSeconds));
    }
    if (!started) return AudioEngine::kInvalidAudioId;
    ++m_nextId;
    m_playing[id] = Playing{path, fullPath, false, {}};
    return id;
}

void MixerAudioBackend::Mixer::stop(int audioId) {
    auto found = m_playing.find(audioId);
    if (found == m_playing.end()) return;
    const bool streamed = found->second.streamed;
    m_playing.erase(found);
    if (!streamed) {
        AudioLock lock(m_voiceMutex);
        m_voices->stop(audioId);
        return;
    }
    if (m_pendingMusic && m_pendingMusic->id == audioId) {
        m_pendingMusic.reset();
        return;
    }
    // Cleared first: a stopped sound does not report an end. The stream fades out and update()
    // halts it once it is silent.
    int expected = audioId;
    if (m_musicId.compare_exchange_strong(expected, AudioEngine::kInvalidAudioId)) {
        AudioLock lock(m_voiceMutex);
        m_voices->fadeBedOut();
        m_musicStopping = true;
    }
}

void MixerAudioBackend::Mixer::stopAll() {
    // The ids are copied first because stop() erases from m_playing, which would break a loop over
    // the map itself.
    std::vector<int> ids;
    for (const auto& [id, playing] : m_playing)
        ids.push_back(id);
    for (int id : ids)
        stop(id);
}

void MixerAudioBackend::Mixer::pauseAll() {
    if (!m_open) return;
    m_paused = true;
    {
        AudioLock lock(m_voiceMutex);
        m_voices->setPaused(true);
    }
    Mix_PauseMusic();
}

void MixerAudioBackend::Mixer::resumeAll() {
    if (!m_open) return;
    m_paused = false;
    {
        AudioLock lock(m_voiceMutex);
        m_voices->setPaused(false);
    }
    Mix_ResumeMusic();
}

void MixerAudioBackend::Mixer::setVolume(int audioId, float volume) {
    auto found = m_playing.find(audioId);
    if (found == m_playing.end()) return;
    if (found->second.streamed) {
        if (!m_pendingMusic || m_pendingMusic->id != audioId)
            Mix_VolumeMusic(toMixerVolume(volume));
        else
            m_pendingMusic->volume = volume;
        return;
    }
    AudioLock lock(m_voiceMutex);
    m_voices->setGain(audioId, toVoiceGain(volume));
}

void MixerAudioBackend::Mixer::preload(const std::string& path,
                                       const AudioEngine::PreloadCallback& callback) {
    bool loaded = false;
    if (m_open && !path.empty()) {
        const std::string fullPath = FileUtils::getInstance().fullPathForFilename(path);
        if (!fullPath.empty()) {
            if (shouldStream(fullPath)) {
                // Streams are opened when played; check that the file decodes.
                MusicPtr probe(openMusic(fullPath));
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
    // Every voice reading the chunk goes at once, fading ones too: its samples are freed next.
    for (auto it = m_playing.begin(); it != m_playing.end();) {
        if (!it->second.streamed && it->second.fullPath == fullPath)
            it = m_playing.erase(it);
        else
            ++it;
    }
    {
        AudioLock lock(m_voiceMutex);
        m_voices->removeUsing(reinterpret_cast<const std::int16_t*>(found->second->abuf));
    }
    m_chunks.erase(found);
}

void MixerAudioBackend::Mixer::uncacheAll() {
    for (auto it = m_playing.begin(); it != m_playing.end();) {
        if (!it->second.streamed)
            it = m_playing.erase(it);
        else
            ++it;
    }
    {
        AudioLock lock(m_voiceMutex);
        m_voices->removeAll();
    }
    m_chunks.clear();
}

void MixerAudioBackend::Mixer::setFinishCallback(int audioId, AudioEngine::FinishCallback callback) {
    auto found = m_playing.find(audioId);
    // A sound that has ended but is not yet collected still has its entry, so a call-back set
    // right after play() is in time even for a very short sound. For an unknown id the call-back
    // is dropped.
    if (found != m_playing.end()) found->second.callback = std::move(callback);
}

bool MixerAudioBackend::Mixer::isPlaying(int audioId) const {
    return m_playing.count(audioId) != 0;
}

bool MixerAudioBackend::Mixer::isStreamed(int audioId) const {
    auto found = m_playing.find(audioId);
    return found != m_playing.end() && found->second.streamed;
}

void MixerAudioBackend::Mixer::update() {
    if (m_musicStopping) {
        bool silent = false;
        {
            AudioLock lock(m_voiceMutex);
            silent = m_voices->isBedSilent();
        }
        if (silent || !Mix_PlayingMusic()) {
            Mix_HaltMusic();
            m_music.reset();
            {
                AudioLock lock(m_voiceMutex);
                m_voices->resetBed();
            }
            m_musicStopping = false;
            if (m_pendingMusic) {
                PendingMusic next = std::move(*m_pendingMusic);
                m_pendingMusic.reset();
                if (!startStream(std::move(next.music), next.loop, next.volume, next.id)) {
                    // It could not start after all: it ends at once.
                    queueFinished(next.id);
                }
            }
        }
    }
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
// Defaulted here, where Mixer is a complete type, because destroying the owned mixer needs its
// full definition.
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
    // Passing the call-back by reference is enough, since it is invoked before preload() returns
    // and is not stored.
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
// The time step is unused: ends are reported by SDL_mixer itself rather than worked out from
// elapsed time.
void MixerAudioBackend::update(float /*dt*/) {
    m_mixer->update();
}
// Counts decoded chunks only; an open music stream is not included.
std::size_t MixerAudioBackend::getCachedCount() const {
    return m_mixer->getCachedCount();
}
bool MixerAudioBackend::isStreamed(int audioId) const {
    return m_mixer->isStreamed(audioId);
}

} // namespace engine
