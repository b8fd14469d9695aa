#include "engine/render/TexturePreload.h"

#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"

#include <algorithm>

namespace engine {

TexturePreload* TexturePreload::getInstance() {
    return Singleton<TexturePreload>::getInstance();
}

bool TexturePreload::hasInstance() {
    return Singleton<TexturePreload>::hasInstance();
}

TexturePreload::~TexturePreload() {
    clear();
}

void TexturePreload::add(Texture2D* texture) {
    if (texture == nullptr || std::find(m_queue.begin(), m_queue.end(), texture) != m_queue.end()) return;
    texture->retain();
    m_queue.push_back(texture);
}

bool TexturePreload::isWaitingForDecode() const {
    return !m_queue.empty() && m_queue.front()->isDecodingAhead() && !m_queue.front()->isDecodeFinished();
}

void TexturePreload::clear() {
    while (!m_queue.empty())
        popFront();
}

void TexturePreload::popFront() {
    Texture2D* texture = m_queue.front();
    m_queue.pop_front();
    texture->release();
}

void TexturePreload::advance(Renderer& renderer) {
    while (!m_queue.empty()) {
        Texture2D* texture = m_queue.front();
        // Drawn since it was queued (the coming screen came early), or uploaded before its pixels
        // were let go: nothing left to do.
        if (renderer.holdsUpload(*texture)) {
            popFront();
            continue;
        }
        if (texture->isDecodingAhead()) {
            if (!texture->isDecodeFinished()) return; // the next frame looks again
            renderer.uploadTexture(texture);
            popFront();
            return;
        }
        if (texture->isDecoded()) {
            renderer.uploadTexture(texture);
            popFront();
            return;
        }
        if (texture->canDecodeAhead()) {
            texture->decodeAhead();
            // No thread could start: the picture decodes on first use, as it would have.
            if (!texture->isDecodingAhead()) popFront();
            return;
        }
        // A picture that failed to decode, or a web page's: its first use deals with it.
        popFront();
    }
}

} // namespace engine
