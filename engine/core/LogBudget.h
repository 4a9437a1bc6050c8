#pragma once

#include <string>
#include <utility>

#include "engine/core/Log.h"

// Keeps a reader of a damaged file from flooding the log: the first few complaints are written,
// the rest only counted, and Finish writes one line with how many were left out. The text of a
// complaint is made only when it is written.
class LogBudget {
public:
    static constexpr int SHOWN = 5;

    // `what` names the complaints in the summary: "PlayerPrefs: records with a fault".
    explicit LogBudget(std::string what_, int shown_ = SHOWN) : what(std::move(what_)), shown(shown_) {}

    template <class MakeText>
    void Write(Log::Level level, MakeText&& makeText) {
        ++count;
        if (level > worst) worst = level;
        if (count <= shown) Log::Write(level, makeText());
    }
    template <class MakeText>
    void Warning(MakeText&& makeText) { Write(Log::Level::Warning, std::forward<MakeText>(makeText)); }

    // The summary line, when anything was left out; the count starts again.
    void Finish();
    int complaints() const { return count; }

private:
    std::string what;
    int shown;
    int count = 0;
    Log::Level worst = Log::Level::Info;
};
