// The pictures the game loads by name: every name resolves the way the game looks it up, the sheets
// are well formed, and every picture has the size the layouts are built around.
#include "AssetRoot.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

namespace qbp::assetcheck {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

SurfacePtr loadPicture(const std::filesystem::path& path) {
    return SurfacePtr(IMG_Load(path.c_str()), SDL_FreeSurface);
}

// Every sprite frame the game asks for by name (block_%d expanded).
const std::vector<std::string> kFrames{"board_game",
                                       "block_0",
                                       "block_1",
                                       "block_2",
                                       "block_3",
                                       "block_4",
                                       "block_5",
                                       "block_holder",
                                       "hud_score_gameplay",
                                       "box_score",
                                       "box_bestscore",
                                       "ic_cup",
                                       "btn_pause_new",
                                       "txt_welldone",
                                       "txt_perfect",
                                       "txt_fantastic",
                                       "txt_amazing",
                                       "txt_newscore",
                                       "hand_pointer",
                                       "btn_playon",
                                       "btn_playon_click",
                                       "txt_nothanks",
                                       "popup_panel",
                                       "ic_star",
                                       "hud_rate_text",
                                       "btn_rate_popup",
                                       "btn_rate_popup_click",
                                       "btn_x",
                                       "btn_x_click",
                                       "hud_gameover_title",
                                       "txt_gameover",
                                       "hud_gameover_score",
                                       "ic_cup_shadow",
                                       "btn_play_big",
                                       "btn_play_big_click",
                                       "btn_rate",
                                       "btn_rate_click",
                                       "btn_rank",
                                       "btn_rank_click",
                                       "btn_share",
                                       "btn_share_click",
                                       "btn_preview",
                                       "btn_preview_click",
                                       "txt_pause",
                                       "btn_pause_sound",
                                       "btn_pause_sound_click",
                                       "btn_pause_sound_off",
                                       "btn_pause_sound_off_click",
                                       "btn_pause_music",
                                       "btn_pause_music_click",
                                       "btn_pause_music_off",
                                       "btn_pause_music_off_click",
                                       "btn_pause_noty",
                                       "btn_pause_noty_click",
                                       "btn_pause_noty_off",
                                       "btn_pause_noty_off_click",
                                       "btn_pause_share",
                                       "btn_pause_share_click",
                                       "btn_pause_resum",
                                       "btn_pause_resum_click",
                                       "btn_pause_replay",
                                       "btn_pause_replay_click",
                                       "btn_back",
                                       "ic_home",
                                       "title_game",
                                       "chart_board",
                                       "btn_week",
                                       "btn_week_click",
                                       "btn_month",
                                       "btn_month_click",
                                       "btn_year",
                                       "btn_year_click",
                                       "line_seperate",
                                       "popup_hover",
                                       "ic_question",
                                       "progress_back",
                                       "progress_square",
                                       "ic_location",
                                       "ic_gift",
                                       "holder_gameover_score",
                                       "block_style_holder",
                                       "ic_check",
                                       "block_locked",
                                       "btn_empty_big",
                                       "txt_setting",
                                       "btn_empty_small",
                                       "ic_sound_on",
                                       "ic_sound_off",
                                       "ic_help",
                                       "loading_back",
                                       "loading_top",
                                       "btn_ranking",
                                       "btn_setting",
                                       "bookshelf",
                                       "txt_quit",
                                       "box_holder_text_rate"};

// Picture files with an extension; all of them are plain files in our build.
const std::vector<std::string> kFiles{
    "bg_game.png",  "block_board_2.png",  "leaf_top.png",  "leaf_bot_left.png",   "leaf_bot_right.png",
    "bar_body.png", "bar_body_small.png", "bar_empty.png", "bar_empty_small.png", "banner-promote.jpg"};

TEST(Pictures, EveryFrameNameIsInASheetAndNoNameRepeats) {
    EXPECT_EQ(kFrames.size(), 96u);
    for (const std::string& name : kFrames) {
        EXPECT_NE(findFrame(name), nullptr) << name;
    }
    EXPECT_TRUE(sheets().duplicates.empty()) << sheets().duplicates.front();
}

TEST(Pictures, EveryPictureFileResolvesOnTheSearchPathAndDecodes) {
    for (const std::string& name : kFiles) {
        const auto path = resolve(name);
        ASSERT_TRUE(path.has_value()) << name;
        EXPECT_NE(loadPicture(*path), nullptr) << name << ": " << IMG_GetError();
    }
}

TEST(Pictures, ButtonPairsAndToggleQuartetsShareOneSheet) {
    // The game picks sheet or file by the normal (or "on") picture, so a pair must not be split.
    for (const auto& [name, frame] : sheets().frames) {
        const std::string suffix = "_click";
        if (name.size() > suffix.size() &&
            name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0) {
            const std::string normal = name.substr(0, name.size() - suffix.size());
            const Frame* base = findFrame(normal);
            ASSERT_NE(base, nullptr) << normal;
            EXPECT_EQ(base->sheet, frame.sheet) << name;
            EXPECT_EQ(base->sourceWidth, frame.sourceWidth) << name;
            EXPECT_EQ(base->sourceHeight, frame.sourceHeight) << name;
        }
    }
    for (const char* toggle : {"sound", "music", "noty"}) {
        const std::string off = std::string("btn_pause_") + toggle + "_off";
        ASSERT_NE(findFrame(off), nullptr);
        EXPECT_EQ(findFrame(off)->sheet, findFrame(std::string("btn_pause_") + toggle)->sheet) << off;
    }
}

TEST(Pictures, SheetTexturesMatchTheirDescriptors) {
    for (const std::string& name : sheetNames()) {
        SCOPED_TRACE(name);
        const auto path = resolve(name);
        ASSERT_TRUE(path.has_value());
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path->c_str()));
        const pugi::xml_node sheet = doc.child("sheet");
        const auto texture = path->parent_path() / sheet.attribute("texture").as_string();
        const SurfacePtr picture = loadPicture(texture);
        ASSERT_NE(picture, nullptr) << texture;
        EXPECT_EQ(picture->w, sheet.attribute("width").as_int());
        EXPECT_EQ(picture->h, sheet.attribute("height").as_int());
        EXPECT_LE(picture->w, 2048);
        EXPECT_LE(picture->h, 2048);
        EXPECT_EQ(sheet.attribute("scale").as_double(), 2.0);

