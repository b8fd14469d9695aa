// The two fonts: the bitmap font holds every character a bitmap label shows (all printable ASCII),
// with glyphs inside its page; the TrueType font opens and has every character its labels use.
#include "AssetRoot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace qbp::assetcheck {
namespace {

// The x, y, width and height fields are a rectangle on the page picture. The offsets and xadvance
// tell how to place the glyph in a line and how far to move on after it.
struct Glyph {
    int x = 0, y = 0, width = 0, height = 0, xoffset = 0, yoffset = 0, xadvance = 0;
};

// The zero defaults count as "record not found": a font whose common record is missing keeps pages
// at 0 and fails the check for exactly one page.
struct BitmapFont {
    int lineHeight = 0;
    int base = 0;
    int pages = 0;
    double scale = 0;
    std::string pageFile;
    std::map<int, Glyph> glyphs;
};

// Splits one line of the font description into its key=value pairs. A word without "=" is skipped,
// and a repeated key keeps its last value.
std::map<std::string, std::string> fields(const std::string& line) {
    std::map<std::string, std::string> out;
    std::istringstream in(line);
    std::string word;
    in >> word; // the record's kind
    while (in >> word) {
        const auto eq = word.find('=');
        if (eq == std::string::npos) {
            continue;
        }
        std::string value = word.substr(eq + 1);
        // Reading by words also splits quoted values at their spaces, so the parts are joined
        // again until the closing quote. For letter=" " the first word leaves a lone quote, the
        // next word adds the other, and stripping both ends leaves one space. The size test keeps
        // that lone quote from passing as its own closing quote.
        if (!value.empty() && value.front() == '"') {
            while (value.size() < 2 || value.back() != '"') {
                std::string more;
                if (!(in >> more)) {
                    break;
                }
                value += " " + more;
            }
            value = value.substr(1, value.size() - 2);
        }
        out[word.substr(0, eq)] = value;
    }
    return out;
}

// A file that cannot be opened gives no lines, so the result is an empty font and not an error. A
// number key missing from a record that is read makes stoi or stod throw.
BitmapFont readFont(const std::filesystem::path& path) {
    BitmapFont font;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        // The whole word is compared, so a "chars" count line is not taken for a "char" record. A
        // line without a space is its own kind.
        const auto kind = line.substr(0, line.find(' '));
        auto f = fields(line);
        if (kind == "info") {
            font.scale = std::stod(f["scale"]);
        } else if (kind == "common") {
            font.lineHeight = std::stoi(f["lineHeight"]);
            font.base = std::stoi(f["base"]);
            font.pages = std::stoi(f["pages"]);
        } else if (kind == "page") {
            font.pageFile = f["file"];
        } else if (kind == "char") {
            // Keyed by character code; a second record with the same id replaces the first.
            font.glyphs[std::stoi(f["id"])] =
                Glyph{std::stoi(f["x"]),       std::stoi(f["y"]),       std::stoi(f["width"]),
                      std::stoi(f["height"]),  std::stoi(f["xoffset"]), std::stoi(f["yoffset"]),
                      std::stoi(f["xadvance"])};
        }
    }
    return font;
}

// Every text a bitmap-font label of the game shows.
const char* const kBitmapLabels[] = {
    "0123456789",
    "TUTORIAL",
    "CONTINUE?",
    "Have Fun?",
    "If you like this game\nplease review our\ngame. Thank for your\nsupport!",
    "SCORE\n",
    "BEST\n",
    "SELECTED BLOCK",
    "NEW BLOCK STYLE",
    "OK",
    "Block Style",
    "YES",
    "CANCEL",
};

