#include "PrefsCommands.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>

#include "PlayerPrefs.h"
#include "ProgressTransfer.h"
#include "engine/automation/Console.h"

namespace {
using Json = Console::Json;

// The file may hold any bytes; the answer must stay valid JSON. Plain ASCII, what the game writes,
// is valid as it is.
std::string ValidUtf8(const std::string& text) {
    bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii) return text;
    return Json::parse(Json(text).dump(-1, ' ', false, Json::error_handler_t::replace)).get<std::string>();
}

Json ValueJson(const PrefsValue& value) {
    return std::visit(
        [](const auto& v) -> Json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return ValidUtf8(v);
            else if constexpr (std::is_same_v<T, UnknownPrefsValue>) return nullptr;
            else return v;
        },
        value);
}
}

void RegisterPrefsCommands() {
    RegisterProgressTransferCommands();
    Console::Register("prefs", [](const Console::Args&) {
        // The object's own insert searches its keys one by one; a large table is appended instead,
        // with a hash to merge the rare keys that become equal once made valid UTF-8.
        Json entries = Json::object();
        auto& list = static_cast<Json::object_t::Container&>(entries.get_ref<Json::object_t&>());
        std::unordered_map<std::string, std::size_t> at;
        list.reserve(PlayerPrefs::table().size());
        at.reserve(PlayerPrefs::table().size());
        for (const auto& [key, value] : PlayerPrefs::table()) {
            std::string name = ValidUtf8(key);
            Json entry = {{"type", ValidUtf8(PrefsFile::TypeName(value))}, {"value", ValueJson(value)}};
            auto [found, fresh] = at.try_emplace(name, list.size());
            if (fresh) list.emplace_back(std::move(name), std::move(entry));
            else list[found->second].second = std::move(entry);
        }
        return Json{{"path", ValidUtf8(PlayerPrefs::path())}, {"entries", std::move(entries)}};
    });
}
