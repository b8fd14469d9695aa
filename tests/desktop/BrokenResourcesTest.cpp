// A resource root with a sheet, a font or a sound missing or damaged: the game still starts, and
// says on standard error which of its start-up resources failed, one line each.
#include "ProcessRun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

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
    enum class Damage { Remove, Garble };
    struct Case {
        // An empty name means the copy is left undamaged.
        std::string file; // below hd_textures/
        Damage damage;
        std::vector<std::string> reported;
    };
    // The reported name can differ from the damaged one: a garbled texture is reported under its
    // plist, and removing the fonts directory gives two lines, which must come in this order.
    const Case cases[] = {
        {"", Damage::Remove, {}}, // intact: nothing to say
        {"block_marl_text.plist", Damage::Remove, {"block_marl_text.plist"}},
        {"block_marl_object.plist", Damage::Garble, {"block_marl_object.plist"}},
        {"block_marl_hud_0.png", Damage::Garble, {"block_marl_hud_0.plist"}},
        {"fonts", Damage::Remove, {"fonts/font_02-export2x.fnt", "fonts/11S0BLT.TTF"}},
        {"fonts/font_02-export2x.fnt", Damage::Garble, {"fonts/font_02-export2x.fnt"}},
        {"sound/gameover.mp3", Damage::Remove, {"sound/gameover.mp3"}},
    };
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path work = fs::temp_directory_path() / ("qbp-broken-" + std::to_string(getpid()));
    for (const Case& c : cases) {
        // Starting from a new copy keeps one case's damage, and the data directory beside it, out
        // of the next.
        fs::remove_all(work);
        const fs::path root = work / "assets";
        fs::create_directories(root);
        fs::copy(QBP_RESOURCE_ROOT, root, fs::copy_options::recursive);
        // Without this check the empty name would resolve to hd_textures itself, and Remove would
        // delete the whole directory.
        if (!c.file.empty()) {
            const fs::path target = root / "hd_textures" / c.file;
            // A stale name in the table must fail here: remove_all would quietly do nothing, and
            // ofstream would create a new file instead of damaging one.
            ASSERT_TRUE(fs::exists(target)) << target;
            if (c.damage == Damage::Remove)
                fs::remove_all(target);
            else
                std::ofstream(target, std::ios::trunc) << "<not what it claims to be";
        }
        const desktop_test::ProcessOutcome r = desktop_test::runProcess(
            QBP_PROGRAM,
            {"--headless", "--frames", "3", "--resources", root.string(), "--data-dir", (work / "data").string()},
            desktop_test::environmentWithout({}));
        EXPECT_EQ(r.code, 0) << c.file << "\n" << r.err;
        std::vector<std::string> expected;
        for (const std::string& name : c.reported)
            expected.push_back("missing or damaged resource: " + name);
        // The whole error output is compared, so an extra line fails the case too.
        EXPECT_EQ(linesOf(r.err), expected) << c.file;
    }
    fs::remove_all(work);
}

} // namespace
