#include "engine/render/PackedPixels.h"

#include <cstring>

#ifdef CHAINLINGS_WITH_LZ4
#include <lz4.h>
#endif

PackedPixels::PackedPixels(const std::uint8_t* bytes, std::size_t length) : size(length) {
#ifdef CHAINLINGS_WITH_LZ4
    if (length <= std::size_t(LZ4_MAX_INPUT_SIZE)) {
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
        if (length > 0) std::memcpy(to, data.data(), length);
        return true;
    }
#ifdef CHAINLINGS_WITH_LZ4
    return LZ4_decompress_safe(data.data(), reinterpret_cast<char*>(to), int(data.size()), int(length)) == int(length);
#else
    return false;
#endif
}
