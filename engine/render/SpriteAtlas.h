#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PngFile.h"

struct Sprite;

// The baked atlases: `<name>.png` and its manifest `<name>.atlas` in the baked folder. A manifest
// line is: name x y width height pivotX pivotY pixelsPerUnit (TAB-separated; pixels from the top
// left of the atlas, pivot normalized from the bottom left of the sprite).
//
// A group `<name>.group` lists atlases, one a line: loading the group loads each of them.
class SpriteAtlas {
public:
    // Loads an atlas (or a group) once; false (and a log line) when one cannot be read. Its
    // picture starts decoding at once, on a thread of its own where there are threads.
    static bool Load(const std::string& atlasName);
    // The same from another folder (tests, tools).
    static bool LoadFrom(const std::string& directory, const std::string& atlasName);
    // Whether an atlas's files (or all of a group's) are there yet, asked without a log line: a page
    // fetches the later art in the background.
    static bool Present(const std::string& atlasName);
    // The sprite of that name from any loaded atlas; null, with one log line per name, when missing.
    static const Sprite* Find(std::string_view spriteName);
    static void Clear();

    // Loaded atlas names in load order, and an atlas's (or a loaded group's) sprites in manifest order.
    static std::vector<std::string> LoadedAtlases();
    static std::vector<const Sprite*> SpritesOf(std::string_view atlasName);
    // The decoded picture behind Sprite::texture, handed over: the atlas keeps no copy, so once a
    // texture holds it the pixels exist once. Asked again, it is decoded again from its file.
    // Nothing when that atlas is gone or its picture cannot be decoded.
    static std::optional<RgbaImage> TakePixels(int texture);
    // After TakePixels, the same picture halved (as Halving::Halve) where a decoding thread made it
    // beside the picture; nothing where it did not.
    static std::optional<RgbaImage> TakeHalf(int texture);
    // The sprites on one texture number, in manifest order.
    static std::vector<const Sprite*> SpritesOn(int texture);
    // Every loaded atlas's texture number, in load order.
    static std::vector<int> Textures();
    // Whether a texture's picture is decoded and waits to be taken, so taking it costs no wait.
    static bool Ready(int texture);
    // Whether a page still decodes a texture's picture: nothing can be drawn from it yet.
    static bool Arriving(int texture);
    // Decodes now one picture that waits for its first draw to be decoded (a build without
    // threads), or takes a piece of one a page has decoded; false when none waits.
    static bool DecodeOne();
    // Whether a picture still waits for DecodeOne, or for the page decoding it.
    static bool StillDecoding();
    // A copy of the pixels kept by the atlas, for tools and tests; null when that atlas is gone.
    // Level n is the picture halved n times (made on first use).
    static const RgbaImage* Picture(int texture, int level = 0);
};
