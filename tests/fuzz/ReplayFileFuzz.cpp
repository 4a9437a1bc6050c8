#include <cstddef>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "FuzzGame.h"
#include "engine/core/Log.h"
#include "play/ReplayPlayer.h"
#include "progress/ReplayFile.h"
#include "progress/ReplayStore.h"

// Any file is read or refused with a reason, never a crash; a replay that reads writes back, in the
// newest format, to a text that reads again to the same replay; and the game checks it against its
// level data as the play dialog and --replay do.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzGame::Start();
    std::string_view text = FuzzGame::Text(data, size);

    std::string error;
    auto replay = ReplayFile::Read(text, error);
    if (!replay) {
        if (error.empty()) FuzzGame::Fail("a refused replay gives no reason");
        return 0;
    }
    std::string written = ReplayFile::Write(*replay);
    auto again = ReplayFile::Read(written, error);
    // An older format is written as the newest one.
    Replay newest = *replay;
    newest.format = Replay::FORMAT_VERSION;
    if (!again || !(*again == newest) || ReplayFile::Write(*again) != written)
        FuzzGame::Fail("a written replay reads back otherwise");

    std::string file = FuzzGame::DataDirectory() + "/fuzz-replay.txt";
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
    }
    auto loaded = ReplayStore::Load(file, error);
    if (!loaded || !(*loaded == *replay)) FuzzGame::Fail("the file loads otherwise than its text reads");
    if (!ReplayPlayer::Fits(*loaded, error) && error.empty()) FuzzGame::Fail("an unfit replay gives no reason");
    Log::Clear();
    return 0;
}
