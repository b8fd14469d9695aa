#include "engine/render/Texture2D.h"

#include "engine/base/ResourceReport.h"
#include "engine/render/MainThreadDecodes.h"
#include "engine/render/PictureFile.h"
#include "engine/render/Renderer.h"

#include <SDL2/SDL_image.h>

#include <chrono>
#include <system_error>

namespace engine {

namespace {
uint64_t nextTextureId() {
    static uint64_t next = 0;
    return ++next;
}
} // namespace

Texture2D* Texture2D::createWithSurface(SurfacePtr surface) {
    if (!surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    SurfacePtr rgba =
        surface->format->format == SDL_PIXELFORMAT_RGBA32 ? std::move(surface) : toRgba32(surface.get());
    if (!rgba) return nullptr;
    return createAndInit<Texture2D>(std::move(rgba));
}

bool Texture2D::init(SurfacePtr rgba) {
    m_width = rgba->w;
    m_height = rgba->h;
    adopt(std::move(rgba));
    m_id = nextTextureId();
    return true;
}

Texture2D* Texture2D::createDeferred(std::string path, int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return createAndInit<Texture2D>(std::move(path), width, height);
}

bool Texture2D::init(std::string path, int width, int height) {
    m_width = width;
    m_height = height;
    m_deferred = true;
    m_path = std::move(path);
    m_id = nextTextureId();
    return true;
}

bool Texture2D::allOpaque(const SDL_Surface& rgba) {
    for (int y = 0; y < rgba.h; ++y) {
        const auto* row = static_cast<const uint8_t*>(rgba.pixels) + static_cast<ptrdiff_t>(y) * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x) {
            if (row[x * 4 + 3] != 255) return false;
        }
    }
    return true;
}

void Texture2D::adopt(SurfacePtr rgba) const {
    m_opaque = allOpaque(*rgba);
    m_opacityKnown = true;
    m_surface = std::move(rgba);
}

void Texture2D::adopt(Pixels pixels) const {
    m_opaque = pixels.opaque;
    m_opacityKnown = true;
    m_surface = std::move(pixels.rgba);
}

Texture2D::Pixels Texture2D::decodeFile(const std::string& path, int width, int height) {
    Pixels pixels;
    SurfacePtr decoded = loadPicture(path);
    if (!decoded || decoded->w != width || decoded->h != height) return pixels;
    pixels.rgba =
        decoded->format->format == SDL_PIXELFORMAT_RGBA32 ? std::move(decoded) : toRgba32(decoded.get());
    if (pixels.rgba) pixels.opaque = allOpaque(*pixels.rgba);
    return pixels;
}

void Texture2D::decodeAhead() const {
#ifndef __EMSCRIPTEN__
    if (m_surface || !m_deferred || m_decodeFailed || m_decoding.valid()) return;
    // SDL_image sets its PNG support up on first use: here, on this thread, not on two workers at once.
    IMG_Init(IMG_INIT_PNG);
    try {
        m_decoding = std::async(std::launch::async, [path = m_path, width = m_width, height = m_height] {
            Pixels pixels = decodeFile(path, width, height);
            // SDL keeps an error message per thread; a thread it did not start frees it here.
            SDL_TLSCleanup();
            return pixels;
        });
    } catch (const std::system_error&) {
        // No thread to be had: the first use decodes.
    }
#endif
    // In a web page the game runs on the browser's one thread: pictures decode on first use.
}

SDL_Surface* Texture2D::getSurface() const {
    if (m_surface || !m_deferred || m_decodeFailed) return m_surface.get();
    const auto start = std::chrono::steady_clock::now();
    const bool waits = m_decoding.valid() && !isDecodeFinished();
    const bool decodesHere = !m_decoding.valid();
    Pixels pixels = m_decoding.valid() ? m_decoding.get() : decodeFile(m_path, m_width, m_height);
    // A decode ahead that finished in time cost this thread nothing.
    if (waits || decodesHere)
        MainThreadDecodes::note(m_path, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - start)
                                            .count());
    // One attempt only: a file that fails once is not read again on every frame.
    if (!pixels.rgba) {
        m_decodeFailed = true;
        // Said here: a deferred picture is first read now, long after the start-up's check.
        ResourceReport::damaged(m_path);
        return nullptr;
    }
    adopt(std::move(pixels));
    return m_surface.get();
}

bool Texture2D::isDecodeFinished() const {
    return m_decoding.valid() && m_decoding.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
}

bool Texture2D::isOpaque() const {
    if (!m_opacityKnown) getSurface();
    return m_opaque;
}

bool Texture2D::releasePixels() const {
    if (!m_deferred || !m_surface) return false;
    // Lent pixels stay with the renderer's copy; this texture decodes its own when next asked.
    m_surface.reset();
    m_lent = false;
    return true;
}

void Texture2D::lendPixelsTo(void* pixels, int pitch) const {
    if (!m_surface || m_lent || pixels == nullptr) return;
    SurfacePtr borrowed(SDL_CreateRGBSurfaceWithFormatFrom(pixels, m_surface->w, m_surface->h, 32, pitch,
                                                           m_surface->format->format));
    if (!borrowed) return;
    m_surface = std::move(borrowed);
    m_lent = true;
}

void Texture2D::reclaimPixels() const {
    if (!m_lent) return;
    m_lent = false;
    // A surface made over borrowed pixels leaves them alone when it is freed. A copy rather than a
    // decode next time: a renderer goes at the end of a run, or of a test, not while a game runs.
    m_surface.reset(SDL_DuplicateSurface(m_surface.get()));
}

Texture2D* Texture2D::createSolid(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_RGBA32));
    if (!surface) return nullptr;
    auto* pixel = static_cast<uint8_t*>(surface->pixels);
    pixel[0] = r;
    pixel[1] = g;
    pixel[2] = b;
    pixel[3] = a;
    return createWithSurface(std::move(surface));
}

Texture2D::~Texture2D() {
    Renderer::forgetTexture(m_id);
    if (m_grayscale != nullptr) m_grayscale->release();
}

Texture2D* Texture2D::getGrayscale() {
    if (m_grayscale != nullptr) return m_grayscale;
    // Pixels decoded again only for the grey copy go again once it is made.
    const bool released = !isDecoded();
    SDL_Surface* pixels = getSurface();
    if (pixels == nullptr) return this;
    SurfacePtr copy(SDL_DuplicateSurface(pixels));
    if (!copy) return this;
    SDL_LockSurface(copy.get());
    for (int y = 0; y < copy->h; ++y) {
        auto* row = static_cast<uint8_t*>(copy->pixels) + static_cast<ptrdiff_t>(y) * copy->pitch;
        for (int x = 0; x < copy->w; ++x) {
            uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;
            // Rec. 601 luma in fixed point: the weights add up to 256.
            const unsigned luma = (77u * p[0] + 150u * p[1] + 29u * p[2]) >> 8;
            p[0] = p[1] = p[2] = static_cast<uint8_t>(luma);
        }
    }
    SDL_UnlockSurface(copy.get());
    if (released) releasePixels();
    m_grayscale = createWithSurface(std::move(copy));
    if (m_grayscale == nullptr) return this;
    m_grayscale->retain();
    m_grayscale->m_path = m_path + "#gray";
    return m_grayscale;
}

} // namespace engine
