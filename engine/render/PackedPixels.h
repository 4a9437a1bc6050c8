#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/PngFile.h"

// Pixels kept small until they are drawn: flat art packs to a tenth of its size and unpacks at
// memory speed. A build without the packer keeps them as they are.
class PackedPixels {
public:
    PackedPixels() = default;
    PackedPixels(const std::uint8_t* bytes, std::size_t size);
    // False when `size` is not the size packed, or the bytes do not unpack.
    bool Unpack(std::uint8_t* to, std::size_t size) const;
    std::size_t packedSize() const { return data.size(); }

    // A picture baked as its packed RGBA pixels, which unpack ten times faster than a PNG decodes:
    // "RGBA", its width and height as 32-bit little-endian numbers, then one LZ4 block. Nothing
    // when the file is missing or not such a picture, or in a build without the packer. Safe on
    // any thread.
    static std::optional<RgbaImage> ReadPicture(const std::string& path);

private:
    std::vector<char> data;
    std::size_t size = 0;
    bool packed = false;  // else `data` holds the bytes as they are
};