        std::vector<SDL_Rect> placed;
        for (const pugi::xml_node node : sheet.children("frame")) {
            const std::string frameName = node.attribute("name").as_string();
            const Frame* frame = findFrame(frameName);
            ASSERT_NE(frame, nullptr);
            const int w = frame->rotated ? frame->height : frame->width;
            const int h = frame->rotated ? frame->width : frame->height;
            EXPECT_GE(frame->x, 0) << frameName;
            EXPECT_GE(frame->y, 0) << frameName;
            EXPECT_LE(frame->x + w, picture->w) << frameName;
            EXPECT_LE(frame->y + h, picture->h) << frameName;
            // The trimmed part lies inside the untrimmed box at its offset.
            EXPECT_LE(frame->width + 2 * std::abs(frame->offsetX), frame->sourceWidth) << frameName;
            EXPECT_LE(frame->height + 2 * std::abs(frame->offsetY), frame->sourceHeight) << frameName;
            const SDL_Rect rect{frame->x, frame->y, w, h};
            for (const SDL_Rect& other : placed) {
                EXPECT_FALSE(SDL_HasIntersection(&rect, &other)) << frameName << " overlaps another frame";
            }
            placed.push_back(rect);
        }
    }
}

struct Size {
    const char* name;
    double width;
    double height;
};

TEST(Pictures, FramesHaveTheSizesTheLayoutsAssume) {
    // Design units. The cells, the board, the holder and the popups are laid out around these.
    const Size sizes[] = {
        {"block_1", 70, 70},
        {"board_game", 576, 576},
        {"block_holder", 620, 170},
        {"hud_score_gameplay", 620, 140},
        {"box_score", 160, 60},
        {"ic_cup", 90, 90},
        {"btn_pause_new", 80, 80},
        {"hand_pointer", 50, 60},
        {"btn_playon", 300, 110},
        {"popup_panel", 460, 580},
        {"ic_star", 180, 180},
        {"hud_rate_text", 320, 280},
        {"btn_x", 70, 70},
        {"hud_gameover_score", 540, 200},
        {"ic_cup_shadow", 140, 140},
        {"btn_pause_sound", 100, 100},
        {"btn_pause_resum", 170, 90},
        {"btn_back", 80, 80},
        {"chart_board", 600, 560},
        {"btn_week", 120, 40},
        {"popup_hover", 420, 170},
        {"progress_back", 500, 74},
        {"progress_square", 70, 70},
        {"ic_location", 40, 50},
        {"ic_gift", 70, 70},
        {"block_style_holder", 96, 96},
        {"btn_empty_big", 220, 90},
        {"btn_empty_small", 100, 100},
        {"loading_back", 420, 50},
        {"loading_top", 400, 34},
        {"bookshelf", 640, 190},
        {"box_holder_text_rate", 390, 150},
    };
    for (const Size& size : sizes) {
        const Frame* frame = findFrame(size.name);
        ASSERT_NE(frame, nullptr) << size.name;
        EXPECT_DOUBLE_EQ(frame->unitsWide, size.width) << size.name;
        EXPECT_DOUBLE_EQ(frame->unitsHigh, size.height) << size.name;
    }
}

