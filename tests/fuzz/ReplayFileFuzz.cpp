#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "progress/ReplayFile.h"

// Any file is read or refused without a crash, and a replay that reads writes back to the same
// text and reads again to the same replay.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto replay = ReplayFile::Read(text, error);
    if (!replay) {
        if (error.empty()) std::abort();
        return 0;
    }
    std::string written = ReplayFile::Write(*replay);
    auto again = ReplayFile::Read(written, error);
    if (!again || !(*again == *replay) || ReplayFile::Write(*again) != written) std::abort();
    return 0;
}
