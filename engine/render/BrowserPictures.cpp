#include "engine/render/BrowserPictures.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>

namespace {
// The page's pictures by path as the page names them, with single slashes.
std::string Key(const std::string& path) {
    std::string key;
    for (char c : path)
        if (c != '/' || key.empty() || key.back() != '/') key += c;
    return key;
}

// The page's pictures by path (web/page.js): an empty entry while one decodes.
EM_JS(int, browser_picture_width, (const char* path, int coming), {
    var pictures = Module.pictures;
    var picture = pictures && pictures[UTF8ToString(path)];
    if (!picture) return 0;
    return picture.pixels ? picture.width : coming;
});
EM_JS(int, browser_picture_height, (const char* path), {
    return Module.pictures[UTF8ToString(path)].height;
});
EM_JS(void, browser_picture_copy, (const char* path, double from, double bytes, unsigned char* to), {
    HEAPU8.set(Module.pictures[UTF8ToString(path)].pixels.subarray(from, from + bytes), to);
});
EM_JS(void, browser_picture_drop, (const char* path), { delete Module.pictures[UTF8ToString(path)]; });

// Pictures being taken in pieces, by path: the rows so far.
std::map<std::string, RgbaImage> parts;
// A piece on its way from the page: a block the page copies into, then one block copy onto the
// picture's end. Not resize(): at -Oz it zeroes the pixels a call a byte first.
std::unique_ptr<unsigned char[]> piece;
std::size_t pieceBytes = 0;
}

bool BrowserPictures::Coming(const std::string& file) { return browser_picture_width(Key(file).c_str(), 1) != 0; }

std::optional<std::pair<int, int>> BrowserPictures::Size(const std::string& file) {
    const std::string path = Key(file);
    int width = browser_picture_width(path.c_str(), 0);
    if (width <= 0) return std::nullopt;
    return std::make_pair(width, browser_picture_height(path.c_str()));
}

std::optional<RgbaImage> BrowserPictures::Take(const std::string& file) { return TakePiece(file, SIZE_MAX); }

std::optional<RgbaImage> BrowserPictures::TakePiece(const std::string& file, std::size_t bytes) {
    auto size = Size(file);
    if (!size) return std::nullopt;
    const std::string path = Key(file);
    RgbaImage& image = parts[path];
    const std::size_t rowBytes = std::size_t(size->first) * 4, all = rowBytes * std::size_t(size->second);
    if (image.width == 0) {
        image = {size->first, size->second, {}};
        image.pixels.reserve(all);
    }
    const std::size_t from = image.pixels.size();
    const std::size_t count = std::min(all - from, std::max(rowBytes, bytes / rowBytes * rowBytes));
    if (count > pieceBytes) {
        piece.reset(new unsigned char[count]);
        pieceBytes = count;
    }
    browser_picture_copy(path.c_str(), double(from), double(count), piece.get());
    image.pixels.insert(image.pixels.end(), piece.get(), piece.get() + count);
    // A whole picture's block is not kept for the next one.
    if (pieceBytes > (std::size_t(4) << 20)) piece.reset(), pieceBytes = 0;
    if (image.pixels.size() < all) return std::nullopt;
    browser_picture_drop(path.c_str());
    RgbaImage done = std::move(image);
    parts.erase(path);
    return done;
}
#else
bool BrowserPictures::Coming(const std::string&) { return false; }
std::optional<RgbaImage> BrowserPictures::TakePiece(const std::string&, std::size_t) { return std::nullopt; }
std::optional<std::pair<int, int>> BrowserPictures::Size(const std::string&) { return std::nullopt; }
std::optional<RgbaImage> BrowserPictures::Take(const std::string&) { return std::nullopt; }
#endif
