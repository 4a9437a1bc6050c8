/*
 * Packs the save table into a text with a checksum, checks and unpacks such a text, and offers
 * both through a console command. An import goes from the file through the head line's checks to a
 * table still apart from the live one, then to a summary and a question comparing the two. The
 * live table changes only at the last step, when the command was given yes.
 */
#include "ProgressTransfer.h"

#include <cinttypes>
#include <cstdio>

#include "AtomicFile.h"
#include "PlayerPrefs.h"
#include "ProgressKeys.h"
#include "engine/automation/Console.h"
#include "engine/core/Catalogue.h"
#include "engine/core/Words.h"

namespace {
std::string Hash(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    // Unsigned bytes keep a character from 0x80 up from being sign-extended, and the product wraps
    // modulo 2^64, so the sum does not depend on the platform's char.
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ULL;
    char out[17];
    std::snprintf(out, sizeof out, "%016" PRIx64, hash);
    return out;
}

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}

std::string ProgressTransfer::Export() {
    std::string body = PrefsFile::Write(PlayerPrefs::table());
    return std::string(MAGIC) + " " + std::to_string(VERSION) + " " + Hash(body) + "\n" + body;
}

ProgressTransfer::Contents ProgressTransfer::Read(std::string_view text) {
    Contents contents;
    std::size_t end = text.find('\n');
    // Without a line break just the first 64 bytes are looked at, so a large foreign file is not
    // copied whole.
    std::string head(text.substr(0, end == std::string_view::npos ? std::min<std::size_t>(text.size(), 64) : end));
    auto fields = Words(head);
    int version = 0;
    if (fields.size() < 2 || fields[0] != MAGIC || !Console::ParseInt(std::string(fields[1]), version)) {
        contents.error = Catalogue::Text("This is not a Chainlings progress file. Nothing was changed.");
        return contents;
    }
    // Asked before the hash, so a version 2 file whose remainder is laid out differently is called
    // newer and not damaged.
    if (version > VERSION) {
        contents.error = Catalogue::Text("This progress comes from a newer version of Chainlings. Update the game to import it.");
        return contents;
    }
    // Without the test for npos, end + 1 would wrap to 0 and take the whole text as the body.
    std::string_view body = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    // The hash covers the body to its last byte, so even a line end added after it counts as
    // damage. The field count is tested before fields[2] is used.
    if (version < 1 || fields.size() < 3 || end == std::string_view::npos || fields[2] != Hash(body)) {
        contents.error = Catalogue::Text("This progress file is damaged. Nothing was changed.");
        return contents;
    }
    contents.table = PrefsFile::Read(body);
    contents.ok = true;
    return contents;
}

ProgressTransfer::Summary ProgressTransfer::Summarise(const PrefsTable& table) {
    Summary summary;
    for (const auto& [key, value] : table) {
        // The type is asked before get, which throws on another alternative; a key with an
        // unexpected type simply does not count.
        if (StartsWith(key, ProgressKeys::LEVEL_UNLOCKED) && std::holds_alternative<bool>(value) && std::get<bool>(value))
            ++summary.levelsOpen;
        if (StartsWith(key, ProgressKeys::LEVEL_STAR) && std::holds_alternative<std::int32_t>(value))
            summary.stars += std::get<std::int32_t>(value);
    }
    return summary;
}

std::string ProgressTransfer::Question(const PrefsTable& incoming) {
    // Reads the live table, so the question has to be built before Import; afterwards both sides
    // would show the same numbers.
    Summary now = Summarise(PlayerPrefs::table());
    Summary then = Summarise(incoming);
    auto levels = [](int n) { return Catalogue::Format(Catalogue::Text("{0} level open", "{0} levels open", n), {std::to_string(n)}); };
    auto stars = [](int n) { return Catalogue::Format(Catalogue::Text("{0} star", "{0} stars", n), {std::to_string(n)}); };
    return Catalogue::Format(Catalogue::Text("Replace this progress ({0}, {1}) with the file's ({2}, {3})?"),
                             {levels(now.levelsOpen), stars(now.stars), levels(then.levelsOpen), stars(then.stars)});
}

void ProgressTransfer::Import(const PrefsTable& table) {
    PlayerPrefs::Replace(table);
    PlayerPrefs::Flush();
}

void RegisterProgressTransferCommands() {
    Console::Register("progress", [](const Console::Args& args) {
        bool exporting = args.size() == 2 && args[0] == "export";
        bool importing = (args.size() == 2 || (args.size() == 3 && args[2] == "yes")) && args[0] == "import";
        if (!exporting && !importing) return Console::Error("usage: progress export FILE | progress import FILE [yes]");
        if (exporting) {
            AtomicFile::Outcome written = AtomicFile::Replace(args[1], ProgressTransfer::Export(), "");
            if (!written.replaced) return Console::Error("cannot write " + args[1] + ": " + written.error);
            return Console::Ok();
        }
        AtomicFile::Text file = AtomicFile::Read(args[1], PlayerPrefs::MAX_BYTES);
        if (file.outcome != AtomicFile::Text::Outcome::Read)
            return Console::Error("cannot read " + args[1] + (file.error.empty() ? "" : ": " + file.error));
        ProgressTransfer::Contents contents = ProgressTransfer::Read(file.text);
        if (!contents.ok) return Console::Json{{"ok", false}, {"message", contents.error}};
        ProgressTransfer::Summary then = ProgressTransfer::Summarise(contents.table);
        Console::Json answer{{"ok", true}, {"levelsOpen", then.levelsOpen}, {"stars", then.stars},
                             {"question", ProgressTransfer::Question(contents.table)}};
        // A third argument got past the usage check only as yes, so the count is enough here. The
        // answer, question included, was built before the replacement.
        if (args.size() == 3) {
            ProgressTransfer::Import(contents.table);
            answer["imported"] = true;
        }
        return answer;
    });
}
