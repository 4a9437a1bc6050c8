/*
 * Feeds lines to the console and builds the line list for one twelve-piece chain.
 */
#include "support/ConsoleScripts.h"

#include <gtest/gtest.h>

#include "engine/automation/Console.h"

// The assertion leaves only this function, so the calling test goes on unless it checks for the
// failure.
void ConsoleScripts::RunAll(const std::vector<std::string>& lines) {
    for (const auto& line : lines) {
        auto answer = Console::Execute(line);
        ASSERT_FALSE(answer.contains("error")) << line << ": " << answer.dump();
    }
}

std::vector<std::string> ConsoleScripts::ChainOfTwelve(int colour) {
    std::vector<std::string> lines;
    std::string drag = "drag";
    for (int row = 0; row < 2; ++row)
        for (int step = 0; step < 6; ++step) {
            // Row 1 runs backwards to keep the path connected: 0,5 is followed by 1,5.
            std::string cell = std::to_string(row) + " " + std::to_string(row == 0 ? step : 5 - step);
            lines.push_back("place " + cell + " 1 " + std::to_string(colour));
            drag += " " + std::to_string(row) + "," + std::to_string(row == 0 ? step : 5 - step);
        }
    lines.push_back(drag);
    lines.push_back("settle");
    return lines;
}
