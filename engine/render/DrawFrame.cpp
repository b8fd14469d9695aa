/*
 * Records SDL calls as plain values and sends them again one at a time. The add methods capture
 * the state a call depends on, run puts that state back before drawing, and sameCall compares
 * calls across frames. Vertices and indices of all geometry calls share two arrays, in which each
 * call owns a range. Clips are calls of their own, so a frame must be run in order from its start
 * to draw under the right clip, and its textures must still exist then.
 */
#include "engine/render/DrawFrame.h"

#include <cstring>

namespace engine {

namespace {
SDL_Color textureModulation(SDL_Texture* texture) {
    SDL_Color color{255, 255, 255, 255};
    SDL_GetTextureColorMod(texture, &color.r, &color.g, &color.b);
    SDL_GetTextureAlphaMod(texture, &color.a);
    return color;
}

bool sameColor(const SDL_Color& a, const SDL_Color& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool sameTarget(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
} // namespace

// The three arrays must be emptied together, since the calls hold offsets into the other two.
// Their capacity stays, so a reused frame need not allocate again.
void DrawFrame::clear() {
    m_calls.clear();
    m_vertices.clear();
    m_indices.clear();
}

void DrawFrame::addClear(const SDL_Color& color) {
    Call call;
    call.kind = Kind::Clear;
    call.color = color;
    m_calls.push_back(call);
}

void DrawFrame::addClip(const SDL_Rect* clip) {
    Call call;
    call.kind = clip != nullptr ? Kind::Clip : Kind::NoClip;
    if (clip != nullptr) call.rect = *clip;
    m_calls.push_back(call);
}

// Copies the geometry, so the caller's arrays may go afterwards. Indices stay relative to the
// call's own first vertex: after a call with 4 vertices and 6 indices, a triangle gets firstVertex
// 4 and firstIndex 6 but keeps its indices 0, 1, 2.
void DrawFrame::addGeometry(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Vertex* vertices, int vertexCount,
                            const int* indices, int indexCount) {
    Call call;
    call.kind = Kind::Geometry;
    call.texture = texture;
    if (texture != nullptr) {
        SDL_GetTextureBlendMode(texture, &call.blend);
        call.color = textureModulation(texture);
    } else {
        // Without a texture SDL blends geometry by the renderer's draw blend mode. The colour
        // keeps its default, as run does not use it in this case.
        SDL_GetRenderDrawBlendMode(sdl, &call.blend);
    }
    call.firstVertex = static_cast<int>(m_vertices.size());
    call.vertexCount = vertexCount;
    call.firstIndex = static_cast<int>(m_indices.size());
    call.indexCount = indexCount;
    m_vertices.insert(m_vertices.end(), vertices, vertices + vertexCount);
    m_indices.insert(m_indices.end(), indices, indices + indexCount);
    m_calls.push_back(call);
}

void DrawFrame::addCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target) {
    Call call;
    call.kind = Kind::Copy;
    call.texture = texture;
    SDL_GetTextureBlendMode(texture, &call.blend);
    call.color = textureModulation(texture);
    if (source != nullptr) {
        call.rect = *source;
    } else {
        int w = 0;
        int h = 0;
        // No source means the whole texture. Writing that out as a rectangle makes such a call
        // equal to one that names the full size, and gives run a rectangle in every case.
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        call.rect = SDL_Rect{0, 0, w, h};
    }
    call.target = target;
    m_calls.push_back(call);
}

void DrawFrame::addFill(SDL_Renderer* sdl, const SDL_FRect& target) {
    Call call;
    call.kind = Kind::Fill;
    // Blend mode and colour are read here, so both must already be set on the renderer when the
    // fill is added.
    SDL_GetRenderDrawBlendMode(sdl, &call.blend);
    SDL_GetRenderDrawColor(sdl, &call.color.r, &call.color.g, &call.color.b, &call.color.a);
    call.target = target;
    m_calls.push_back(call);
}

// The call is copied by value and its offsets are moved to the end of this frame's arrays. `other`
// must be a different frame, because a vector cannot insert a range of its own elements. For kinds
// without geometry both counts are 0 and nothing is inserted.
void DrawFrame::addCallOf(const DrawFrame& other, int index) {
    Call call = other.m_calls[static_cast<size_t>(index)];
    const auto vertices = other.m_vertices.begin() + call.firstVertex;
    const auto indices = other.m_indices.begin() + call.firstIndex;
    call.firstVertex = static_cast<int>(m_vertices.size());
    call.firstIndex = static_cast<int>(m_indices.size());
    m_vertices.insert(m_vertices.end(), vertices, vertices + call.vertexCount);
    m_indices.insert(m_indices.end(), indices, indices + call.indexCount);
    m_calls.push_back(call);
}

// Leaves the state it sets (clip, draw colour, blend modes, texture modulation) in place
// afterwards; nothing is restored.
void DrawFrame::run(SDL_Renderer* sdl, int index) const {
    const Call& call = m_calls[static_cast<size_t>(index)];
    switch (call.kind) {
    case Kind::Clear:
        SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl, call.color.r, call.color.g, call.color.b, call.color.a);
        SDL_RenderClear(sdl);
        break;
    case Kind::Clip:
        SDL_RenderSetClipRect(sdl, &call.rect);
        break;
    case Kind::NoClip:
        SDL_RenderSetClipRect(sdl, nullptr);
        break;
    case Kind::Geometry:
        if (call.texture != nullptr) {
            SDL_SetTextureBlendMode(call.texture, call.blend);
            SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
            SDL_SetTextureAlphaMod(call.texture, call.color.a);
        } else {
            SDL_SetRenderDrawBlendMode(sdl, call.blend);
        }
        // Passing the start of the call's own range is what lets its indices count from 0.
        SDL_RenderGeometry(sdl, call.texture, m_vertices.data() + call.firstVertex, call.vertexCount,
                           m_indices.data() + call.firstIndex, call.indexCount);
        break;
    case Kind::Copy:
        SDL_SetTextureBlendMode(call.texture, call.blend);
        SDL_SetTextureColorMod(call.texture, call.color.r, call.color.g, call.color.b);
        SDL_SetTextureAlphaMod(call.texture, call.color.a);
        SDL_RenderCopyF(sdl, call.texture, &call.rect, &call.target);
        break;
    case Kind::Fill:
        SDL_SetRenderDrawBlendMode(sdl, call.blend);
        SDL_SetRenderDrawColor(sdl, call.color.r, call.color.g, call.color.b, call.color.a);
        SDL_RenderFillRectF(sdl, &call.target);
        break;
    }
}

// Compares the call alone, not the clip in force around it, which earlier calls decide. Textures
// match by handle, not by pixels.
bool DrawFrame::sameCall(int index, const DrawFrame& other, int otherIndex) const {
    const Call& a = m_calls[static_cast<size_t>(index)];
    const Call& b = other.m_calls[static_cast<size_t>(otherIndex)];
    if (a.kind != b.kind) return false;
    switch (a.kind) {
    case Kind::Clear:
        return sameColor(a.color, b.color);
    case Kind::Clip:
        return SDL_RectEquals(&a.rect, &b.rect);
    case Kind::NoClip:
        return true;
    case Kind::Geometry:
        // Bytewise: a vertex is floats and colour bytes without padding.
        return a.texture == b.texture && a.blend == b.blend && sameColor(a.color, b.color) &&
               a.vertexCount == b.vertexCount && a.indexCount == b.indexCount &&
               std::memcmp(m_vertices.data() + a.firstVertex, other.m_vertices.data() + b.firstVertex,
                           sizeof(SDL_Vertex) * static_cast<size_t>(a.vertexCount)) == 0 &&
               std::memcmp(m_indices.data() + a.firstIndex, other.m_indices.data() + b.firstIndex,
                           sizeof(int) * static_cast<size_t>(a.indexCount)) == 0;
    case Kind::Copy:
        return a.texture == b.texture && a.blend == b.blend && sameColor(a.color, b.color) &&
               SDL_RectEquals(&a.rect, &b.rect) && sameTarget(a.target, b.target);
    case Kind::Fill:
        return a.blend == b.blend && sameColor(a.color, b.color) && sameTarget(a.target, b.target);
    }
    return false;
}

// `clip` is written only when a clip is set, and neither output changes when false is returned, so
// a caller can go through the calls in order and keep the latest clip.
bool DrawFrame::clipOf(int index, SDL_Rect& clip, bool& clipped) const {
    const Call& call = m_calls[static_cast<size_t>(index)];
    if (call.kind == Kind::Clip) {
        clip = call.rect;
        clipped = true;
        return true;
    }
    if (call.kind == Kind::NoClip) {
        clipped = false;
        return true;
    }
    return false;
}

} // namespace engine
