#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "engine/core/Log.h"
#include "progress/PlayerPrefs.h"
#include "progress/PrefsFile.h"

namespace {
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
}

// Any file must load without a crash, and what the store writes back must read back the same. The
// file is also loaded, changed and saved by the store itself, as a run of the game does.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame::Start();
    std::string_view text = FuzzGame::Text(data, size);

    PrefsTable table = PrefsFile::Read(text);
    std::string written = PrefsFile::Write(table);
    if (PrefsFile::Write(PrefsFile::Read(written)) != written) FuzzGame::Fail("a written table reads back otherwise");
    if (PrefsFile::Unescape(PrefsFile::Escape(text)) != text) FuzzGame::Fail("escaping does not round-trip");

    std::string file = FuzzGame::DataDirectory() + "/" + PlayerPrefs::FILE_NAME;
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    PlayerPrefs::Unload();
    PlayerPrefs::SetBool("FuzzSaved", !PlayerPrefs::GetBool("FuzzSaved"));
    PlayerPrefs::Flush();
    if (ReadAll(file) != PrefsFile::Write(PlayerPrefs::table())) FuzzGame::Fail("the saved file is not the table");
    if (ReadAll(PlayerPrefs::backupPath()) != text) FuzzGame::Fail("the backup is not the file it replaced");
    PlayerPrefs::Unload();
    Log::Clear();
    return 0;
}
