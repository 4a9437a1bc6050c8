// The baked atlases hold every picture the game looks up by name, each inside its atlas picture,
// none overlapping another, at the scale the board and the interface are laid out in.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace {

const char* const COLOURS[] = {"blue", "green", "purple", "red", "yellow"};

// 14 fixed names and seven for each of the five colours, 49 in all; blue gives monster_blue,
// blitz_h_blue and monster_blue_selected among others.
std::vector<std::string> BoardNames() {
    std::vector<std::string> names = {"dirt",  "ice_0", "ice_1",       "ice_2",        "ice_3",
                                      "egg",   "water", "finish_star", "connect_line", "board_cell",
                                      "water_border_top", "water_border_bottom", "water_border_left",
                                      "water_border_right"};
    for (const char* colour : COLOURS) {
        for (const char* kind : {"monster_", "bomb_", "blitz_h_", "blitz_v_", "mineral_", "shovel_"})
            names.push_back(kind + std::string(colour));
        names.push_back("monster_" + std::string(colour) + "_selected");
    }
    return names;
}

// Frames are numbered from 0, so BombBurn with four frames gives fx_BombBurn_0 to fx_BombBurn_3. A
// frame count here has to match the baked art: one too many makes the atlas test fail on a name it
// can't find.
std::vector<std::string> FxNames() {
    struct Clip {
        const char* name;
        int frames;
    };
    const Clip clips[] = {{"BombBurn", 4},  {"BlitzH", 4},        {"BlitzV", 4},        {"Selected", 4},
                          {"Splash", 5},    {"BombBlast", 5},     {"BlitzHExecute", 4}, {"BlitzVExecute", 4},
                          {"GetStar", 5},   {"FinishStarBlast", 5}};
    std::vector<std::string> names = {"fx_beam_h", "fx_beam_v"};
    for (const Clip& clip : clips)
        for (int frame = 0; frame < clip.frames; ++frame)
            names.push_back("fx_" + std::string(clip.name) + "_" + std::to_string(frame));
    return names;
}

// The interface atlases, by the scenes that need them; "ui" loads all but the house ads.
std::vector<std::string> StartupNames() { return {"logo", "home_bg"}; }

// The fixed names are followed by one objective picture per colour, such as objective_blue.
std::vector<std::string> CommonNames() {
    std::vector<std::string> names = {
        "star_big_on",     "star_big_off",   "popup_panel",     "button_green",      "button_blue",
        "button_red",      "button_round",   "icon_pause",      "icon_play",         "icon_restart",
        "icon_next",       "icon_home",      "icon_close",      "icon_sound_on",     "icon_sound_off",
        "icon_rate",       "icon_moves",     "icon_time",       "icon_help",         "objective_score",
        "objective_egg",   "objective_crystal", "objective_candy", "mark_passed",     "mark_failed",
        "fill_white"};
    for (const char* colour : COLOURS) names.push_back("objective_" + std::string(colour));
    return names;
}

std::vector<std::string> MenusNames() {
    return {"map_button_unlocked", "map_button_locked", "map_marker", "tutorial_1", "tutorial_2", "tutorial_3",
            "loading_bg"};
}

std::vector<std::string> GameNames() { return {"game_bg", "hud_bar", "hud_star_on", "hud_star_off", "banner_ribbon"}; }

std::vector<std::string> AdsNames() { return {"ad_banner", "ad_close", "ad_interstitial"}; }

// Chapters count from 1 to 5, unlike the effect frames, which start at 0.
std::vector<std::string> MapNames() {
    std::vector<std::string> names = {"map_dots_backing"};
    for (int chapter = 1; chapter <= 5; ++chapter) names.push_back("map_chapter_" + std::to_string(chapter));
    return names;
}

// Width and height from a PNG's header.
bool PngSize(const std::string& path, int& width, int& height) {
    std::ifstream file(path, std::ios::binary);
    // 24 bytes reach just far enough: 8 of signature, 4 of chunk length, 4 of chunk type, then
    // width at 16 and height at 20. A file shorter than that returns false and leaves width and
    // height as they were.
    std::array<unsigned char, 24> header{};
    if (!file.read(reinterpret_cast<char*>(header.data()), header.size())) return false;
    // PNG stores numbers with the highest byte first: 0, 0, 8, 0 is 8 × 256 = 2048. Each byte is
    // widened to an unsigned type before shifting, since a byte of 128 or more shifted by 24
    // wouldn't fit a signed int.
    auto be32 = [&](int at) {
        return int(uint32_t(header[at]) << 24 | uint32_t(header[at + 1]) << 16 | uint32_t(header[at + 2]) << 8 |
                   uint32_t(header[at + 3]));
    };
    width = be32(16);
    height = be32(20);
    // Checked last, so width and height are already written even when this is false; the caller
    // must look at the result before using them.
    return header[1] == 'P' && header[2] == 'N' && header[3] == 'G';
}

// An atlas and the function that lists its names. Holding a function means the list is built when
// the test runs, not when the cases are registered.
struct AtlasCase {
    const char* atlas;
    std::vector<std::string> (*names)();
};

// GoogleTest finds this through the type's namespace, so it must stay beside AtlasCase; without it
// a case would be printed as raw bytes.
void PrintTo(const AtlasCase& atlas, std::ostream* out) { *out << atlas.atlas; }

// The loaded atlases are shared by the process. Clearing before each case makes sure a name is
// found in the atlas under test and not in one left loaded by another.
class BakedArt : public testing::TestWithParam<AtlasCase> {
protected:
    void SetUp() override { SpriteAtlas::Clear(); }
    void TearDown() override { SpriteAtlas::Clear(); }
};

