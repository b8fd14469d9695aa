// Shared helpers of the asset checks: where the built resource root is, how the game's search path
// resolves a name, and the six sprite sheets read straight from their descriptors.
#pragma once

#include <pugixml.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace qbp::assetcheck {

// QBP_RESOURCE_ROOT has to be defined by the build as something a path can be made from.
inline const std::filesystem::path& resourceRoot() {
    static const std::filesystem::path root(QBP_RESOURCE_ROOT);
    return root;
}

// The game's search path: "hd_textures/<name>" first, then "<name>" at the root.
inline std::optional<std::filesystem::path> resolve(const std::string& name) {
    // The order is the rule: a file under hd_textures hides one of the same name at the root. A
    // directory of that name doesn't count as a match.
    for (const auto& candidate : {resourceRoot() / "hd_textures" / name, resourceRoot() / name}) {
        if (std::filesystem::is_regular_file(candidate)) {
            return candidate;
        }
    }
    return std::nullopt;
}

// The order matters to sheets(): when two sheets define the same frame name, the one listed
// earlier supplies the frame.
inline const std::vector<std::string>& sheetNames() {
    static const std::vector<std::string> names{"block_marl_ui_0.plist",   "block_marl_ui_1.plist",
                                                "block_marl_hud_0.plist",  "block_marl_hud_1.plist",
                                                "block_marl_object.plist", "block_marl_text.plist"};
    return names;
}

// One frame as its descriptor states it. The integer fields are the descriptor's numbers
// unchanged; only the unit sizes are computed.
struct Frame {
    std::string sheet;
    int x = 0, y = 0, width = 0, height = 0;
    int offsetX = 0, offsetY = 0;
    int sourceWidth = 0, sourceHeight = 0;
    bool rotated = false;
    // Size in design units: untrimmed pixels over the sheet's pixels per unit.
    double unitsWide = 0, unitsHigh = 0;
};

// A name defined three times has one entry in frames and appears twice in duplicates.
struct Sheets {
    std::map<std::string, Frame> frames; // first definition wins, as in the game
    std::vector<std::string> duplicates;
};

// Parses the descriptors on the first call and returns the same object afterwards, so later
// changes on disk go unnoticed. A sheet that can't be found or parsed is skipped without an error,
// and its frames are simply absent; a check that needs every sheet must test for that itself.
inline const Sheets& sheets() {
    static const Sheets loaded = [] {
        Sheets out;
        for (const std::string& name : sheetNames()) {
            const auto path = resolve(name);
            if (!path) {
                continue;
            }
            pugi::xml_document doc;
            if (!doc.load_file(path->c_str())) {
                continue;
            }
            const pugi::xml_node sheet = doc.child("sheet");
            // A sheet without a scale attribute counts as 2 pixels per unit, so a source width of
            // 140 becomes 70 units.
            const double scale = sheet.attribute("scale").as_double(2.0);
            for (const pugi::xml_node node : sheet.children("frame")) {
                Frame frame;
                frame.sheet = name;
                // An attribute that is missing reads as 0, here and in the numeric fields below,
                // so an incomplete frame still gets an entry.
                frame.x = node.attribute("x").as_int();
                frame.y = node.attribute("y").as_int();
                frame.width = node.attribute("width").as_int();
                frame.height = node.attribute("height").as_int();
                frame.offsetX = node.attribute("offsetX").as_int();
                frame.offsetY = node.attribute("offsetY").as_int();
                frame.sourceWidth = node.attribute("sourceWidth").as_int();
                frame.sourceHeight = node.attribute("sourceHeight").as_int();
                frame.rotated = node.attribute("rotated").as_bool();
                frame.unitsWide = frame.sourceWidth / scale;
                frame.unitsHigh = frame.sourceHeight / scale;
                const std::string frameName = node.attribute("name").as_string();
                // emplace() leaves an existing entry untouched and reports false, which both keeps
                // the first definition and reveals the repeat.
                if (!out.frames.emplace(frameName, frame).second) {
                    out.duplicates.push_back(frameName);
                }
            }
        }
        return out;
    }();
    return loaded;
}

// Returns null for an unknown name. The pointer leads into the static map of sheets(), which isn't
// changed after loading, so callers may keep it but don't own it.
inline const Frame* findFrame(const std::string& name) {
    const auto it = sheets().frames.find(name);
    return it == sheets().frames.end() ? nullptr : &it->second;
}

} // namespace qbp::assetcheck
