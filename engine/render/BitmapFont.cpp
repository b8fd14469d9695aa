/*
 * Turns the text of a `.fnt` descriptor into glyph, kerning and page tables, ties them to page
 * textures, and decodes UTF-8 into the code points the glyph table is keyed by. parseBitmapFont
 * reads one record per line through splitPairs, toInt and toFloat, which fall back to a default on
 * bad input, so a bad number does not stop the parse. getOrLoad keeps a font that loaded in a
 * process-wide map under its resolved path until purgeCache; the lookups then only read what
 * loading filled in.
 */
#include "engine/render/BitmapFont.h"

#include "engine/base/Director.h"
#include "engine/base/FileUtils.h"
#include "engine/base/ResourceReport.h"
#include "engine/render/TextureCache.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_map>

namespace engine {

namespace {

// One `key=value` list of a record line; quoted values may hold spaces.
std::unordered_map<std::string_view, std::string_view> splitPairs(std::string_view line) {
    // Keys and values are views into `line`, so the map must not outlive the text behind it.
    // `face="My Font" size=32` gives face → My Font and size → 32; a repeated key keeps its last
    // value.
    std::unordered_map<std::string_view, std::string_view> pairs;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        const size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ' && line[i] != '\t')
            ++i;
        const std::string_view key = line.substr(keyStart, i - keyStart);
        // A word without '=' is dropped; the scan has already passed it or reached the end, so the
        // loop still moves on.
        if (i >= line.size() || line[i] != '=') continue;
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            const size_t close = line.find('"', i + 1);
            // An unclosed quote takes the rest of the line as its value.
            const size_t end = close == std::string_view::npos ? line.size() : close;
            value = line.substr(i + 1, end - i - 1);
            i = end == line.size() ? end : end + 1;
        } else {
            const size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                ++i;
            value = line.substr(start, i - start);
        }
        if (!key.empty()) pairs[key] = value;
    }
    return pairs;
}

// Reads the integer a value starts with: `12abc` gives 12. A missing key, a value that does not
// start with a number and a number outside int all give `fallback`, so a caller can pass -1 to
// tell an absent id from a real 0.
int toInt(const std::unordered_map<std::string_view, std::string_view>& pairs, std::string_view key,
          int fallback = 0) {
    auto found = pairs.find(key);
    if (found == pairs.end()) return fallback;
    int value = fallback;
    const std::string_view text = found->second;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    return result.ec == std::errc() ? value : fallback;
}

float toFloat(const std::unordered_map<std::string_view, std::string_view>& pairs, std::string_view key) {
    auto found = pairs.find(key);
    if (found == pairs.end()) return 0.0f;
    // strtof, not from_chars: the web build's standard library has no floating-point from_chars.
    // The program never changes the C locale, so the decimal point is '.'. A number followed by
    // more text counts, as with from_chars.
    const std::string text(found->second);
    // strtof skips leading white space where from_chars refuses it, so such a value is turned away
    // first.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return 0.0f;
    char* end = nullptr;
    const float value = std::strtof(text.c_str(), &end);
    // A value with no number, an overflow to infinity and the words inf and nan, which strtof
    // accepts, all become 0.
    return end != text.c_str() && std::isfinite(value) ? value : 0.0f;
}

// Lives as long as the process (never destroyed, so no font dies after the texture system).
std::unordered_map<std::string, BitmapFont*>& fontCache() {
    static auto* cache = new std::unordered_map<std::string, BitmapFont*>();
    return *cache;
}

} // namespace

std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    // Each code point uses up at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t extra = 0;
        char32_t code = 0;
        // The lead byte's high bits tell how many continuation bytes follow, and its low bits
        // start the code. E2 82 AC: extra = 2 and code = 0x02, then 0x82, then 0x20AC.
        if (lead < 0x80) {
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            code = lead & 0x07;
        } else {
            extra = SIZE_MAX;
        }
        // SIZE_MAX marks a byte that cannot lead and is tested first, since adding it to `i` would
        // wrap round and could pass the length test. A sequence cut off by the end of the text
        // fails here.
        bool valid = extra != SIZE_MAX && i + extra < text.size();
        for (size_t k = 1; valid && k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                valid = false;
            else
                code = (code << 6) | (next & 0x3F);
        }
        // Overlong forms, UTF-16 surrogates and code points past U+10FFFF are malformed too.
        static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
        // C0 80 decodes to 0, below the 0x80 that a two-byte form must reach, so it is rejected.
        // `valid` also guards the index: `extra` is at most 3 here.
        if (valid && (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)))
            valid = false;
        if (!valid) {
            out.push_back(U'\uFFFD');
            // Skipping one byte, not the whole sequence, keeps a good character that follows a
            // broken lead; C0 80 therefore yields two U+FFFD.
            ++i;
            continue;
        }
        out.push_back(code);
        i += extra + 1;
    }
    return out;
}

