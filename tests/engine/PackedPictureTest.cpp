// The first scene's atlas is baked twice: as its PNG and as its packed pixels, which the game
// reads instead where they are there.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Resources.h"
#include "engine/render/PackedPixels.h"
#include "engine/render/PngFile.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace {
std::string Baked(const std::string& file) { return Resources::BakedPath(file); }

// Reads the whole file unparsed, so a test can cut or patch single bytes. A file that can't be
// opened gives an empty string, not an error.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class PackedPictureTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        directory = std::filesystem::temp_directory_path() / ("chainlings_packed_" + std::to_string(::getpid()));
        std::filesystem::create_directories(directory);
        // Loaded atlases are shared by the whole process, so they are dropped both before and
        // after each test.
        SpriteAtlas::Clear();
    }
    void TearDown() override {
        SpriteAtlas::Clear();
        std::filesystem::remove_all(directory);
    }
    std::string Write(const std::string& name, const std::string& bytes) const {
        const std::string path = (directory / name).string();
        // The stream is a temporary that closes at the end of this statement, so the bytes are on
        // disk before the path is returned. Writing to a name again replaces its content.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path directory;
};

TEST_F(PackedPictureTest, TheStartUpAtlasIsPackedAsThePixelsOfItsPicture) {
    auto packed = PackedPixels::ReadPicture(Baked("startup.lz4"));
    auto picture = PngFile::Decode(Baked("startup.png"));
    ASSERT_TRUE(packed && picture);
    EXPECT_EQ(packed->width, picture->width);
    EXPECT_EQ(packed->height, picture->height);
    // Compared inside EXPECT_TRUE, so a mismatch doesn't print both pixel buffers.
    EXPECT_TRUE(packed->pixels == picture->pixels);
}

TEST_F(PackedPictureTest, AFileThatIsNotAWholePackedPictureReadsAsNothing) {
    const std::string good = Bytes(Baked("startup.lz4"));
    // The cases below index byte 9, cut at 12 and subtract 40 from the size, all of which need a
    // file longer than that.
    ASSERT_GT(good.size(), 100u);
    std::string taller = good;
    // The height is in bytes 8 to 11, lowest byte first, so one more in byte 9 adds 256.
    taller[9] = char(taller[9] + 1);  // claims 256 more rows than it holds
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {{"empty", ""},
                 {"a header alone", good.substr(0, 12)},
                 {"cut short", good.substr(0, good.size() - 40)},
                 {"another kind of file", "\x89PNG" + good.substr(4)},
                 {"no rows", good.substr(0, 8) + std::string(4, '\0') + good.substr(12)},
                 {"more rows than it holds", taller}};
    for (const auto& c : cases) EXPECT_FALSE(PackedPixels::ReadPicture(Write("bad.lz4", c.bytes))) << c.what;
    EXPECT_FALSE(PackedPixels::ReadPicture((directory / "missing.lz4").string()));
}

// A packed copy whose pixels differ from the PNG's shows which one an atlas was made from.
TEST_F(PackedPictureTest, AnAtlasIsReadFromItsPackedCopyWhereThereIsOne) {
    auto packed = PackedPixels::ReadPicture(Baked("startup.lz4"));
    ASSERT_TRUE(packed);
    // Same size as the packed picture but all zeros, so only the pixels can tell the two sources
    // apart.
    const RgbaImage blank{packed->width, packed->height, std::vector<std::uint8_t>(packed->pixels.size(), 0)};
    for (bool withCopy : {true, false}) {
        // Both rounds name their sprite "dot", and a name already loaded keeps its first sprite.
        // Without this, the second round would find the picture of the first.
        SpriteAtlas::Clear();
        const std::string name = withCopy ? "with" : "without";
        ASSERT_TRUE(PngFile::Write((directory / (name + ".png")).string(), blank));
        Write(name + ".atlas", "dot\t0\t0\t4\t4\t0.5\t0.5\t1\n");
        // Only the "with" round gets the packed copy. The PNG beside it is blank in both rounds,
        // so non-blank pixels must have come from the copy.
        if (withCopy) std::filesystem::copy_file(Baked("startup.lz4"), directory / (name + ".lz4"));
        ASSERT_TRUE(SpriteAtlas::LoadFrom(directory.string(), name));
        const RgbaImage* picture = SpriteAtlas::Picture(SpriteAtlas::Find("dot")->texture);
        ASSERT_NE(picture, nullptr) << name;
        EXPECT_TRUE(picture->pixels == (withCopy ? packed->pixels : blank.pixels)) << name;
    }
}
}  // namespace
