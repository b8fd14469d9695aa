// A picture in memory: an RGBA32 surface that the renderer uploads on first use. The texture owns
// its pixels (or, on SDL's software renderer, reads them in that renderer's copy: lendPixelsTo) and,
// once asked for, a lazily made greyscale copy of them. A texture made from a file
// with a known size decodes that file only when its pixels are first needed (usually its first
// draw), or on a worker thread once asked to decode ahead, so that the pictures a frame needs
// decode side by side instead of one after another. Renderers keep their own GPU-side copies keyed by the texture's id and drop them when the
// texture dies.
#pragma once

#include "engine/base/Ref.h"
#include "engine/render/SdlHandles.h"

#include <cstdint>
#include <future>
#include <string>

namespace engine {

class Texture2D : public Ref {
public:
    // Takes ownership of any surface (converted to RGBA32); null when the surface is null or unusable.
    static Texture2D* createWithSurface(SurfacePtr surface);
    // A solid white 1×1 texture, handy for untextured quads that still batch with sprites.
    static Texture2D* createSolid(uint8_t r, uint8_t g, uint8_t b, uint8_t a);
    // The picture in the file at `path`, said to be width × height pixels, decoded on first use.
    // Should the file then be unreadable or of another size, the texture has no pixels and draws
    // nothing. Null when the size is not positive.
    static Texture2D* createDeferred(std::string path, int width, int height);

    ~Texture2D() override;

    int getPixelsWide() const { return m_width; }
    int getPixelsHigh() const { return m_height; }
    uint64_t getId() const { return m_id; }
    // The pixels, RGBA32, decoded now if they were deferred; null when that failed. Borrowed: valid
    // while the texture lives.
    SDL_Surface* getSurface() const;
    // Whether the pixels are in memory (false for a deferred texture not yet used, still decoding
    // ahead, or whose pixels were released).
    bool isDecoded() const { return m_surface != nullptr; }
    // Lets go of the pixels of a texture that can decode them again from its file (a renderer
    // that keeps its own copy of them needs them no more); the next getSurface() decodes them
    // again. False, and the pixels kept, for a texture made from pixels in memory.
    bool releasePixels() const;
    // Hands the pixels over to a renderer's copy of them, `pixels` with `pitch` bytes a row in this
    // texture's format (SDL's software renderer's texture, which blits from plain memory): from now
    // on this texture reads its pixels there and frees its own, so that the picture is held once.
    // The renderer calls reclaimPixels() before its copy goes.
    void lendPixelsTo(void* pixels, int pitch) const;
    // The renderer's copy is going: the texture takes a copy of its own back.
    void reclaimPixels() const;
    // Whether the pixels are a renderer's (lendPixelsTo).
    bool arePixelsLent() const { return m_lent; }
    // A deferred texture not decoded yet starts decoding its file on a worker thread; the first
    // use of its pixels then waits for that decode instead of making its own. Nothing happens for
    // a texture that has its pixels, is decoding already or failed, nor where no thread can start
    // (the pixels then decode on first use as before).
    void decodeAhead() const;
    // Whether a decode ahead has started and its pixels are not taken yet.
    bool isDecodingAhead() const { return m_decoding.valid(); }
    // Whether that decode has finished, so that taking its pixels would not wait.
    bool isDecodeFinished() const;
    // Whether decodeAhead would start a decode (or one runs already): a deferred texture without
    // its pixels that has not failed, where threads exist.
    bool canDecodeAhead() const {
#ifdef __EMSCRIPTEN__
        return false;
#else
        return m_deferred && !m_surface && !m_decodeFailed;
#endif
    }
    // Luminance copy of this texture (alpha kept); made on the first call and owned by this texture.
    Texture2D* getGrayscale();
    // True when every pixel is fully opaque (the renderer may then skip blending). Decodes
    // deferred pixels that were never decoded.
    bool isOpaque() const;
    // Where the picture came from (a full path, or empty for generated textures).
    const std::string& getPath() const { return m_path; }
    void setPath(std::string path) { m_path = std::move(path); }

private:
    Texture2D() = default;
    // The RGBA32 pixels of createWithSurface.
    bool init(SurfacePtr rgba);
    // The file and size of createDeferred.
    bool init(std::string path, int width, int height);
    friend class CreateAccess;
    // RGBA32 pixels and whether they are all opaque, as a decode (here or on a worker) makes them.
    struct Pixels {
        SurfacePtr rgba;
        bool opaque = false;
    };
    // The file's pixels when they are of the expected size; no surface otherwise.
    static Pixels decodeFile(const std::string& path, int width, int height);
    static bool allOpaque(const SDL_Surface& rgba);
    // Takes the RGBA32 pixels and notes whether they are all opaque.
    void adopt(SurfacePtr rgba) const;
    void adopt(Pixels pixels) const;

    // Mutable: a deferred texture fills them in on first use, behind the const getters.
    mutable SurfacePtr m_surface;
    mutable std::future<Pixels> m_decoding; // valid while a decode ahead runs or waits to be taken
    mutable bool m_opaque = false;
    mutable bool m_opacityKnown = false; // kept when the pixels are released
    mutable bool m_decodeFailed = false;
    mutable bool m_lent = false; // m_surface borrows a renderer's pixels
    bool m_deferred = false;
    int m_width = 0;
    int m_height = 0;
    Texture2D* m_grayscale = nullptr;
    std::string m_path;
    uint64_t m_id = 0;
};

} // namespace engine