std::optional<BitmapFontDescriptor> parseBitmapFont(std::string_view text) {
    BitmapFontDescriptor font;
    bool haveCommon = false;
    int declaredGlyphs = 0;
    int declaredKernings = 0;
    int glyphLines = 0;
    int kerningLines = 0;
    bool recordCut = false; // a record without its last field: the text ends inside it
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        const size_t space = line.find(' ');
        const std::string_view tag = line.substr(0, space);
        const auto pairs =
            splitPairs(space == std::string_view::npos ? std::string_view() : line.substr(space));
        if (tag == "info") {
            auto face = pairs.find("face");
            if (face != pairs.end()) font.face = std::string(face->second);
            font.size = toInt(pairs, "size");
            font.scale = toFloat(pairs, "scale");
            if (!(font.scale > 0.0f)) font.scale = 0.0f;
        } else if (tag == "common") {
            font.lineHeight = toInt(pairs, "lineHeight");
            font.base = toInt(pairs, "base");
            haveCommon = true;
        } else if (tag == "page") {
            auto file = pairs.find("file");
            if (file != pairs.end() && !file->second.empty())
                font.pages[toInt(pairs, "id")] = std::string(file->second);
        } else if (tag == "chars") {
            declaredGlyphs = toInt(pairs, "count");
        } else if (tag == "kernings") {
            declaredKernings = toInt(pairs, "count");
        } else if (tag == "char") {
            // Counted before the checks below, so a glyph dropped for a negative field does not by
            // itself make the font incomplete.
            ++glyphLines;
            const auto page = pairs.find("page");
            recordCut = recordCut || page == pairs.end() || page->second.empty();
            const int id = toInt(pairs, "id", -1);
            BitmapGlyph glyph{toInt(pairs, "x"),        toInt(pairs, "y"),       toInt(pairs, "width"),
                              toInt(pairs, "height"),   toInt(pairs, "xoffset"), toInt(pairs, "yoffset"),
                              toInt(pairs, "xadvance"), toInt(pairs, "page")};
            // The id becomes an unsigned key below, so a missing or negative one must be dropped
            // first. Offsets and advance may be negative.
            if (id < 0 || glyph.x < 0 || glyph.y < 0 || glyph.width < 0 || glyph.height < 0) continue;
            font.glyphs[static_cast<char32_t>(id)] = glyph;
        } else if (tag == "kerning") {
            ++kerningLines;
            const auto amount = pairs.find("amount");
            recordCut = recordCut || amount == pairs.end() || amount->second.empty();
            const int first = toInt(pairs, "first", -1);
            const int second = toInt(pairs, "second", -1);
            if (first >= 0 && second >= 0)
                font.kerning[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] =
                    toInt(pairs, "amount");
        }
        if (end == text.size()) break;
    }
    if (!haveCommon || font.lineHeight <= 0 || font.pages.empty()) return std::nullopt;
    // Without a `chars` or `kernings` record the declared count stays 0 and demands nothing. With
    // count=95 and 90 char lines the font is still returned, but with `complete` false.
    font.complete = !recordCut && glyphLines >= declaredGlyphs && kerningLines >= declaredKernings;
    return font;
}

BitmapFont* BitmapFont::getOrLoad(const std::string& fntFile) {
    FileUtils& files = FileUtils::getInstance();
    const std::string path = files.fullPathForFilename(fntFile);
    if (path.empty()) return nullptr;
    auto& cache = fontCache();
    // The key is the resolved path, so two names that lead to one file share a font. Failures are
    // not stored: the next call tries again.
    if (auto found = cache.find(path); found != cache.end()) return found->second;
    std::optional<BitmapFontDescriptor> descriptor =
        parseBitmapFont(FileUtils::readWholeFile(path).value_or(std::string()));
    // An unreadable file arrives here as empty text, which has no `common` record and so gives no
    // descriptor.
    if (!descriptor) return nullptr;
    // Used as far as it goes; the start-up check sees only a font that does not load at all.
    if (!descriptor->complete) ResourceReport::damaged(path);
    const size_t slash = path.find_last_of('/');
    // The slash stays on the folder, so `fonts/a.fnt` with page `a.png` gives `fonts/a.png`.
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    auto* font = new BitmapFont();
    font->m_descriptor = std::move(*descriptor);
    for (const auto& [id, file] : font->m_descriptor.pages) {
        Texture2D* page = TextureCache::getInstance()->addImageDeferred(folder + file);
        if (page == nullptr) {
            // Drops the only reference; the destructor then releases the pages retained so far, as
            // m_pages holds no others.
            font->release();
            return nullptr;
        }
        page->retain();
        font->m_pages[id] = page;
    }
    cache[path] = font; // the cache keeps the first reference
    return font;
}

void BitmapFont::purgeCache() {
    // Gives back the cache's reference only: a font retained elsewhere lives on, and a later
    // getOrLoad builds a new one beside it.
    for (auto& [path, font] : fontCache())
        font->release();
    fontCache().clear();
}

BitmapFont::~BitmapFont() {
    for (auto& [id, page] : m_pages)
        page->release();
}

// The pointer leads into the font's own table, so it is good only while the font lives.
const BitmapGlyph* BitmapFont::findGlyph(char32_t code) const {
    auto found = m_descriptor.glyphs.find(code);
    return found == m_descriptor.glyphs.end() ? nullptr : &found->second;
}

// The order of the pair counts: A before V is a different entry from V before A. A pair without an
// entry adds 0.
int BitmapFont::kerningBetween(char32_t first, char32_t second) const {
    auto found = m_descriptor.kerning.find({first, second});
    return found == m_descriptor.kerning.end() ? 0 : found->second;
}

Texture2D* BitmapFont::getPage(int id) const {
    auto found = m_pages.find(id);
    return found == m_pages.end() ? nullptr : found->second;
}

// Asks the Director on each call when the descriptor sets no scale, so the answer follows a
// changed content scale factor. The result is above zero in every case, so it can be divided by.
float BitmapFont::getScale() const {
    if (m_descriptor.scale > 0.0f) return m_descriptor.scale;
    const float factor = Director::getInstance().getContentScaleFactor();
    return factor > 0.0f ? factor : 1.0f;
}

} // namespace engine