TEST_P(BakedArt, EveryNamedPictureLiesInsideItsAtlasWithoutOverlap) {
    const AtlasCase& atlas = GetParam();
    ASSERT_TRUE(SpriteAtlas::Load(atlas.atlas));
    int width = 0, height = 0;
    ASSERT_TRUE(PngSize(Resources::BakedPath(std::string(atlas.atlas) + ".png"), width, height));
    // The largest texture many phones take.
    EXPECT_LE(width, 2048);
    EXPECT_LE(height, 2048);

    std::vector<const Sprite*> sprites;
    for (const std::string& name : atlas.names()) {
        const Sprite* sprite = SpriteAtlas::Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GT(sprite->width, 0) << name;
        EXPECT_GT(sprite->height, 0) << name;
        EXPECT_GE(sprite->x, 0) << name;
        EXPECT_GE(sprite->y, 0) << name;
        // The far edge may touch the border: a sprite 48 wide at x 2000 just fits a picture 2048
        // wide.
        EXPECT_LE(sprite->x + sprite->width, width) << name;
        EXPECT_LE(sprite->y + sprite->height, height) << name;
        EXPECT_GT(sprite->pixelsPerUnit, 0) << name;
        sprites.push_back(sprite);
    }
    // Starting j after i compares each pair once and no sprite with itself; the 49 board names
    // make 49 × 48 / 2 = 1176 pairs.
    for (size_t i = 0; i < sprites.size(); ++i) {
        for (size_t j = i + 1; j < sprites.size(); ++j) {
            const Sprite& a = *sprites[i];
            const Sprite& b = *sprites[j];
            // Two rectangles are apart if one ends before the other begins in x or in y. Touching
            // edges are allowed: one at x 0 and 4 wide is apart from one at x 4.
            bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x || a.y + a.height <= b.y ||
                         b.y + b.height <= a.y;
            EXPECT_TRUE(apart) << a.name << " overlaps " << b.name;
        }
    }
}

// The atlas name becomes the end of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Atlases, BakedArt,
                         testing::Values(AtlasCase{"board", BoardNames}, AtlasCase{"fx", FxNames},
                                         AtlasCase{"startup", StartupNames}, AtlasCase{"common", CommonNames},
                                         AtlasCase{"menus", MenusNames}, AtlasCase{"game", GameNames},
                                         AtlasCase{"ads", AdsNames}, AtlasCase{"map", MapNames}),
                         [](const testing::TestParamInfo<AtlasCase>& param) { return std::string(param.param.atlas); });

TEST(BakedArtGroups, TheInterfaceGroupLoadsEveryInterfaceAtlasButTheHouseAds) {
    SpriteAtlas::Clear();
    ASSERT_TRUE(SpriteAtlas::Load("ui"));
    // Compares the whole list, so an extra atlas or a different loading order fails as well as a
    // missing one.
    EXPECT_EQ(SpriteAtlas::LoadedAtlases(), (std::vector<std::string>{"startup", "common", "menus", "game"}));
    std::vector<std::string> inGroup;
    for (const Sprite* sprite : SpriteAtlas::SpritesOf("ui")) inGroup.push_back(sprite->name);
    for (auto names : {StartupNames, CommonNames, MenusNames, GameNames})
        for (const std::string& name : names()) EXPECT_NE(std::find(inGroup.begin(), inGroup.end(), name), inGroup.end()) << name;
    SpriteAtlas::Clear();
}

TEST(BakedArtScale, PiecesFitACellAndInterfacePicturesUseCanvasPixels) {
    // There is no fixture here, so the test clears the shared atlases itself before and after.
    SpriteAtlas::Clear();
    ASSERT_TRUE(SpriteAtlas::Load("board"));
    ASSERT_TRUE(SpriteAtlas::Load("ui"));
    // Loaded on its own because the "ui" group leaves it out, and ad_interstitial is needed below.
    ASSERT_TRUE(SpriteAtlas::Load("ads"));
    // The side of a board cell in world units; with the 0.03 allowed below, a piece may measure
    // from 0.695 to 0.755.
    const float GRID_SIZE = 0.725f;
    for (const char* name : {"monster_blue", "bomb_red", "ice_3", "egg", "board_cell", "water"}) {
        const Sprite* sprite = SpriteAtlas::Find(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_NEAR(sprite->size().x, GRID_SIZE, 0.03f) << name;
        EXPECT_NEAR(sprite->size().y, GRID_SIZE, 0.03f) << name;
    }
    const Sprite* panel = SpriteAtlas::Find("popup_panel");
    ASSERT_NE(panel, nullptr);
    // Interface pictures have one unit to a canvas pixel, so size() reads directly as 400 × 500.
    EXPECT_FLOAT_EQ(panel->size().x, 400);
    EXPECT_FLOAT_EQ(panel->size().y, 500);
    const Sprite* screen = SpriteAtlas::Find("ad_interstitial");
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->size().x, 480);
    EXPECT_FLOAT_EQ(screen->size().y, 800);
    SpriteAtlas::Clear();
}

TEST(BakedArtFont, TheRoundedFontIsBakedBesideTheAtlases) {
    // Opened at the end, so tellg gives the file's size; the lower bound catches an empty or
    // cut-off font.
    std::ifstream font(Resources::BakedPath("font.ttf"), std::ios::binary | std::ios::ate);
    ASSERT_TRUE(font.good());
    EXPECT_GT(font.tellg(), 10000);
}

}  // namespace
