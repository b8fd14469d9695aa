// The one drawing interface of the engine: nodes hand it textured, coloured triangles in world
// design units (y up), in scene order; it maps them to output pixels and batches consecutive
// triangles that share a texture and a blend mode into one SDL_RenderGeometry call.
// On SDL's software renderer, which turns such rectangles into scaled surface blits, a rectangle
// drawn at the same size frame after frame is blitted from a copy scaled once (the same pixels SDL
// would make each time), and a sprite drawn turned is blitted from a copy turned once instead of
// rasterised as triangles. There too, the leading part of a frame that is drawn call for call as
// in the frame before (the board beneath a popup, a screen at rest) is copied from a picture of it
// instead of drawn again (StillFrameCache); the pixels are the same.
// A renderer borrows the SDL renderer of its backend (window or offscreen surface) and owns the
// GPU-side copies of the textures it has drawn and those scaled copies; it never owns Texture2D
// objects. On the software renderer a texture's copy holds the only pixels of the picture, which
// the Texture2D reads there until the copy goes (Texture2D::lendPixelsTo).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/DrawFrame.h"
#include "engine/render/DrawList.h"
#include "engine/render/RotatedCopyCache.h"
#include "engine/render/ScaledCopyCache.h"
#include "engine/render/SdlHandles.h"
#include "engine/render/StillFrameCache.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

namespace engine {

class Texture2D;

enum class BlendMode { Normal, Additive };

// One corner of a triangle: world position in design units, colour (multiplies the texture),
// texture coordinates in 0…1 with v going down the picture.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 texCoord;
};

class Renderer {
public:
    virtual ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts a frame: clears the whole output (borders included) to `clear`, and paints the
    // backdrop over it when the design frame leaves borders.
    void beginFrame(const Color4B& clear = Color4B{0, 0, 0, 255});
    // A picture (borrowed; null: none) scaled to cover the whole output behind the design frame,
    // so the borders beside a letterboxed frame show it instead of the clear colour.
    void setBackdrop(SDL_Texture* backdrop);
    // Flushes what is batched and shows the frame.
    void endFrame();

    // Maps the design rectangle (0, 0)–designSize onto the pixel rectangle of the output
    // (x, y from the top-left); uniform scale, so callers pass a rectangle of the right shape.
    void setViewport(const Size& designSize, int pixelX, int pixelY, int pixelWidth, int pixelHeight);
    // Output pixels per design unit (the same in x and y).
    float getPixelsPerUnit() const { return m_pixelsPerUnit; }
    const Size& getDesignSize() const { return m_designSize; }
    // Top-left pixel of the design frame inside the output.
    int getViewportX() const { return m_viewportX; }
    int getViewportY() const { return m_viewportY; }
    // Whether the design frame leaves borders in the output (where the backdrop shows).
    bool leavesBorders() const;
    // The whole output, the design frame and its borders, in world design units.
    Rect outputInWorld() const;
    // Size of the whole output in pixels.
    virtual void getOutputSize(int& width, int& height) const = 0;
    // The output's pixel format, where the backend knows it (unknown: no still part is kept).
    virtual Uint32 getOutputFormat() const { return SDL_PIXELFORMAT_UNKNOWN; }

    // Queues triangles (`indices` into `vertices`, three per triangle). A null texture draws
    // plain colour. Nothing is drawn until the batch breaks or the frame ends.
    void drawTriangles(Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend = BlendMode::Normal);
    // Queues one quad given as bottom-left, bottom-right, top-left, top-right.
    void drawQuad(Texture2D* texture, const Vertex (&quad)[4], BlendMode blend = BlendMode::Normal);
    // Sends the current batch to SDL.
    void flush();

    // Draws what `drawing` draws (calls of this renderer's drawing methods); should it meet a
    // texture still to be decoded, every such texture from there on starts decoding on a worker
    // thread, so that the frame waits for its slowest picture instead of decoding them one after
    // another: the calls from that one on are kept while `drawing` runs and carried out, in their
    // order, once it is done. A frame whose pictures are all at hand draws straight through.
    void decodeAhead(const std::function<void()>& drawing);

    // Clipping in world design units, nested clips intersect; every push needs its pop.
    void pushClip(const Rect& worldRect);
    // Lets what is drawn until the matching popClip() reach the borders beside a letterboxed design
    // frame too (a layer that dims the whole window); a node's clip in force still holds.
    void pushBordersClip();
    void popClip();

    // Counters since the last beginFrame: SDL geometry calls and triangles.
    int getDrawCalls() const { return m_drawCalls; }
    int getTriangleCount() const { return m_triangles; }

    // The backend's SDL renderer (borrowed) and the uploaded copy of a texture (owned by this renderer).
    SDL_Renderer* getSdlRenderer() const { return m_sdl; }
    SDL_Texture* uploadTexture(Texture2D* texture);
    // Whether this renderer holds an uploaded copy of the texture.
    bool holdsUpload(const Texture2D& texture) const;
    // How many textures this renderer holds uploaded copies of.
    std::size_t getUploadCount() const { return m_textures.size(); }

    // Records every SDL call of the frames that follow into `list` (borrowed; null stops). While a
    // list records, the SDL textures this renderer lets go of are handed to it, so that its replay
    // finds every texture it names. Each frame is recorded whole, as drawing it from nothing takes.
    void setDrawList(DrawList* list);