TEST(Pictures, FramesKeepTheLayoutsRelations) {
    auto frame = [](const char* name) {
        const Frame* found = findFrame(name);
        EXPECT_NE(found, nullptr) << name;
        static const Frame none;
        return found != nullptr ? *found : none;
    };
    // Every cell style is square and the size of block_1 (cells are scaled by block_1's width).
    for (int i = 0; i < 6; ++i) {
        const std::string name = "block_" + std::to_string(i);
        EXPECT_EQ(frame(name.c_str()).sourceWidth, frame("block_1").sourceWidth) << name;
        EXPECT_EQ(frame(name.c_str()).sourceWidth, frame(name.c_str()).sourceHeight) << name;
    }
    // The board frame, shown at 1.08, fits a 639-wide window.
    EXPECT_LE(frame("board_game").unitsWide, 591);
    // The best box is laid out with the score box's size; the two must not overlap in the panel.
    EXPECT_EQ(frame("box_bestscore").sourceWidth, frame("box_score").sourceWidth);
    EXPECT_EQ(frame("box_bestscore").sourceHeight, frame("box_score").sourceHeight);
    EXPECT_LT(1.7 * frame("box_score").unitsWide, frame("hud_score_gameplay").unitsWide / 2 - 5);
    // The panel fits a 639-wide window; popups stretched to 1.35 still fit 640.
    EXPECT_LE(frame("hud_score_gameplay").unitsWide, 639);
    EXPECT_LE(frame("popup_panel").unitsWide * 1.35, 640);
    // All sixteen pause toggles and the share pair share btn_pause_sound's size, which places them.
    for (const char* toggle : {"sound", "music", "noty"}) {
        for (const char* state : {"", "_click", "_off", "_off_click"}) {
            const std::string name = std::string("btn_pause_") + toggle + state;
            EXPECT_EQ(frame(name.c_str()).sourceWidth, frame("btn_pause_sound").sourceWidth) << name;
            EXPECT_EQ(frame(name.c_str()).sourceHeight, frame("btn_pause_sound").sourceHeight) << name;
        }
    }
    EXPECT_EQ(frame("btn_pause_share").sourceWidth, frame("btn_pause_sound").sourceWidth);
    EXPECT_EQ(frame("btn_pause_replay").sourceWidth, frame("btn_pause_resum").sourceWidth);
    EXPECT_EQ(frame("ic_home").sourceHeight, frame("btn_back").sourceHeight);
    // Praise texts peak at 1.2x and must fit a 525-wide window; the new-best banner at 1.3x.
    for (const char* praise : {"txt_welldone", "txt_perfect", "txt_fantastic", "txt_amazing"}) {
        EXPECT_LE(frame(praise).unitsWide, 480) << praise;
    }
    EXPECT_LE(frame("txt_newscore").unitsWide, 400);
    // Buttons placed side by side: quit popup (0.8x at +-93), settings (1.2x, 140 apart).
    EXPECT_LE(frame("btn_empty_big").unitsWide, 230);
    EXPECT_LE(frame("btn_empty_small").unitsWide, 115);
    EXPECT_LE(frame("btn_rate").unitsWide, 150);
    EXPECT_LE(frame("btn_ranking").unitsWide, 150);
    EXPECT_LE(frame("title_game").unitsWide, 520);
    EXPECT_LE(frame("block_locked").unitsWide, 70);
    EXPECT_LE(frame("block_locked").unitsHigh, 70);
    // The challenge bar's fill is a nine-slice with insets (15, 0, 40, 70).
    EXPECT_GE(frame("progress_square").unitsWide, 55);
    EXPECT_GE(frame("progress_square").unitsHigh, 70);
}

TEST(Pictures, PictureFilesHaveTheSizesTheLayoutsAssume) {
    const Size sizes[] = {
        {"block_board_2.png", 70, 70},    {"leaf_top.png", 640, 160},     {"leaf_bot_left.png", 330, 200},
        {"leaf_bot_right.png", 330, 200}, {"bar_body.png", 220, 28},      {"bar_body_small.png", 220, 12},
        {"bar_empty.png", 28, 9},         {"bar_empty_small.png", 12, 9}, {"banner-promote.jpg", 640, 100},
    };
    for (const Size& size : sizes) {
        const auto path = resolve(size.name);
        ASSERT_TRUE(path.has_value()) << size.name;
        const SurfacePtr picture = loadPicture(*path);
        ASSERT_NE(picture, nullptr) << size.name;
        EXPECT_EQ(picture->w, size.width * 2) << size.name;
        EXPECT_EQ(picture->h, size.height * 2) << size.name;
    }
    // The background covers the widest window (852 x 1136 units) when scaled to the window height.
    const SurfacePtr background = loadPicture(*resolve("bg_game.png"));
    ASSERT_NE(background, nullptr);
    EXPECT_GE(background->h, 1136 * 2);
    EXPECT_GE(static_cast<double>(background->w) / background->h, 852.0 / 1136.0);
}

