#include "engine/platform/FrameLog.h"

#include "engine/render/MainThreadDecodes.h"
#include "engine/render/Renderer.h"

#include <ctime>

namespace engine {

namespace {
FrameLog*& currentLog() {
    static FrameLog* log = nullptr;
    return log;
}

// CPU seconds of the calling thread: unlike the wall clock, it leaves out the time other programs
// of a busy machine took the core.
double threadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// The description goes between tabs on one line.
std::string oneField(std::string text) {
    for (char& c : text) {
        if (c == '\t' || c == '\n') c = ' ';
    }
    return text;
}
} // namespace

FrameLog::FrameLog(const std::string& path) : m_file(std::fopen(path.c_str(), "w")) {
    if (m_file) std::fputs("# frame\tms\tdraw_calls\tuploads\tshows\tdecoded\tcpu_ms\n", m_file.get());
}

FrameLog::~FrameLog() {
    endFrame();
    if (currentLog() == this) currentLog() = nullptr;
}

FrameLog* FrameLog::current() {
    return currentLog();
}

void FrameLog::makeCurrent() {
    currentLog() = this;
}

void FrameLog::beginFrame() {
    endFrame();
    // Decodes since the last frame ended (between frames, at the launch) are not this frame's.
    MainThreadDecodes::take();
    m_open = true;
    ++m_frame;
    m_seconds = 0.0;
    m_drawCalls = -1;
    m_uploads = 0;
    m_shows.clear();
    m_cpuStart = threadCpuSeconds();
    m_cpuSeconds = -1.0;
}

void FrameLog::noteDrawn(const Renderer& renderer) {
    if (m_renderer != &renderer) {
        m_renderer = &renderer;
        m_uploadsBefore = 0;
    }
    m_drawCalls = renderer.getDrawCalls();
    const std::size_t uploads = renderer.getUploadCount();
    if (uploads > m_uploadsBefore) m_uploads += uploads - m_uploadsBefore;
    m_uploadsBefore = uploads;
    m_cpuSeconds = threadCpuSeconds() - m_cpuStart;
    // Now, while the frame's picture is what the screen shows.
    m_shows = m_describe ? oneField(m_describe()) : std::string();
}

void FrameLog::endFrame() {
    if (!m_open) return;
    m_open = false;
    if (!m_file) return;
    std::string decoded;
    for (const MainThreadDecodes::Decode& decode : MainThreadDecodes::take()) {
        const std::size_t slash = decode.path.find_last_of('/');
        char took[32];
        std::snprintf(took, sizeof took, " %.1f ms", decode.milliseconds);
        if (!decoded.empty()) decoded += ", ";
        decoded += (slash == std::string::npos ? decode.path : decode.path.substr(slash + 1)) + took;
    }
    if (m_drawCalls < 0 && m_describe) m_shows = oneField(m_describe());
    if (m_cpuSeconds < 0.0) m_cpuSeconds = threadCpuSeconds() - m_cpuStart;
    std::fprintf(m_file.get(), "%llu\t%.3f\t%d\t%zu\t%s\t%s\t%.3f\n", static_cast<unsigned long long>(m_frame),
                 m_seconds * 1000.0, m_drawCalls, m_uploads, m_shows.c_str(), decoded.c_str(),
                 m_cpuSeconds * 1000.0);
}

} // namespace engine
