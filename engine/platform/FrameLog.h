// A log of every frame's main-thread work, for the frame-time benchmark (bench/frame_times.sh):
// the frame drivers time each frame's step and drawing and hand them here; each frame becomes one
// line of the log file (its wall time and its thread's CPU time), with what it drew (a description the program gives, the draw calls, the
// pictures uploaded) and the pictures its thread decoded or waited for. One log at a time, made
// and owned by the program; the drivers reach it through current(). Main thread only.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Renderer;

class FrameLog final {
public:
    // Opens (truncates) the file at `path`; isOpen() says whether that worked.
    explicit FrameLog(const std::string& path);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    bool isOpen() const { return m_file != nullptr; }
    // The log the frame drivers write to (null: none); this one from now on, until it dies.
    static FrameLog* current();
    void makeCurrent();

    // What the frame shows, in a few words (the running screen and its popups); asked once a frame.
    void setDescriber(std::function<std::string()> describe) { m_describe = std::move(describe); }
    // A frame's step starts: the frame before it, if any, is written out.
    void beginFrame();
    // Seconds of the frame's work (its step, its drawing) on the main thread.
    void addWork(double seconds) { m_seconds += seconds; }
    // The frame was drawn by `renderer`: its draw calls and new uploads are noted.
    void noteDrawn(const Renderer& renderer);
    // Writes out the frame under way, if any.
    void endFrame();

private:
    struct FileCloser {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, FileCloser> m_file;
    std::function<std::string()> m_describe;
    bool m_open = false;          // a frame is under way
    std::uint64_t m_frame = 0;    // frames begun
    double m_seconds = 0.0;       // this frame's work so far
    int m_drawCalls = -1;         // -1: not drawn
    std::size_t m_uploadsBefore = 0;
    std::size_t m_uploads = 0;
    std::string m_shows; // what the frame showed once drawn
    double m_cpuStart = 0.0;    // the main thread's CPU time when the frame began
    double m_cpuSeconds = -1.0; // its CPU time to the drawing's end; -1: not yet taken
    const Renderer* m_renderer = nullptr; // the last one drawn with, borrowed
};

} // namespace engine
