// A picture in memory: an RGBA32 surface that the renderer uploads on first use. The texture owns
// its pixels and, once asked for, a lazily made greyscale copy of them. Renderers keep their own
// GPU-side copies keyed by the texture's id and drop them when the texture dies.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/SdlHandles.h"

#include <cstdint>
#include <string>

namespace engine {

class Texture2D : public Ref {
public:
    // Takes ownership of any surface (converted to RGBA32); null when the surface is null or unusable.
    static Texture2D* createWithSurface(SurfacePtr surface);
    // A solid white 1×1 texture, handy for untextured quads that still batch with sprites.
    static Texture2D* createSolid(uint8_t r, uint8_t g, uint8_t b, uint8_t a);

    ~Texture2D() override;

    int getPixelsWide() const { return m_surface ? m_surface->w : 0; }
    int getPixelsHigh() const { return m_surface ? m_surface->h : 0; }
    uint64_t getId() const { return m_id; }
    // The pixels, RGBA32. Borrowed: valid while the texture lives.
    SDL_Surface* getSurface() const { return m_surface.get(); }
    // Luminance copy of this texture (alpha kept); made on the first call and owned by this texture.
    Texture2D* getGrayscale();
    // True when every pixel is fully opaque (the renderer may then skip blending).
    bool isOpaque() const { return m_opaque; }
    // Where the picture came from (a full path, or empty for generated textures).
    const std::string& getPath() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }

private:
    Texture2D() = default;

    SurfacePtr m_surface;
    Texture2D* m_grayscale = nullptr;
    std::string m_path;
    uint64_t m_id = 0;
    bool m_opaque = false;
};

} // namespace engine
