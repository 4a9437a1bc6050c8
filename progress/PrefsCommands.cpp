#include "PrefsCommands.h"

#include <type_traits>

#include "PlayerPrefs.h"
#include "engine/automation/Console.h"

namespace {
using Json = Console::Json;

// The file may hold any bytes; the answer must stay valid JSON.
std::string ValidUtf8(const std::string& text) {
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
    Console::Register("prefs", [](const Console::Args&) {
        Json entries = Json::object();
        for (const auto& [key, value] : PlayerPrefs::table())
            entries[ValidUtf8(key)] = {{"type", ValidUtf8(PrefsFile::TypeName(value))}, {"value", ValueJson(value)}};
        return Json{{"path", ValidUtf8(PlayerPrefs::path())}, {"entries", std::move(entries)}};
    });
}
