/*
 * Finds the full path of a picture and hands back one shared texture for it, loading the file only
 * when the map has no entry yet. Both loaders resolve the name, look in the map, make the texture
 * and store it through addTexture; the deferred one reads just a PNG's header and turns to the
 * eager one for anything else. The map holds one retain on each texture, taken in addTexture and
 * given back on replacement, removal or clearing.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace engine {

namespace {
// Width and height from a PNG's signature and IHDR chunk, which open every PNG file.
bool readPngSize(const std::string& path, int& width, int& height) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return false;
    std::array<unsigned char, 24> head{};
    // A file shorter than these 24 bytes counts as unreadable here, and addImageDeferred then
    // loads it through addImage.
    if (std::fread(head.data(), 1, head.size(), file.get()) != head.size()) return false;
    static constexpr unsigned char kSignature[12] = {0x89, 'P',  'N', 'G', '\r', '\n',
                                                     0x1a, '\n', 0,   0,   0,    13};
    static constexpr unsigned char kHeader[4] = {'I', 'H', 'D', 'R'};
    if (!std::equal(std::begin(kSignature), std::end(kSignature), head.begin())) return false;
    if (!std::equal(std::begin(kHeader), std::end(kHeader), head.begin() + 12)) return false;
    // PNG stores its numbers with the highest byte first: the bytes 0, 0, 1, 44 give 256 + 44 =
    // 300.
    const auto bigEndian = [&](int at) {
        return (static_cast<uint32_t>(head[at]) << 24) | (static_cast<uint32_t>(head[at + 1]) << 16) |
               (static_cast<uint32_t>(head[at + 2]) << 8) | static_cast<uint32_t>(head[at + 3]);
    };
    const uint32_t w = bigEndian(16);
    const uint32_t h = bigEndian(20);
    // Zero is not a valid PNG size, and a value above 0x7fffffff would not fit the int it is cast
    // to.
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}
} // namespace

TextureCache* TextureCache::getInstance() {
    // Loaded pictures are the same in any fresh start, so they stay for the process.
    return Singleton<TextureCache, FreshStart::Keep>::getInstance();
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) return nullptr;
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    Texture2D* texture = Texture2D::createWithSurface(SurfacePtr(IMG_Load(path.c_str())));
    // Nothing is cached on failure, so the next call tries the file again.
    if (texture == nullptr) return nullptr;
    texture->setPath(path);
    addTexture(path, texture);
    return texture;
}

Texture2D* TextureCache::addImageDeferred(const std::string& name) {
    if (name.empty()) return nullptr;
    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (path.empty()) return nullptr;
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    int width = 0;
    int height = 0;
    if (!readPngSize(path, width, height)) return addImage(path);
    Texture2D* texture = Texture2D::createDeferred(path, width, height);
    if (texture == nullptr) return nullptr;
    addTexture(path, texture);
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (texture == nullptr) return;
    // Retained before the old entry is released, so that adding a texture again under its own key
    // cannot destroy it in between.
    texture->retain();
    auto [it, inserted] = m_textures.try_emplace(key, texture);
    if (!inserted) {
        it->second->release();
        it->second = texture;
    }
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const {
    auto found = m_textures.find(key);
    if (found != m_textures.end()) return found->second;
    // The loaders store full paths, so a name that is not absolute is resolved and looked up a
    // second time.
    if (!key.empty() && key.front() != '/') {
        const std::string path = FileUtils::getInstance().fullPathForFilename(key);
        found = m_textures.find(path);
        if (found != m_textures.end()) return found->second;
    }
    return nullptr;
}

void TextureCache::removeTextureForKey(const std::string& key) {
    // Matches the stored key exactly: unlike getTextureForKey, a short name is not resolved first.
    auto found = m_textures.find(key);
    if (found == m_textures.end()) return;
    found->second->release();
    m_textures.erase(found);
}

void TextureCache::removeAllTextures() {
    for (auto& [key, texture] : m_textures)
        texture->release();
    m_textures.clear();
}

} // namespace engine
