#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>

#include "engine/render/PngFile.h"

// Pictures a page decodes with the browser's own decoder, off the main thread, so that no frame
// waits for one. Elsewhere there are none: every picture is decoded from its file.
class BrowserPictures {
public:
    // Whether the page decodes the picture at PATH: its pixels come later, and it is not decoded
    // from its file meanwhile.
    static bool Coming(const std::string& path);
    // Its width and height once the page has its pixels: a picture the game has no file of (the
    // page fetched it in a format of the browser's own) is known by this alone.
    static std::optional<std::pair<int, int>> Size(const std::string& path);
    // Its pixels once the page has them, handed over (the page keeps no copy); nothing before.
    static std::optional<RgbaImage> Take(const std::string& path);
    // The same in pieces of about `bytes` a call, so that no frame copies a whole picture: the
    // pixels once the last piece is in, nothing before. Take finishes what this began.
    static std::optional<RgbaImage> TakePiece(const std::string& path, std::size_t bytes);
};
