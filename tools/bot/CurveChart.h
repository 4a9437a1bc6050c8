#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "LevelReport.h"

// The level curve as a designer looks at it: the bots' win rate per level over the planned bands
// (planned for the human-like bot; the greedy bot is the upper line), with the chapters marked.
class CurveChart {
public:
    struct Band {
        int min = 0;  // percent of attempts the human-like bot should win
        int max = 100;
        std::string note;  // "breather: ...", "chapter end: ...": the curve's claims about the level
    };
    using Bands = std::map<int, Band>;

    static constexpr int LEVELS_PER_CHAPTER = 24;

    // The curve file: "LEVEL<TAB>MIN<TAB>MAX[<TAB>note]" per line, '#' lines and blank lines
    // skipped. Lines it cannot read are reported in `problems`.
    static Bands ReadBands(std::istream& in, std::vector<std::string>& problems);
    static void WriteSvg(std::ostream& out, const std::vector<LevelRow>& rows, const Bands& bands, int lastLevel);
    // The same in words (Markdown): min / median / max win rate per chapter and policy, the
    // greedy levels outside their band, below 10 %, and the drops of more than 15 points from one
    // level to the next that the bands do not plan.
    static void WriteSummary(std::ostream& out, const std::vector<LevelRow>& rows, const Bands& bands);

    // The curve's claims, measured on the human-like bot: each level inside its band, every chapter
    // ends on its hardest level (the one noted "chapter end" or "the last level"), a breather
    // is easier than the levels on either side, a chapter starts easier than the last one ended
    // and harder than the last one started, and three stars are at most a quarter of the wins.
    // One line per claim that does not hold.
    static constexpr const char* PLANNED_POLICY = "human";
    static constexpr double MAX_THREE_STAR_SHARE = 0.25;
    static std::vector<std::string> BrokenClaims(const std::vector<LevelRow>& rows, const Bands& bands);
};
