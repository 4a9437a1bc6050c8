#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The automation console: one command a line, one line of JSON an answer. Commands are registered
// explicitly at start-up; game code adds its own the same way.
class Console {
public:
    using Args = std::vector<std::string>;
    using Json = nlohmann::ordered_json;
    using Handler = std::function<Json(const Args&)>;

    static void Register(const std::string& name, Handler handler);
    // The answer to one line; null for a blank or comment line.
    static Json Execute(const std::string& line);
    // Whether a command is being answered: the frames it runs follow one another at once, with
    // nothing of a page's own work (files, decoded pictures) between them.
    static bool executing();
    // Runs every line of `in`, writing answers to `out`, until the end, `quit`, or the game
    // quitting (Application::Quit). Returns the
    // process's exit code: 0 when no command answered with an error.
    static int Run(std::istream& in, std::ostream& out);

    static Json Ok() { return {{"ok", true}}; }
    static Json Error(const std::string& message) { return {{"error", message}}; }
    // Rounded so that 0.725f reads 0.725.
    static double Number(float value);
    static Json Position(float x, float y, float z);

    // For handlers: parse an argument or answer with an error.
    static bool ParseInt(const std::string& text, int& out);
    static bool ParseFloat(const std::string& text, float& out);

    static void RequestEnd();
};
