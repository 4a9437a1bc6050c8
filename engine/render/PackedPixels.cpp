/*
 * Holds bytes LZ4-compressed, or as given when that is not possible, and loads pictures stored
 * compressed in a file. The constructor settles the form once and records it in `packed`, which
 * Unpack follows. ReadPicture uses no object: it checks the header, then decompresses straight
 * into the new picture.
 */
#include "engine/render/PackedPixels.h"

#include <cstring>

#include "engine/core/Resources.h"

#ifdef CHAINLINGS_WITH_LZ4
#include <lz4.h>
#endif

PackedPixels::PackedPixels(const std::uint8_t* bytes, std::size_t length) : size(length) {
#ifdef CHAINLINGS_WITH_LZ4
    if (length <= std::size_t(LZ4_MAX_INPUT_SIZE)) {
        // The bound covers input that does not shrink at all; the buffer is cut to the real size
        // afterwards.
        data.resize(std::size_t(LZ4_compressBound(int(length))));
        int n = LZ4_compress_default(reinterpret_cast<const char*>(bytes), data.data(), int(length), int(data.size()));
        if (n > 0) {
            data.resize(std::size_t(n));
            data.shrink_to_fit();
            packed = true;
            return;
        }
    }
#endif
    data.assign(reinterpret_cast<const char*>(bytes), reinterpret_cast<const char*>(bytes) + length);
}

bool PackedPixels::Unpack(std::uint8_t* to, std::size_t length) const {
    if (length != size) return false;
    if (!packed) {
        // An empty vector may give a null pointer, which memcpy must not get even for zero bytes.
        if (length > 0) std::memcpy(to, data.data(), length);
        return true;
    }
#ifdef CHAINLINGS_WITH_LZ4
    // Malformed data gives a negative count and a short block a smaller one, so both fail this
    // comparison; `to` may be partly written by then.
    return LZ4_decompress_safe(data.data(), reinterpret_cast<char*>(to), int(data.size()), int(length)) == int(length);
#else
    return false;
#endif
}

std::optional<RgbaImage> PackedPixels::ReadPicture([[maybe_unused]] const std::string& path) {
#ifdef CHAINLINGS_WITH_LZ4
    constexpr std::size_t HEADER = 12;
    auto file = Resources::ReadFile(path);
    if (!file || file->size() < HEADER || file->compare(0, 4, "RGBA") != 0) return std::nullopt;
    auto number = [&file](std::size_t at) {
        std::uint32_t n = 0;
        // Goes from the highest byte down: E0 01 00 00 gives 0x1E0 = 480.
        for (int i = 3; i >= 0; --i) n = (n << 8) | std::uint8_t((*file)[at + std::size_t(i)]);
        return n;
    };
    const std::uint32_t width = number(4), height = number(8);
    const std::uint64_t bytes = std::uint64_t(width) * height * 4;
    if (width == 0 || height == 0 || bytes > std::uint64_t(LZ4_MAX_INPUT_SIZE)) return std::nullopt;
    RgbaImage picture{int(width), int(height), std::vector<std::uint8_t>(std::size_t(bytes))};
    const int got = LZ4_decompress_safe(file->data() + HEADER, reinterpret_cast<char*>(picture.pixels.data()),
                                        int(file->size() - HEADER), int(bytes));
    if (got != int(bytes)) return std::nullopt;
    return picture;
#else
    return std::nullopt;
#endif
}