    // Whether the software renderer copies the still part of a frame from its picture of the frame
    // before (on by default; off draws every call).
    void setStillFrameReuse(bool reuse) { m_still.setEnabled(reuse); }
    // Leading SDL calls of the last frame that the next one may copy instead of drawing (tests).
    int getStillCalls() const { return m_still.getStillCalls(); }

    // Drops every uploaded copy (after the GPU lost them); they upload again when next drawn.
    void dropUploadedTextures();

    // Called by a dying texture: every live renderer drops its copy.
    static void forgetTexture(uint64_t textureId);
    // Gives scene transitions a way to paint their colour overlay (unless one is set already).
    static void installOverlayPainter();

protected:
    Renderer() = default;
    // The backend calls this once its SDL renderer exists, and detach() before destroying it.
    void attach(SDL_Renderer* sdl);
    void detach();
    virtual void present() = 0;

private:
    // How the software renderer draws a piece of the batch: as triangles; as rectangle copies (SDL
    // would draw every pair of its triangles as one); or as one turned rectangle blitted from a
    // copy turned once.
    enum class PieceKind { Triangles, Rects, Turned };
    // Triangles of one drawTriangles call inside the batch.
    struct BatchPiece {
        int firstIndex = 0;
        int indexCount = 0;
        PieceKind kind = PieceKind::Triangles;
        TurnedRect turned{};
    };

    SDL_FPoint toPixels(const Vec2& world) const;
    void applyClip();
    bool isRectPiece(int firstIndex, int indexCount, int textureW, int textureH) const;
    void drawRectPiece(const BatchPiece& piece);
    void drawTurnedPiece(const BatchPiece& piece);
    void dropBatch();
    // The SDL calls that draw, recorded when a draw list is set.
    void sendClear(const Color4B& color);
    void sendClip(const SDL_Rect* clip);
    void sendGeometry(const int* indices, int indexCount);
    void sendCopy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& target);
    void sendFill(const SDL_Color& color, const SDL_FRect& target);
    bool sendAsFills();
    void retire(SdlTexturePtr texture);
    // The software renderer's upload, which the picture lends its pixels to; null where it cannot.
    SdlTexturePtr uploadLending(const Texture2D& texture, const SDL_Surface& pixels);
    // Every picture whose pixels this renderer's textures hold takes them back (they are going).
    void reclaimLentPixels();

    void paintBackdrop(int outputW, int outputH);

    SDL_Renderer* m_sdl = nullptr;
    SDL_Texture* m_backdrop = nullptr; // borrowed
    Size m_designSize{0, 0};
    float m_pixelsPerUnit = 1.0f;
    float m_originX = 0.0f;
    float m_originY = 0.0f;
    int m_viewportX = 0;
    int m_viewportY = 0;
    int m_viewportW = 0;
    int m_viewportH = 0;

    std::vector<SDL_Vertex> m_batchVertices;
    std::vector<int> m_batchIndices;
    SDL_Texture* m_batchTexture = nullptr;
    Texture2D* m_batchSource = nullptr; // borrowed while it is batched
    uint64_t m_batchTextureId = 0;
    std::vector<BatchPiece> m_batchPieces;
    // SDL draws nothing of a batch with a texture coordinate outside 0…1.
    bool m_batchUvInRange = true;
    // Opaque texture (or none) and every vertex alpha 255: the batch can skip blending.
    bool m_batchOpaque = true;
    bool m_batchTextureOpaque = true;
    BlendMode m_batchBlend = BlendMode::Normal;

    std::vector<SDL_Rect> m_clips;
    std::size_t m_letterboxClips = 0; // 1 while the frame's first clip is the letterbox
    std::unordered_map<uint64_t, SdlTexturePtr> m_textures;
    // The pictures that read their pixels in textures of m_textures (borrowed: a dying one leaves).
    std::unordered_map<uint64_t, const Texture2D*> m_lenders;
    bool m_software = false;
    // The output is of a format SDL's software renderer fills with blending fast (ARGB8888,
    // RGB888): plain upright rectangles go as fills there, faster than its triangles.
    bool m_fastFills = false;
    ScaledCopyCache m_scaled;  // software renderer only
    RotatedCopyCache m_turned; // software renderer only
    DrawFrame m_frame;       // this frame's SDL calls
    StillFrameCache m_still; // software renderer only
    DrawList* m_drawList = nullptr;
    // The calls kept by decodeAhead: triangles (with their texture retained), or a clip pushed
    // (`clip`) or popped (no vertices, no clip).
    struct KeptCall {
        Texture2D* texture = nullptr;
        BlendMode blend = BlendMode::Normal;
        int firstVertex = 0;
        int vertexCount = 0;
        int firstIndex = 0;
        int indexCount = 0;
        bool pushesClip = false;
        bool reachesBorders = false; // a pushBordersClip()
        Rect clip{};
    };
    // Whether a texture to be decoded sends the rest of the drawing into m_keptCalls (inside
    // decodeAhead), and whether it has.
    bool m_keepOnDecode = false;
    bool m_keepingCalls = false;
    std::vector<KeptCall> m_keptCalls;
    std::vector<Vertex> m_keptVertices;
    std::vector<int> m_keptIndices;
    int m_drawCalls = 0;
    int m_triangles = 0;
};

} // namespace engine
