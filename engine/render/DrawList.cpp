#include "engine/render/DrawList.h"

namespace engine {

namespace {
SDL_Color textureModulation(SDL_Texture* texture) {
    SDL_Color color{255, 255, 255, 255};
    SDL_GetTextureColorMod(texture, &color.r, &color.g, &color.b);
    SDL_GetTextureAlphaMod(texture, &color.a);
    return color;
}
} // namespace

void DrawList::beginFrame() {
    m_frames.emplace_back();
}

DrawList::Frame& DrawList::current() {
    if (m_frames.empty()) m_frames.emplace_back();
    return m_frames.back();
}

void DrawList::addClear(const SDL_Color& color) {
    Command command;
    command.kind = Kind::Clear;
    command.color = color;
    current().commands.push_back(command);
}

void DrawList::addClip(const SDL_Rect* clip) {
    Command command;
    command.kind = clip != nullptr ? Kind::Clip : Kind::NoClip;
    if (clip != nullptr) command.rect = *clip;
    current().commands.push_back(command);
}

void DrawList::addGeometry(SDL_Renderer* sdl, SDL_Texture* texture, const SDL_Vertex* vertices,
                           int vertexCount, const int* indices, int indexCount) {
    Frame& frame = current();
    Command command;
    command.kind = Kind::Geometry;
    command.texture = texture;
    if (texture != nullptr) {
        SDL_GetTextureBlendMode(texture, &command.blend);
        command.color = textureModulation(texture);
    } else {
        SDL_GetRenderDrawBlendMode(sdl, &command.blend);
    }
    command.firstVertex = static_cast<int>(frame.vertices.size());
    command.vertexCount = vertexCount;
    command.firstIndex = static_cast<int>(frame.indices.size());
    command.indexCount = indexCount;
    frame.vertices.insert(frame.vertices.end(), vertices, vertices + vertexCount);
    frame.indices.insert(frame.indices.end(), indices, indices + indexCount);
    frame.commands.push_back(command);
}

void DrawList::addCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target) {
    Command command;
    command.kind = Kind::Copy;
    command.texture = texture;
    SDL_GetTextureBlendMode(texture, &command.blend);
    command.color = textureModulation(texture);
    if (source != nullptr) {
        command.rect = *source;
    } else {
        int w = 0;
        int h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        command.rect = SDL_Rect{0, 0, w, h};
    }
    command.target = target;
    current().commands.push_back(command);
}

void DrawList::keepAlive(SdlTexturePtr texture) {
    if (texture) m_kept.push_back(std::move(texture));
}

void DrawList::clear() {
    m_frames.clear();
    m_kept.clear();
}

void DrawList::replayFrame(SDL_Renderer* sdl, int frame) const {
    if (frame < 0 || frame >= getFrameCount()) return;
    const Frame& list = m_frames[static_cast<size_t>(frame)];
    for (const Command& command : list.commands) {
        switch (command.kind) {
        case Kind::Clear:
            SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(sdl, command.color.r, command.color.g, command.color.b, command.color.a);
            SDL_RenderClear(sdl);
            break;
        case Kind::Clip:
            SDL_RenderSetClipRect(sdl, &command.rect);
            break;
        case Kind::NoClip:
            SDL_RenderSetClipRect(sdl, nullptr);
            break;
        case Kind::Geometry:
            if (command.texture != nullptr) {
                SDL_SetTextureBlendMode(command.texture, command.blend);
                SDL_SetTextureColorMod(command.texture, command.color.r, command.color.g, command.color.b);
                SDL_SetTextureAlphaMod(command.texture, command.color.a);
            } else {
                SDL_SetRenderDrawBlendMode(sdl, command.blend);
            }
            SDL_RenderGeometry(sdl, command.texture, list.vertices.data() + command.firstVertex,
                               command.vertexCount, list.indices.data() + command.firstIndex,
                               command.indexCount);
            break;
        case Kind::Copy:
            SDL_SetTextureBlendMode(command.texture, command.blend);
            SDL_SetTextureColorMod(command.texture, command.color.r, command.color.g, command.color.b);
            SDL_SetTextureAlphaMod(command.texture, command.color.a);
            SDL_RenderCopyF(sdl, command.texture, &command.rect, &command.target);
            break;
        }
    }
    SDL_RenderPresent(sdl);
}

} // namespace engine
