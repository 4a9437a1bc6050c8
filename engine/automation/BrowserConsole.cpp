#include "engine/automation/BrowserConsole.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <string>

#include "engine/automation/Console.h"
#include "engine/render/Renderer.h"

// The answer stays valid until the next command. The frames a command runs are not drawn: the
// page shows only the last, which the next browser frame draws.
extern "C" EMSCRIPTEN_KEEPALIVE const char* engine_console(const char* line) {
    static std::string answer;
    struct Held {
        Held() { Renderer::HoldDrawing(true); }
        ~Held() { Renderer::HoldDrawing(false); }
    } held;
    Console::Json json = Console::Execute(line ? line : "");
    answer = json.dump(-1, ' ', false, Console::Json::error_handler_t::replace);
    return answer.c_str();
}
#endif
