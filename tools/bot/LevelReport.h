#pragma once

#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "BotPlayer.h"

// One row of the measurement: how one policy fared on one level over its attempts.
struct LevelRow {
    int level = 0;
    std::string policy;
    int limitType = 0;
    int attempts = 0;
    double winRate = 0;
    double star1Rate = 0, star2Rate = 0, star3Rate = 0;  // wins saving exactly 1, 2 or 3 stars
    double meanLeftOnWin = 0;  // moves or seconds
    int scoreP10 = 0, scoreP50 = 0, scoreP90 = 0;  // every attempt's final score
    int winScoreP25 = 0, winScoreP50 = 0, winScoreP75 = 0, winScoreP90 = 0;  // winning attempts only
    double rerollsPerAttempt = 0;
    double meanFrames = 0;
    int warnings = 0;  // warning and error lines, over all attempts
    int errors = 0;
    std::string firstWarning;
};

// Gathers attempts into rows and reads and writes the measurement file.
class LevelReport {
public:
    void Add(int level, const std::string& policy, const BotPlayer::Attempt& attempt);
    std::vector<LevelRow> Rows() const;

    static const char* CSV_HEADER;
    static void WriteCsv(std::ostream& out, const std::vector<LevelRow>& rows);
    // Rows of a file written by WriteCsv; lines it cannot read are reported in `problems`.
    static std::vector<LevelRow> ReadCsv(std::istream& in, std::vector<std::string>& problems);

private:
    std::map<std::pair<int, std::string>, std::vector<BotPlayer::Attempt>> attempts;
};
