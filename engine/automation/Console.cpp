/*
 * Finds a handler by a line's first word and gives it the remaining words; its JSON is the answer.
 * Run feeds Execute from a stream until the input ends, a command requests the end or the game
 * quits. Handlers sit in one shared map, so registering a name again replaces the earlier one.
 */
#include "engine/automation/Console.h"

#include "engine/app/Application.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>

#include "engine/core/Words.h"

namespace {
std::map<std::string, Console::Handler> handlers;
bool endRequested = false;
int running = 0;

Console::Args Split(const std::string& line) {
    auto words = Words(line);
    return Console::Args(words.begin(), words.end());
}
}

void Console::Register(const std::string& name, Handler handler) { handlers[name] = std::move(handler); }

Console::Json Console::Execute(const std::string& line) {
    auto words = Split(line);
    if (words.empty() || words[0].front() == '#') return nullptr;
    auto it = handlers.find(words[0]);
    if (it == handlers.end()) return Error("unknown command " + words[0]);
    Args args(words.begin() + 1, words.end());
    // A count, not a flag, so that a handler calling Execute itself still leaves executing() true
    // when the inner command ends. The destructor lowers it even if the handler throws.
    struct Running {
        Running() { ++running; }
        ~Running() { --running; }
    } during;
    return it->second(args);
}

bool Console::executing() { return running > 0; }

int Console::Run(std::istream& in, std::ostream& out) {
    bool failed = false;
    endRequested = false;
    for (std::string line; !endRequested && std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        Json answer = Execute(line);
        if (answer.is_null()) continue;
        // A failed command doesn't stop the run; it only makes the final result 1.
        if (answer.contains("error")) failed = true;
        // Text from the game (a prefs value, a label) may not be valid UTF-8; it must not end the run.
        out << answer.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
        // The game itself may quit during any command that runs frames; the run ends with it.
        if (Application::quitRequested()) break;
    }
    return failed ? 1 : 0;
}

double Console::Number(float value) {
    double v = std::round(double(value) * 10000.0) / 10000.0;
    // A tiny negative such as -0.00001 rounds to -0.0, which equals 0 and is replaced so that no
    // minus sign is printed.
    return v == 0 ? 0.0 : v;
}

Console::Json Console::Position(float x, float y, float z) { return Json::array({Number(x), Number(y), Number(z)}); }

bool Console::ParseInt(const std::string& text, int& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

bool Console::ParseFloat(const std::string& text, float& out) {
    try {
        std::size_t used = 0;
        out = std::stof(text, &used);
        // stof stops at the first character it can't use and accepts "nan" and "inf"; both cases
        // are refused here, and its exceptions below.
        return used == text.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

void Console::RequestEnd() { endRequested = true; }
