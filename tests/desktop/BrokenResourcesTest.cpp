// A resource root with a sheet, a font or a sound missing or damaged: the game still starts, and
// says on standard error which of its start-up resources failed, one line each; a picture that only
// fails once it is drawn is said once too, and one whose header claims a huge size is never decoded.
#include "ProcessRun.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A copy of the built resource root under `work`, fresh.
fs::path freshRoot(const fs::path& work) {
    fs::remove_all(work);
    const fs::path root = work / "assets";
    fs::create_directories(root);
    fs::copy(QBP_RESOURCE_ROOT, root, fs::copy_options::recursive);
    return root;
}

std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The CRC of a PNG chunk (ISO 3309, over the chunk's type and data).
std::uint32_t pngCrc(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

// `png` with its IHDR claiming `width` x `height` pixels, with a CRC that matches, so that a decoder
// believes it.
std::string claimingSize(std::string png, std::uint32_t width, std::uint32_t height) {
    const auto put = [&](std::size_t at, std::uint32_t value) {
        for (int i = 0; i < 4; ++i)
            png[at + i] = static_cast<char>((value >> (24 - 8 * i)) & 0xff);
    };
    put(16, width);
    put(20, height);
    put(29, pngCrc(png.substr(12, 17))); // "IHDR" and its 13 bytes
    return png;
}

// getline drops each newline and gives no extra entry for a final one, so "a\n" yields one line
// and empty text yields none.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(BrokenResources, EachFailedStartUpResourceIsReportedAndTheGameRunsOn) {
    // Cut keeps the first part of the file, to a point inside one of its records.
    enum class Damage { Remove, Garble, Cut };
    struct Case {
        std::string file; // below hd_textures/
        Damage damage;
        std::vector<std::string> reported;
    };
    const Case cases[] = {
        {"", Damage::Remove, {}}, // intact: nothing to say
        {"block_marl_text.plist", Damage::Remove, {"block_marl_text.plist"}},
        {"block_marl_object.plist", Damage::Garble, {"block_marl_object.plist"}},
        {"block_marl_hud_0.png", Damage::Garble, {"block_marl_hud_0.plist"}},
        {"fonts", Damage::Remove, {"fonts/font_02-export2x.fnt", "fonts/11S0BLT.TTF"}},
        {"fonts/font_02-export2x.fnt", Damage::Garble, {"fonts/font_02-export2x.fnt"}},
        {"sound/gameover.mp3", Damage::Remove, {"sound/gameover.mp3"}},
        // Opened as far as they go, and said once.
        {"fonts/11S0BLT.TTF", Damage::Cut, {"fonts/11S0BLT.TTF"}},
        {"fonts/font_02-export2x.fnt", Damage::Cut, {"fonts/font_02-export2x.fnt"}},
        // No MPEG audio in them, whether or not the sound device decodes.
        {"sound/buttonclick.mp3", Damage::Garble, {"sound/buttonclick.mp3"}},
        {"sound/bird_chirping_jungle.mp3", Damage::Garble, {"sound/bird_chirping_jungle.mp3"}},
    };
    const fs::path work = fs::temp_directory_path() / ("qbp-broken-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        const fs::path root = freshRoot(work);
        if (!c.file.empty()) {
            const fs::path target = root / "hd_textures" / c.file;
            ASSERT_TRUE(fs::exists(target)) << target;
            if (c.damage == Damage::Remove) {
                fs::remove_all(target);
            } else if (c.damage == Damage::Garble) {
                std::ofstream(target, std::ios::trunc) << "<not what it claims to be";
            } else {
                const std::string whole = readBytes(target);
                std::size_t cut = whole.size() / 2;
                while (cut > 0 && (whole[cut - 1] == '\n' || whole[cut] == '\n'))
                    --cut; // never at the end of a line
                std::ofstream(target, std::ios::binary | std::ios::trunc) << whole.substr(0, cut);
            }
        }
        const desktop_test::ProcessOutcome r =
            desktop_test::runProcess(QBP_PROGRAM,
                                     {"--headless", "--frames", "3", "--resources", root.string(),
                                      "--data-dir", (work / "data").string()},
                                     desktop_test::environmentWithout({}));
        EXPECT_EQ(r.code, 0) << c.file << "\n" << r.err;
        std::vector<std::string> expected;
        for (const std::string& name : c.reported)
            expected.push_back("missing or damaged resource: " + name);
        EXPECT_EQ(linesOf(r.err), expected) << c.file;
    }
    fs::remove_all(work);
}

TEST(BrokenResources, APictureThatFailsWhenFirstDrawnIsSaidOnceAndAHugeOneIsNeverDecoded) {
    // The board's sheet: its descriptor and header are sound, so start-up finds nothing; its pixels are
    // first decoded while the loading bar fills, for the board's first frame.
    const std::string sheet = "block_marl_object.png";
    const std::string original = readBytes(fs::path(QBP_RESOURCE_ROOT) / "hd_textures" / sheet);
    const struct {
        const char* what;
        std::string bytes;
        std::string said;
    } cases[] = {
        {"cut short", original.substr(0, original.size() / 2), "missing or damaged resource: " + sheet},
        // Decoded, it would take 14 GB and about 20 s.
        {"a header claiming 60000 x 60000 pixels", claimingSize(original, 60000, 60000),
         "refused resource: " + sheet + ": its header claims 60000 x 60000 pixels, more than 8192 a side"},
    };
    const fs::path work = fs::temp_directory_path() / ("qbp-broken-drawn-" + std::to_string(getpid()));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path root = freshRoot(work);
        std::ofstream(root / "hd_textures" / sheet, std::ios::binary | std::ios::trunc) << c.bytes;
        // Past the loading bar: the board's frames draw the sheet (a headless run draws the frames it saves).
        const desktop_test::ProcessOutcome r =
            desktop_test::runProcess(QBP_PROGRAM,
                                     {"--headless", "--frames", "240", "--resources", root.string(),
                                      "--data-dir", (work / "data").string(), "--screenshot-dir",
                                      (work / "frames").string(), "--screenshot-every", "240"},
                                     desktop_test::environmentWithout({}));
        EXPECT_EQ(r.code, 0) << r.err;
        std::vector<std::string> lines;
        for (const std::string& line : linesOf(r.err))
            if (line.rfind("libpng", 0) != 0) lines.push_back(line); // the decoder's own words
        EXPECT_EQ(lines, std::vector<std::string>{c.said}) << r.err;
    }
    fs::remove_all(work);
}

} // namespace
