// The process-wide table of sprite frames by name, filled from sheet descriptors. The cache
// retains its frames (and through them their textures) until they are removed.
#pragma once

#include "engine/base/Singleton.h"
#include "engine/render/SpriteFrame.h"

#include <set>
#include <string>
#include <unordered_map>

namespace engine {

class SpriteFrameCache final {
public:
    static SpriteFrameCache* getInstance();

    // Loads a sheet descriptor found on the search path and its texture (a PNG is decoded on its
    // first draw, so sheets that are never drawn cost no memory). A name that an earlier
    // sheet defined keeps its first frame. Loading the same file again does nothing. False when the
    // descriptor cannot be read or its texture is missing (or, for a PNG, has no readable header);
    // a frame that falls outside the texture is skipped.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Adds (or replaces) one frame under `name`.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame called `name`, or null.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return m_frames.count(name) != 0; }
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    size_t size() const { return m_frames.size(); }

private:
    friend class Singleton<SpriteFrameCache, FreshStart::Keep>;
    SpriteFrameCache() = default;

    std::unordered_map<std::string, SpriteFrame*> m_frames;
    std::set<std::string> m_loadedFiles;
};

} // namespace engine
