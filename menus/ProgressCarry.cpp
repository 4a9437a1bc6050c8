/*
 * Writes the progress to a text file and brings one back in two steps. Offer reads and checks a
 * file and keeps its table in pending while the player is asked; Confirm then replaces the
 * progress with it, and Forget drops it. StartImport reaches Offer directly for the file beside
 * the save.
 */
#include "menus/ProgressCarry.h"

#include <filesystem>
#include <optional>

#include "engine/app/Application.h"
#include "engine/core/Catalogue.h"
#include "menus/GameSettings.h"
#include "menus/LanguageSetting.h"
#include "progress/AtomicFile.h"
#include "progress/PlayerPrefs.h"
#include "progress/ProgressTransfer.h"

namespace {
// The page's own file system: a download is taken from here, a picked file lands here.
constexpr const char* PAGE_EXPORT = "/tmp/chainlings-progress.txt";
constexpr const char* PAGE_PICKED = "/tmp/chainlings-picked.txt";

// Filled only by Offer once a file has passed its checks; emptied by the next Offer, by Confirm
// and by Forget.
std::optional<PrefsTable> pending;
}

std::string ProgressCarry::FilePath() {
    return (std::filesystem::path(PlayerPrefs::path()).parent_path() / FILE_NAME).string();
}

ProgressCarry::Notice ProgressCarry::Export() {
    const bool page = Application::isBrowser();
    const std::string path = page ? PAGE_EXPORT : FilePath();
    AtomicFile::Outcome written = AtomicFile::Replace(path, ProgressTransfer::Export(), "");
    if (!written.replaced) return {Catalogue::Text("Your progress could not be written to this file:"), path};
    if (page && Application::OfferDownload(path, FILE_NAME))
        return {Catalogue::Format(Catalogue::Text("Your progress was downloaded as {0}."), {FILE_NAME}), ""};
    return {Catalogue::Text("Your progress is saved in this file. Import it on another device, or keep it safe:"), path};
}

bool ProgressCarry::StartImport(Notice& notice) {
    // If the picker does not open, the browser falls through to the file path as well.
    if (Application::isBrowser() && Application::PickFile(PAGE_PICKED)) return false;
    const std::string path = FilePath();
    if (std::filesystem::exists(path)) {
        notice = Offer(path);
    } else {
        notice = {Catalogue::Text("No progress file yet. Put one here, or drop it on the game's window:"), path};
    }
    return true;
}

ProgressCarry::Notice ProgressCarry::Offer(const std::string& path) {
    // Dropped first, so that a refused file cannot leave an earlier one waiting to be confirmed.
    pending.reset();
    AtomicFile::Text file = AtomicFile::Read(path, PlayerPrefs::MAX_BYTES);
    if (file.outcome != AtomicFile::Text::Outcome::Read) return {Catalogue::Text("This file cannot be read. Nothing was changed."), path};
    ProgressTransfer::Contents contents = ProgressTransfer::Read(file.text);
    if (!contents.ok) return {contents.error, ""};
    // The question is made from the table before the next line moves the table away.
    Notice notice{ProgressTransfer::Question(contents.table), "", true};
    pending = std::move(contents.table);
    return notice;
}

bool ProgressCarry::Confirm() {
    if (!pending) return false;
    ProgressTransfer::Import(*pending);
    pending.reset();
    // Both follow the import, so they work from the new values and not the replaced ones.
    GameSettings::Apply();
    LanguageSetting::Reapply();
    return true;
}

void ProgressCarry::Forget() { pending.reset(); }
