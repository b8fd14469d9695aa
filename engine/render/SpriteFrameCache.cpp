/*
 * Fills a table of frames by name from sheet descriptors and holds one reference for each stored
 * frame. A load resolves the path, parses the text, gets the texture and adds the frames that fit
 * inside it; lookups then read only the table. Replacing or removing an entry releases its
 * reference. Resolved paths are remembered separately, so a repeated load stops early.
 */
#include "engine/render/SpriteFrameCache.h"

#include "engine/base/FileUtils.h"
#include "engine/render/SpriteSheet.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {
// Keeps the trailing slash so a file name can be appended: "ui/a.plist" gives "ui/".
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // Loaded pictures are the same in any fresh start, so they stay for the process.
    return Singleton<SpriteFrameCache, FreshStart::Keep>::getInstance();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(plist);
    if (path.empty()) return false;
    if (m_loadedFiles.count(path) != 0) return true;
    // An unreadable file becomes empty text, which the parser refuses like any other text that is
    // not a sheet.
    const std::string text = FileUtils::readWholeFile(path).value_or(std::string());
    const std::optional<SpriteSheet> sheet = parseSpriteSheet(text);
    if (!sheet) return false;
    Texture2D* texture = TextureCache::getInstance()->addImageDeferred(folderOf(path) + sheet->texture);
    if (texture == nullptr) return false;
    const int texW = texture->getPixelsWide();
    const int texH = texture->getPixelsHigh();
    for (const SheetFrame& entry : sheet->frames) {
        // Checked here because addSpriteFrame would replace the earlier frame.
        if (m_frames.count(entry.name) != 0) continue;
        // The rectangle is upright, so a rotated entry swaps its sides: 30×40 at x = 10 reaches to
        // 50, not 40.
        const int storedW = entry.rotated ? entry.rect.height : entry.rect.width;
        const int storedH = entry.rotated ? entry.rect.width : entry.rect.height;
        if (entry.rect.x + storedW > texW || entry.rect.y + storedH > texH) continue;
        SpriteFrame* frame =
            SpriteFrame::create(texture, entry.rect, entry.rotated, entry.offsetX, entry.offsetY,
                                entry.sourceWidth, entry.sourceHeight, sheet->scale);
        if (frame != nullptr) addSpriteFrame(frame, entry.name);
    }
    // Reached only once the texture is found, so a failed load can be tried again.
    m_loadedFiles.insert(path);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame == nullptr) return;
    // Retained before the old entry is released, so adding the same frame again under its name
    // cannot destroy it.
    frame->retain();
    auto [it, inserted] = m_frames.try_emplace(name, frame);
    if (!inserted) {
        it->second->release();
        it->second = frame;
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = m_frames.find(name);
    if (found == m_frames.end()) return;
    found->second->release();
    m_frames.erase(found);
}

void SpriteFrameCache::removeSpriteFrames() {
    for (auto& [name, frame] : m_frames)
        frame->release();
    m_frames.clear();
    // Without this, loading a descriptor again would return true and add nothing.
    m_loadedFiles.clear();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    return m_loadedFiles.count(FileUtils::getInstance().fullPathForFilename(plist)) != 0;
}

} // namespace engine
