#pragma once

#include <cstdint>
#include <vector>

// Pixels kept small until they are drawn: flat art packs to a tenth of its size and unpacks at
// memory speed. A build without the packer keeps them as they are.
class PackedPixels {
public:
    PackedPixels() = default;
    PackedPixels(const std::uint8_t* bytes, std::size_t size);
    // False when `size` is not the size packed, or the bytes do not unpack.
    bool Unpack(std::uint8_t* to, std::size_t size) const;
    std::size_t packedSize() const { return data.size(); }

private:
    std::vector<char> data;
    std::size_t size = 0;
    bool packed = false;  // else `data` holds the bytes as they are
};
