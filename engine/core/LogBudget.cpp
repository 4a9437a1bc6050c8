#include "engine/core/LogBudget.h"

// The summary takes the worst level of all complaints counted, the logged ones included.
void LogBudget::Finish() {
    if (count > shown)
        Log::Write(worst, what + ": " + std::to_string(count) + " in all, the last " + std::to_string(count - shown) +
                              " not logged one by one");
    count = 0;
    worst = Log::Level::Info;
}
