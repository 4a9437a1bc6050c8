#include "engine/automation/BrowserConsole.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "engine/automation/Console.h"

// The answer stays valid until the next command.
extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_console(const char* line) {
    static std::string answer;
    Console::Json json = Console::Execute(line ? line : "");
    answer = json.dump(-1, ' ', false, Console::Json::error_handler_t::replace);
    return answer.c_str();
}
#endif
