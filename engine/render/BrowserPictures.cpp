#include "engine/render/BrowserPictures.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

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
EM_JS(void, browser_picture_take, (const char* path, unsigned char* to), {
    var key = UTF8ToString(path);
    HEAPU8.set(Module.pictures[key].pixels, to);
    delete Module.pictures[key];
});
}

bool BrowserPictures::Coming(const std::string& file) { return browser_picture_width(Key(file).c_str(), 1) != 0; }

std::optional<std::pair<int, int>> BrowserPictures::Size(const std::string& file) {
    const std::string path = Key(file);
    int width = browser_picture_width(path.c_str(), 0);
    if (width <= 0) return std::nullopt;
    return std::make_pair(width, browser_picture_height(path.c_str()));
}

std::optional<RgbaImage> BrowserPictures::Take(const std::string& file) {
    auto size = Size(file);
    if (!size) return std::nullopt;
    const std::string path = Key(file);
    RgbaImage image{size->first, size->second, {}};
    // Not resize(): at -Oz it zeroes the pixels a call a byte first, which cost more than the
    // rest of the start-up's art together. Copied from a bare buffer it is one block copy.
    const std::size_t bytes = std::size_t(image.width) * std::size_t(image.height) * 4;
    std::unique_ptr<unsigned char[]> pixels(new unsigned char[bytes]);
    browser_picture_take(path.c_str(), pixels.get());
    image.pixels.assign(pixels.get(), pixels.get() + bytes);
    return image;
}
#else
bool BrowserPictures::Coming(const std::string&) { return false; }
std::optional<std::pair<int, int>> BrowserPictures::Size(const std::string&) { return std::nullopt; }
std::optional<RgbaImage> BrowserPictures::Take(const std::string&) { return std::nullopt; }
#endif
