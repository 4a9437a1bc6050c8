#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "progress/PrefsFile.h"
#include "engine/core/Log.h"

// Any file must load without a crash, and what the store writes back must read back the same.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static bool quiet = (Log::SetEchoToStderr(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);

    PrefsTable table = PrefsFile::Read(text);
    std::string written = PrefsFile::Write(table);
    if (PrefsFile::Write(PrefsFile::Read(written)) != written) std::abort();
    if (PrefsFile::Unescape(PrefsFile::Escape(text)) != text) std::abort();

    Log::Clear();
    return 0;
}
