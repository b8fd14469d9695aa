/*
 * Resolves picture names to full paths and keeps one texture per path, so different names that
 * lead to the same file share it. Both loaders look in the table before they read the file, and
 * store what they make through addTexture. The table holds one reference to each texture, given
 * back on replacement or removal. A failed load stores nothing, so the next request tries again.
 */
#include "engine/render/TextureCache.h"

#include "engine/base/FileUtils.h"
#include "engine/render/PictureFile.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

namespace engine {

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
    // May hand back a deferred texture whose pixels are not decoded yet.
    if (Texture2D* cached = getTextureForKey(path)) return cached;
    Texture2D* texture = Texture2D::createWithSurface(loadPicture(path));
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
    const std::optional<PictureSize> size = readPngSize(path);
    // Without a size from a PNG header there is nothing to defer with, so the picture is decoded
    // now.
    if (!size) return addImage(path);
    Texture2D* texture = Texture2D::createDeferred(path, size->width, size->height);
    if (texture == nullptr) return nullptr;
    addTexture(path, texture);
    return texture;
}

void TextureCache::addTexture(const std::string& key, Texture2D* texture) {
    if (texture == nullptr) return;
    // Retained before the old entry is released: adding the same texture again under its key goes
    // up one and down one, never through zero.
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
    // A relative key that is not stored as such is tried again as its full path, the form the
    // loaders store.
    if (!key.empty() && key.front() != '/') {
        const std::string path = FileUtils::getInstance().fullPathForFilename(key);
        found = m_textures.find(path);
        if (found != m_textures.end()) return found->second;
    }
    return nullptr;
}

// Matches the stored key exactly: unlike getTextureForKey, it does not resolve a relative name.
void TextureCache::removeTextureForKey(const std::string& key) {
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
