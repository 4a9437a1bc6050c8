#include "engine/render/PngFile.h"

// Static copies keep these symbols private to this file, so no other part of the program can
// clash with them.
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>
// The browser build writes no pictures (it has no software renderer to take one with), so it
// carries no PNG writer.
#ifndef __EMSCRIPTEN__
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>
#endif

#include "engine/core/Log.h"

std::optional<RgbaImage> PngFile::Read(const std::string& path) {
    auto image = Decode(path);
    if (!image) Log::Error("Cannot read the picture " + path + ": " + stbi_failure_reason());
    return image;
}

std::optional<RgbaImage> PngFile::Decode(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) return std::nullopt;
    RgbaImage image{w, h, std::vector<std::uint8_t>(data, data + std::size_t(w) * std::size_t(h) * 4)};
    stbi_image_free(data);
    return image;
}

std::optional<std::pair<int, int>> PngFile::Size(const std::string& path) {
    int w = 0, h = 0, channels = 0;
    if (!stbi_info(path.c_str(), &w, &h, &channels)) return std::nullopt;
    return std::make_pair(w, h);
}

bool PngFile::Write(const std::string& path, const RgbaImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != std::size_t(image.width) * std::size_t(image.height) * 4)
        return false;
#ifdef __EMSCRIPTEN__
    const bool written = false;
#else
    const bool written = stbi_write_png(path.c_str(), image.width, image.height, 4, image.pixels.data(), image.width * 4);
#endif
    if (!written) {
        Log::Error("Cannot write the picture " + path);
        return false;
    }
    return true;
}
