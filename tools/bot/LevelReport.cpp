/*
 * Condenses single attempts into one row per level and policy, and converts such rows to and from
 * CSV. Add files each attempt under its level and policy, and Rows computes rates, means and
 * percentiles from the stored lists whenever it is called. WriteCsv and ReadCsv work on plain rows
 * and need no report object. Header, writer and reader share one column order, so a column must be
 * changed in all three.
 */
#include "LevelReport.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>

namespace {
// The nearest-rank percentile of sorted values; 0 for none.
int Percentile(const std::vector<int>& sorted, int percent) {
    // Besides giving the 0, this keeps size() - 1 below from wrapping around.
    if (sorted.empty()) return 0;
    // Ranks count from 1: for 10 values the 90th percentile is rank 9, index 8; for 3 values the
    // 25th is ceil(0.75) = 1, index 0.
    std::size_t rank = std::size_t(std::ceil(double(percent) / 100.0 * double(sorted.size())));
    return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// Inner quotes are doubled, as CSV wants. Line breaks become spaces because ReadCsv takes one line
// as one row.
std::string Quote(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += (c == '\n' || c == '\r') ? ' ' : c;
    }
    return out + "\"";
}

// Starts with one empty field and adds one per comma outside quotes, so empty fields keep their
// place and the indices in ReadCsv stay right.
std::vector<std::string> SplitCsvLine(const std::string& line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // Inside quotes a doubled quote stands for one, and the extra step skips its second
            // half; a single one closes the quoted part.
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
            else if (c == '"') quoted = false;
            else fields.back() += c;
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            fields.emplace_back();
        } else {
            fields.back() += c;
        }
    }
    return fields;
}
}

// ReadCsv recognises this line by its leading "level,", so that column has to stay first.
const char* LevelReport::CSV_HEADER =
    "level,policy,limit_type,attempts,win_rate,star1_rate,star2_rate,star3_rate,mean_left_on_win,"
    "score_p10,score_p50,score_p90,win_score_p25,win_score_p50,win_score_p75,win_score_p90,"
    "rerolls_per_attempt,mean_frames,warnings,errors,first_warning";

void LevelReport::Add(int level, const std::string& policy, const BotPlayer::Attempt& attempt) {
    attempts[{level, policy}].push_back(attempt);
}

// The map's key order makes the rows come out by level, then by policy name.
std::vector<LevelRow> LevelReport::Rows() const {
    std::vector<LevelRow> rows;
    for (const auto& [key, list] : attempts) {
        LevelRow row;
        row.level = key.first;
        row.policy = key.second;
        row.attempts = int(list.size());
        std::vector<int> scores, winScores;
        // Index 0 counts wins that saved no star. They are part of the win rate but of no star
        // rate, so the three star rates can add up to less than it.
        int wins = 0, stars[4] = {0, 0, 0, 0};
        double left = 0, rerolls = 0, frames = 0;
        for (const BotPlayer::Attempt& a : list) {
            row.limitType = a.limitType;
            scores.push_back(a.score);
            rerolls += a.rerolls;
            frames += double(a.frames);
            row.warnings += a.warnings;
            row.errors += a.errors;
            if (row.firstWarning.empty()) row.firstWarning = a.firstWarning;
            // Everything below is gathered from wins only; the sums above include losses.
            if (!a.won) continue;
            ++wins;
            // The clamp keeps the index inside the array whatever the attempt holds.
            ++stars[std::clamp(a.stars, 0, 3)];
            left += a.leftAtEnd;
            winScores.push_back(a.score);
        }
        std::sort(scores.begin(), scores.end());
        std::sort(winScores.begin(), winScores.end());
        // A double, so that the divisions below keep their fractions: 1 win in 4 gives 0.25.
        const double n = std::max(1, row.attempts);
        row.winRate = wins / n;
        row.star1Rate = stars[1] / n;
        row.star2Rate = stars[2] / n;
        row.star3Rate = stars[3] / n;
        row.meanLeftOnWin = wins ? left / wins : 0;
        row.scoreP10 = Percentile(scores, 10);
        row.scoreP50 = Percentile(scores, 50);
        row.scoreP90 = Percentile(scores, 90);
        row.winScoreP25 = Percentile(winScores, 25);
        row.winScoreP50 = Percentile(winScores, 50);
        row.winScoreP75 = Percentile(winScores, 75);
        row.winScoreP90 = Percentile(winScores, 90);
        row.rerollsPerAttempt = rerolls / n;
        row.meanFrames = frames / n;
        rows.push_back(row);
    }
    return rows;
}

// Rates are rounded to three decimals, so 1/3 is read back as 0.333. The stream keeps the fixed
// notation afterwards.
void LevelReport::WriteCsv(std::ostream& out, const std::vector<LevelRow>& rows) {
    out << CSV_HEADER << "\n" << std::fixed;
    for (const LevelRow& r : rows) {
        out << r.level << ',' << r.policy << ',' << r.limitType << ',' << r.attempts << ',' << std::setprecision(3)
            << r.winRate << ',' << r.star1Rate << ',' << r.star2Rate << ',' << r.star3Rate << ','
            << std::setprecision(2) << r.meanLeftOnWin << ',' << r.scoreP10 << ',' << r.scoreP50 << ','
            << r.scoreP90 << ',' << r.winScoreP25 << ',' << r.winScoreP50 << ',' << r.winScoreP75 << ','
            << r.winScoreP90 << ',' << std::setprecision(3) << r.rerollsPerAttempt << ',' << std::setprecision(0)
            << r.meanFrames << ',' << r.warnings << ',' << r.errors << ',' << Quote(r.firstWarning) << "\n";
    }
}

std::vector<LevelRow> LevelReport::ReadCsv(std::istream& in, std::vector<std::string>& problems) {
    std::vector<LevelRow> rows;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // Skips the header wherever it occurs, so files joined end to end can be read too.
        if (line.empty() || line.rfind("level,", 0) == 0) continue;
        auto f = SplitCsvLine(line);
        // Guards the indices up to 20 below; surplus fields are ignored.
        if (f.size() < 21) {
            problems.push_back("line " + std::to_string(number) + " has " + std::to_string(f.size()) + " fields");
            continue;
        }
        // stoi and stod throw on text without a number and on values out of range. The row is
        // stored only after its last field, so a failing line leaves no partial row.
        try {
            LevelRow r;
            r.level = std::stoi(f[0]);
            r.policy = f[1];
            r.limitType = std::stoi(f[2]);
            r.attempts = std::stoi(f[3]);
            r.winRate = std::stod(f[4]);
            r.star1Rate = std::stod(f[5]);
            r.star2Rate = std::stod(f[6]);
            r.star3Rate = std::stod(f[7]);
            r.meanLeftOnWin = std::stod(f[8]);
            r.scoreP10 = std::stoi(f[9]);
            r.scoreP50 = std::stoi(f[10]);
            r.scoreP90 = std::stoi(f[11]);
            r.winScoreP25 = std::stoi(f[12]);
            r.winScoreP50 = std::stoi(f[13]);
            r.winScoreP75 = std::stoi(f[14]);
            r.winScoreP90 = std::stoi(f[15]);
            r.rerollsPerAttempt = std::stod(f[16]);
            r.meanFrames = std::stod(f[17]);
            r.warnings = std::stoi(f[18]);
            r.errors = std::stoi(f[19]);
            r.firstWarning = f[20];
            rows.push_back(r);
        } catch (const std::exception&) {
            problems.push_back("line " + std::to_string(number) + " holds a field that is not a number");
        }
    }
    return rows;
}
