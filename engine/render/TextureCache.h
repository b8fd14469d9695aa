// The process-wide cache of pictures loaded from files, keyed by the full path that the file
// search found. The cache retains every texture it holds; callers that keep one retain it too.
#pragma once

#include "engine/base/Singleton.h"
#include "engine/render/Texture2D.h"

#include <string>
#include <unordered_map>

namespace engine {

class TextureCache final {
public:
    static TextureCache* getInstance();

    // The texture of the PNG (or any format SDL_image reads) found for `name` on the search path;
    // loaded on the first call. Null, and nothing cached, when the file is missing or undecodable.
    Texture2D* addImage(const std::string& name);
    // The same, but a PNG is only decoded when its pixels are first needed: its size comes from
    // the file's header now. Other formats, and PNGs whose header is unreadable, load as addImage.
    Texture2D* addImageDeferred(const std::string& name);
    // A texture made elsewhere, cached under `key` (retained; an existing entry is replaced).
    void addTexture(const std::string& key, Texture2D* texture);
    // The cached texture for a name or full path, or null; never loads.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeTextureForKey(const std::string& key);
    void removeAllTextures();
    size_t size() const { return m_textures.size(); }

private:
    friend class Singleton<TextureCache, FreshStart::Keep>;
    TextureCache() = default;
    ~TextureCache();

    std::unordered_map<std::string, Texture2D*> m_textures;
};

} // namespace engine