TEST(Fonts, TheBitmapFontHasEveryPrintableCharacterInsideItsPage) {
    const auto path = resolve("fonts/font_02-export2x.fnt");
    ASSERT_TRUE(path.has_value());
    const BitmapFont font = readFont(*path);
    EXPECT_EQ(font.pages, 1);
    EXPECT_EQ(font.scale, 2.0);
    EXPECT_GT(font.lineHeight, 0);
    EXPECT_GT(font.base, 0);
    // The baseline must lie inside the line, which leaves room below it for descenders.
    EXPECT_LT(font.base, font.lineHeight);

    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> page(
        IMG_Load((path->parent_path() / font.pageFile).c_str()), SDL_FreeSurface);
    // Must stop the test here, since the page's size is read through this pointer for every glyph.
    ASSERT_NE(page, nullptr) << font.pageFile;
    EXPECT_LE(page->w, 2048);
    EXPECT_LE(page->h, 2048);

    for (int code = 0x20; code <= 0x7e; ++code) {
        const auto it = font.glyphs.find(code);
        ASSERT_NE(it, font.glyphs.end()) << "missing '" << static_cast<char>(code) << "'";
        const Glyph& g = it->second;
        EXPECT_GT(g.xadvance, 0) << static_cast<char>(code);
        EXPECT_LE(g.x + g.width, page->w) << static_cast<char>(code);
        EXPECT_LE(g.y + g.height, page->h) << static_cast<char>(code);
        // A glyph may reach at most 4 pixels below the line: with a line height of 60, an offset
        // of 10 and a height of 54 just pass.
        EXPECT_LE(g.yoffset + g.height, font.lineHeight + 4) << static_cast<char>(code);
        // A space may have an empty rectangle; only its advance is required.
        if (code != ' ') {
            EXPECT_GT(g.width * g.height, 0) << static_cast<char>(code);
        }
    }
    for (const char* label : kBitmapLabels) {
        for (const char* c = label; *c != 0; ++c) {
            // A newline breaks the line and needs no glyph.
            if (*c != '\n') {
                EXPECT_TRUE(font.glyphs.count(static_cast<unsigned char>(*c))) << label;
            }
        }
    }
}

TEST(Fonts, TheTrueTypeFontOpensAndCoversItsLabels) {
    const auto path = resolve("fonts/11S0BLT.TTF");
    ASSERT_TRUE(path.has_value());
    EXPECT_TRUE(std::filesystem::exists(path->parent_path() / "11S0BLT.LICENSE.txt"));
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(path->c_str(), 24);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    // Only the characters listed here are checked, so a label that brings in a new one needs it
    // added.
    const std::string used = "ABCDEFGHIJMNOQRSTUWY abcdeghiklmnoprstuvwy 0123456789 !\"%.:>?";
    for (char c : used) {
        EXPECT_TRUE(TTF_GlyphIsProvided(font, static_cast<Uint16>(c))) << c;
    }
    // The font has to be closed before TTF_Quit shuts the library down.
    TTF_CloseFont(font);
    TTF_Quit();
}

// Measures the text without drawing it, and needs TTF_Init to have run. The width stays -1 when
// the font does not open, which the caller's check for a positive width reports.
int textWidth(const std::filesystem::path& ttf, int size, const char* text) {
    TTF_Font* font = TTF_OpenFont(ttf.c_str(), size);
    int width = -1;
    int height = 0;
    if (font != nullptr) {
        TTF_SizeUTF8(font, text, &width, &height);
        TTF_CloseFont(font);
    }
    return width;
}

TEST(Fonts, TrueTypeTextsFitTheBoxesTheLayoutsGiveThem) {
    // TrueType sizes are design units; each line must fit the box it is centred in.
    const auto path = resolve("fonts/11S0BLT.TTF");
    ASSERT_TRUE(path.has_value());
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    struct Line {
        int size;
        const char* text;
        // Less than the box itself, to keep a margin: 370 in the 390-wide box leaves 10 units on
        // each side of a centred line.
        int room;
    };
    const Line lines[] = {
        {32, "ARE YOU SURE YOU", 370}, // quit message in the 390-wide text box
        {32, "WANT TO QUIT THIS GAME?", 370},
        {26, "Reach \"8888 points\" today", 390}, // bonus hint in the 420-wide bubble
        {26, "to unlock new block style", 390},
        {24, "Get 8888 points to unlock new", 390}, // gift hint in the same bubble
        {24, "Today point: 88888", 390},
        {24, "Go to \"MainMenu > Settings > Block Style\" ", 500}, // gift popup, on a 525 window
        {18, "Monthly Average: 8888", 300}, // chart average, inside the chart board's left part
    };
    for (const Line& line : lines) {
        const int width = textWidth(*path, line.size, line.text);
        EXPECT_GT(width, 0) << line.text;
        EXPECT_LE(width, line.room) << line.text;
    }
    TTF_Quit();
}

} // namespace
} // namespace qbp::assetcheck
