#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// An RGBA picture in memory, rows from the top, 4 bytes a pixel.
struct RgbaImage {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
};

// PNG files through stb_image and stb_image_write.
class PngFile {
public:
    // Nothing (and a log line) when the file is missing or not a picture.
    static std::optional<RgbaImage> Read(const std::string& path);
    // The same without the log line: safe on any thread.
    static std::optional<RgbaImage> Decode(const std::string& path);
    // The size from the file's header alone; nothing when it is not a PNG.
    static std::optional<std::pair<int, int>> Size(const std::string& path);
    static bool Write(const std::string& path, const RgbaImage& image);
};
