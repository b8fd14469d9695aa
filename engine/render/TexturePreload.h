// The pictures a screen about to come will draw, made ready while the screen before it waits (a
// loading bar): one after another, each is decoded on a worker thread and then uploaded by the
// renderer that shows the next frame, so that the coming screen's first frame finds them at hand
// instead of decoding them itself. One at a time, so that a waiting frame does little (at most one
// upload) and a GPU renderer, which lets a picture's pixels go once it holds its own copy, never
// keeps more than one decoded picture beside what it has uploaded.
// Where no thread can start (a web page) nothing is made ahead: the pictures decode on first use.
// Reached from the main thread only.
#pragma once

#include "engine/base/Singleton.h"

#include <cstddef>
#include <deque>

namespace engine {

class Renderer;
class Texture2D;

class TexturePreload final {
public:
    static TexturePreload* getInstance();
    // Whether one exists (renderers ask before they make one).
    static bool hasInstance();

    // Queues a picture to make ready (retained until then); null and pictures queued already are
    // left out.
    void add(Texture2D* texture);
    // Called by a renderer once it has shown a frame: uploads the picture whose decode has
    // finished, or starts the decode of the next, into `renderer`; at most one upload a call.
    void advance(Renderer& renderer);
    bool isEmpty() const { return m_queue.empty(); }
    // Whether the next picture is still decoding (the next advance would wait for it).
    bool isWaitingForDecode() const;
    std::size_t size() const { return m_queue.size(); }
    void clear();

private:
    // Dropped at a fresh start: what a session queued is its own.
    friend class Singleton<TexturePreload>;
    TexturePreload() = default;
    ~TexturePreload();
    void popFront();

    std::deque<Texture2D*> m_queue; // retained
};

} // namespace engine
