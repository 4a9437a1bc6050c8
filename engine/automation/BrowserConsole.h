#pragma once

// The console for the page's JavaScript: Module.console("board") answers the command's JSON, as
// one line of a script would. Nothing here outside the browser build.
extern "C" const char* engine_console(const char* line);
