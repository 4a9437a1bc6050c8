#pragma once

#include <string>
#include <vector>

// Console lines that tests of several areas play.
namespace ConsoleScripts {
// Runs console lines, failing the test at the first that answers with an error.
void RunAll(const std::vector<std::string>& lines);

// Twelve monsters of one colour along the top two rows, the drag that links them, and the
// settling of the board after it: two of them, one blue and one green, win level 1.
std::vector<std::string> ChainOfTwelve(int colour);
}