// The RGBA bytes of pixel (x, y) of a 32-bit surface.
const Uint8* pixelAt(const SDL_Surface* surface, int x, int y) {
    return static_cast<const Uint8*>(surface->pixels) + static_cast<std::ptrdiff_t>(y) * surface->pitch +
           static_cast<std::ptrdiff_t>(x) * 4;
}

// Average alpha of a picture's pixels in a rectangle of design units (y down from the top).
double coverage(SDL_Surface* picture, int x0, int y0, int x1, int y1) {
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(picture, SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    double sum = 0;
    int count = 0;
    for (int y = y0 * 2; y < y1 * 2; ++y) {
        for (int x = x0 * 2; x < x1 * 2; ++x) {
            sum += pixelAt(rgba.get(), x, y)[3] / 255.0;
            ++count;
        }
    }
    return sum / count;
}

TEST(Pictures, LeavesKeepTheirMiddlesClear) {
    // The top leaves are drawn over the HUD (x-scale 1.15 about the middle): its two boxes and the
    // pause button lie under rows 84 ... 160 between x 88 and 552 of the picture. The bottom
    // corners lie over the holder strip: above 100 units they are clear except at the outer corner.
    const SurfacePtr top = loadPicture(*resolve("leaf_top.png"));
    ASSERT_NE(top, nullptr);
    EXPECT_LT(coverage(top.get(), 88, 84, 552, 160), 0.01);
    const SurfacePtr left = loadPicture(*resolve("leaf_bot_left.png"));
    const SurfacePtr right = loadPicture(*resolve("leaf_bot_right.png"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    EXPECT_LT(coverage(left.get(), 120, 0, 330, 100), 0.05);
    EXPECT_LT(coverage(right.get(), 0, 0, 210, 100), 0.05);
}

TEST(Pictures, TheHandPointsWithItsTopLeftCorner) {
    // The tutorial hand is anchored at its top-left corner: the fingertip must be there.
    const Frame* hand = findFrame("hand_pointer");
    ASSERT_NE(hand, nullptr);
    const int left = (hand->sourceWidth - hand->width) / 2 + hand->offsetX;
    const int top = (hand->sourceHeight - hand->height) / 2 - hand->offsetY;
    EXPECT_LE(left, 4);
    EXPECT_LE(top, 4);
}

} // namespace
} // namespace qbp::assetcheck

namespace qbp::assetcheck {
namespace {

// Mean luma (Rec. 601, 0..1) of a frame's opaque pixels.
double frameLuma(const Frame& frame) {
    const auto sheetPath = resolve(frame.sheet);
    pugi::xml_document doc;
    doc.load_file(sheetPath->c_str());
    const auto texture = sheetPath->parent_path() / doc.child("sheet").attribute("texture").as_string();
    SurfacePtr loaded(IMG_Load(texture.c_str()), SDL_FreeSurface);
    SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0), SDL_FreeSurface);
    double sum = 0;
    double weight = 0;
    for (int y = frame.y; y < frame.y + frame.height; ++y) {
        for (int x = frame.x; x < frame.x + frame.width; ++x) {
            const Uint8* p = pixelAt(rgba.get(), x, y);
            const double a = p[3] / 255.0;
            sum += a * (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
            weight += a;
        }
    }
    return sum / weight;
}

TEST(Pictures, BlockStylesDifferInLightnessSoTheyStayApartInGrey) {
    // Greyed at game over, and for colour-blind players, the six styles must still be told apart by
    // lightness alone: every pair differs by at least 6 % of the range.
    std::vector<std::pair<double, int>> lumas;
    for (int i = 0; i < 6; ++i) {
        const Frame* frame = findFrame("block_" + std::to_string(i));
        ASSERT_NE(frame, nullptr);
        lumas.emplace_back(frameLuma(*frame), i);
    }
    std::sort(lumas.begin(), lumas.end());
    for (std::size_t i = 1; i < lumas.size(); ++i) {
        EXPECT_GE(lumas[i].first - lumas[i - 1].first, 0.06)
            << "block_" << lumas[i - 1].second << " and block_" << lumas[i].second
            << " are too close in lightness";
    }
}

} // namespace
} // namespace qbp::assetcheck
