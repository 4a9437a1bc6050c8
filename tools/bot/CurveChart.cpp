/*
 * Sets the bots' measured win rates against the planned bands and writes the result as an SVG
 * chart, as Markdown text and as a list of failed claims. ReadBands parses the plan, keyed by
 * level, and the other functions take it together with the rows of a LevelReport. Rows hold win
 * rates as fractions of 1 while bands are in percent, so rates are multiplied by 100 before they
 * are drawn or compared. WriteSummary ends with the findings of BrokenClaims, which can also be
 * called alone. No state is kept between calls.
 */
#include "CurveChart.h"

#include <algorithm>
#include <iomanip>
#include <istream>
#include <ostream>
#include <sstream>

namespace {
// In pixels: the margins leave a plot area of 1300 by 440.
constexpr double WIDTH = 1400, HEIGHT = 560;
constexpr double LEFT = 70, RIGHT = 30, TOP = 60, BOTTOM = 60;
constexpr double PLOT_W = WIDTH - LEFT - RIGHT, PLOT_H = HEIGHT - TOP - BOTTOM;

// The policy text must equal LevelRow::policy exactly, since rows are matched by it; a policy
// missing from the table below is neither drawn nor given a row in the summary table.
struct Style {
    const char* policy;
    const char* colour;
    const char* label;
};
// The order here sets the drawing order, the legend order and the row order within a chapter of
// the summary.
const Style POLICIES[] = {{"greedy", "#1f5fbf", "greedy (best chain, 2 s)"},
                          {"human", "#9b2fae", "human-like (softmax, 1.5-3.5 s)"},
                          {"random", "#d9641e", "random (any three linked)"}};

// Searching backwards from position 0 can match only at the start, so the rest of the text is not
// scanned.
bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }
}

// A bad line is reported and skipped, and reading goes on. The line count includes comments and
// blank lines, so the reported number is the one an editor shows.
CurveChart::Bands CurveChart::ReadBands(std::istream& in, std::vector<std::string>& problems) {
    Bands bands;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // getline strips only the newline; the carriage return of a CRLF file would make a blank
        // line look filled and would end up in the note.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int level = 0;
        Band band;
        // The range tests run only if all three numbers were read. "5 60 40" is refused because
        // its minimum lies above its maximum.
        if (!(fields >> level >> band.min >> band.max) || level < 1 || band.min < 0 || band.max > 100 ||
            band.min > band.max) {
            problems.push_back("line " + std::to_string(number) + " is not LEVEL MIN MAX with 0 <= MIN <= MAX <= 100");
            continue;
        }
        // Skips the separator, then takes the rest of the line, spaces included. Without a note
        // there is nothing left to read and it stays empty.
        std::getline(fields >> std::ws, band.note);
        // A level listed twice keeps its last band.
        bands[level] = band;
    }
    return bands;
}

// SVG paints in document order, so the bands come first and the curves last, on top of the grid
// and frame.
void CurveChart::WriteSvg(std::ostream& out, const std::vector<LevelRow>& rows, const Bands& bands, int lastLevel) {
    const int levels = std::max(1, lastLevel);
    // Each level owns a column and is drawn at its centre. With 120 levels a column is 10.8 wide:
    // level 1 lies at 75.4, and 0.5 gives the left edge, 70.
    auto x = [&](double level) { return LEFT + (level - 0.5) / levels * PLOT_W; };
    // SVG's y grows downwards, hence the inversion: 100 % is at 60, 50 % at 280 and 0 % at 500.
    auto y = [&](double percent) { return TOP + (1 - percent / 100) * PLOT_H; };

    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << WIDTH << "\" height=\"" << HEIGHT
        << "\" font-family=\"sans-serif\" font-size=\"13\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << LEFT << "\" y=\"28\" font-size=\"18\" font-weight=\"bold\">Level curve: bot win rate per "
           "level</text>\n";

    for (const auto& [level, band] : bands) {
        // Bands may plan more levels than are charted; those would land right of the frame.
        if (level > levels) continue;
        out << "<rect x=\"" << x(level - 0.5) << "\" y=\"" << y(band.max) << "\" width=\"" << PLOT_W / levels
            << "\" height=\"" << y(band.min) - y(band.max) << "\" fill=\"#8fd18f\" fill-opacity=\"0.45\"/>\n";
    }
    for (int percent = 0; percent <= 100; percent += 10) {
        out << "<line x1=\"" << LEFT << "\" x2=\"" << LEFT + PLOT_W << "\" y1=\"" << y(percent) << "\" y2=\""
            << y(percent) << "\" stroke=\"#ddd\"/>\n"
            << "<text x=\"" << LEFT - 8 << "\" y=\"" << y(percent) + 4 << "\" text-anchor=\"end\">" << percent
            << "%</text>\n";
    }
    for (int chapter = 1; chapter * LEVELS_PER_CHAPTER <= levels; ++chapter) {
        // Halfway between a chapter's last level and the next one's first: with 120 levels, 24.5
        // gives x = 330.
        const double at = x(chapter * LEVELS_PER_CHAPTER + 0.5);
        // No divider after the last level, where the frame already stands.
        if (chapter * LEVELS_PER_CHAPTER < levels)
            out << "<line x1=\"" << at << "\" x2=\"" << at << "\" y1=\"" << TOP << "\" y2=\"" << TOP + PLOT_H
                << "\" stroke=\"#555\" stroke-dasharray=\"6 4\"/>\n";
        // The middle of the chapter's columns: 12.5 for chapter 1, between levels 1 and 24.
        out << "<text x=\"" << x((chapter - 0.5) * LEVELS_PER_CHAPTER + 0.5) << "\" y=\"" << TOP - 8
            << "\" text-anchor=\"middle\" fill=\"#555\">chapter " << chapter << "</text>\n";
    }
    for (int level = 1; level <= levels; ++level) {
        // Labels 1, 12, 24, 36 and so on, as a label per level would overlap.
        if (level != 1 && level % 12 != 0) continue;
        out << "<text x=\"" << x(level) << "\" y=\"" << TOP + PLOT_H + 18 << "\" text-anchor=\"middle\">" << level
            << "</text>\n";
    }
    out << "<text x=\"" << LEFT + PLOT_W / 2 << "\" y=\"" << HEIGHT - 14 << "\" text-anchor=\"middle\">level</text>\n"
        << "<rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\"" << PLOT_W << "\" height=\"" << PLOT_H
        << "\" fill=\"none\" stroke=\"#333\"/>\n";

    // The legend sits in the title's row, right of the title, clear of the data.
    double legendX = 440;
    const double legendY = 24;
    for (const Style& style : POLICIES) {
        std::vector<const LevelRow*> points;
        for (const LevelRow& row : rows)
            if (row.policy == style.policy && row.level >= 1 && row.level <= levels) points.push_back(&row);
        // The polyline joins points in the order given, so unsorted rows would make it run back
        // and forth. A level without a row is bridged by a straight line.
        std::sort(points.begin(), points.end(), [](auto* a, auto* b) { return a->level < b->level; });
        // A policy without rows gets no legend entry either, and the next entry takes its place.
        if (points.empty()) continue;
        out << "<polyline fill=\"none\" stroke=\"" << style.colour << "\" stroke-width=\"1.6\" points=\"";
        for (const LevelRow* p : points) out << x(p->level) << "," << y(p->winRate * 100) << " ";
        out << "\"/>\n";
        for (const LevelRow* p : points)
            out << "<circle cx=\"" << x(p->level) << "\" cy=\"" << y(p->winRate * 100) << "\" r=\"2.6\" fill=\""
                << style.colour << "\"/>\n";
        out << "<line x1=\"" << legendX << "\" x2=\"" << legendX + 28 << "\" y1=\"" << legendY << "\" y2=\"" << legendY
            << "\" stroke=\"" << style.colour << "\" stroke-width=\"3\"/>\n"
            << "<text x=\"" << legendX + 34 << "\" y=\"" << legendY + 4 << "\">" << style.label << "</text>\n";
        // Text width is not known here, so it is estimated at 7 pixels a character plus 50 for
        // swatch and gaps. The 24 characters of the greedy label move the next entry from 440 to
        // 658.
        legendX += 50 + 7.0 * double(std::char_traits<char>::length(style.label));
    }
    out << "<rect x=\"" << legendX << "\" y=\"" << legendY - 6 << "\" width=\"28\" height=\"12\" fill=\"#8fd18f\" "
        << "fill-opacity=\"0.45\"/>\n<text x=\"" << legendX + 34 << "\" y=\"" << legendY + 4
        << "\">planned band (human-like)</text>\n</svg>\n";
}

// Leaves the stream in fixed notation with one decimal, which also applies to whatever the caller
// writes next.
void CurveChart::WriteSummary(std::ostream& out, const std::vector<LevelRow>& rows, const Bands& bands) {
    std::map<std::string, std::map<int, double>> rates;  // policy -> level -> percent
    // If a policy and level occur twice, the later row wins.
    for (const LevelRow& row : rows) rates[row.policy][row.level] = row.winRate * 100;
    out << std::fixed << std::setprecision(1) << "| chapter | levels | policy | min | median | max |\n|---|---|---|---|---|---|\n";
    // The table covers levels 1 to 120, five chapters; the checks after it cover every measured
    // level.
    for (int chapter = 0; chapter * LEVELS_PER_CHAPTER < 120; ++chapter) {
        const int first = chapter * LEVELS_PER_CHAPTER + 1, last = first + LEVELS_PER_CHAPTER - 1;
        for (const Style& style : POLICIES) {
            std::vector<double> values;
            for (const auto& [level, rate] : rates[style.policy])
                if (level >= first && level <= last) values.push_back(rate);
            if (values.empty()) continue;
            std::sort(values.begin(), values.end());
            const std::size_t n = values.size();
            // With 24 values this averages the 12th and 13th; with 23 it takes the 12th.
            const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
            out << "| " << chapter + 1 << " | " << first << "-" << last << " | " << style.policy << " | " << values.front()
                << " % | " << median << " % | " << values.back() << " % |\n";
        }
    }
    // From here on only the planned policy counts. Indexing creates an empty map if it was not
    // measured, and the lists then read "none".
    const auto& planned = rates[PLANNED_POLICY];
    int inside = 0, banded = 0;
    std::string outside, low, drops;
    for (const auto& [level, rate] : planned) {
        if (rate < 10) low += " " + std::to_string(level);
        auto band = bands.find(level);
        if (band != bands.end()) {
            ++banded;
            if (rate >= band->second.min && rate <= band->second.max) ++inside;
            else outside += " " + std::to_string(level);
        }
        // Only neighbouring measured levels are compared, and a fall of exactly 15 points is not
        // yet a drop.
        auto previous = planned.find(level - 1);
        if (previous == planned.end() || previous->second - rate <= 15) continue;
        // A planned drop: the band itself falls that far.
        auto before = bands.find(level - 1);
        // Planned means that even the closest edges of the two bands are more than 15 apart. Bands
        // 60-80 then 20-40 differ by 60 - 40 = 20, so a drop is planned; 60-80 then 50-70 overlap,
        // so it is not.
        const bool plannedDrop = band != bands.end() && before != bands.end() && before->second.min - band->second.max > 15;
        if (!plannedDrop) drops += " " + std::to_string(level - 1) + "->" + std::to_string(level);
    }
    out << "\nHuman-like win rate inside its planned band: " << inside << " of " << banded << " levels.\n"
        << "Outside:" << (outside.empty() ? " none" : outside) << "\n"
        << "Below 10 %:" << (low.empty() ? " none" : low) << "\n"
        << "Unplanned drops of more than 15 points:" << (drops.empty() ? " none" : drops) << "\n";
    const auto broken = BrokenClaims(rows, bands);
    out << "\nClaims of the curve (bands, chapter ends, breathers, chapter starts, three stars):" << (broken.empty() ? " all hold" : "") << "\n";
    for (const std::string& line : broken) out << "- " << line << "\n";
}

// Findings come grouped by claim: chapters, bands, breathers, then three stars. An empty result
// means that no check failed.
std::vector<std::string> CurveChart::BrokenClaims(const std::vector<LevelRow>& rows, const Bands& bands) {
    std::map<int, const LevelRow*> planned;
    for (const LevelRow& row : rows)
        if (row.policy == PLANNED_POLICY) planned[row.level] = &row;
    std::vector<std::string> broken;
    // An unmeasured level gives -1, below every real rate, so callers test for a measurement where
    // that would mislead.
    auto rate = [&](int level) { return planned.count(level) ? planned[level]->winRate * 100 : -1.0; };
    auto name = [&](int level) {
        std::ostringstream text;
        text << std::fixed << std::setprecision(1) << "level " << level << " (" << rate(level) << " %)";
        return text.str();
    };
    // Must come before the last level is taken, since an empty map has no last element.
    if (planned.empty()) return {"no measurement of the human-like bot"};
    const int last = planned.rbegin()->first;
    // Keys count from 0: level 24 gives 23 / 24 = 0 and level 25 gives 1. Bands run in ascending
    // order, so if a chapter has two such notes the higher level stays.
    std::map<int, int> chapterEnds;  // chapter -> its end
    for (const auto& [level, band] : bands)
        if (StartsWith(band.note, "chapter end") || StartsWith(band.note, "the last level"))
            chapterEnds[(level - 1) / LEVELS_PER_CHAPTER] = level;

    for (int first = 1; first <= last; first += LEVELS_PER_CHAPTER) {
        const int chapter = (first - 1) / LEVELS_PER_CHAPTER, end = first + LEVELS_PER_CHAPTER - 1;
        auto found = chapterEnds.find(chapter);
        // Without a named end the chapter's start is not compared either.
        if (found == chapterEnds.end()) {
            broken.push_back("chapter " + std::to_string(chapter + 1) + " names no chapter end in the curve");
            continue;
        }
        // The end must have the strictly lowest rate; a tie breaks the claim. If the end itself
        // was not measured, nothing is reported here.
        for (int level = first; level <= end; ++level)
            if (level != found->second && planned.count(level) && rate(level) <= rate(found->second))
                broken.push_back("chapter " + std::to_string(chapter + 1) + " does not end on its hardest level: " +
                                 name(level) + " is no easier than " + name(found->second));
        // Chapter 1 has no predecessor. Level 25 is compared with level 24, whichever level is
        // noted as the end, and then with level 1.
        if (first > 1 && planned.count(first)) {
            if (rate(first) <= rate(first - 1))
                broken.push_back("chapter " + std::to_string(chapter + 1) + " does not start easier than the last ended: " +
                                 name(first) + " after " + name(first - 1));
            const int before = first - LEVELS_PER_CHAPTER;
            if (rate(first) >= rate(before))
                broken.push_back("chapter " + std::to_string(chapter + 1) + " does not start harder than the last started: " +
                                 name(first) + " against " + name(before));
        }
    }
    for (const auto& [level, band] : bands)
        if (planned.count(level) && (rate(level) < band.min || rate(level) > band.max))
            broken.push_back(name(level) + " is outside its band of " + std::to_string(band.min) + "-" +
                             std::to_string(band.max) + " %");
    for (const auto& [level, band] : bands) {
        if (!StartsWith(band.note, "breather") || !planned.count(level)) continue;
        // A tie counts against the breather. Neighbours are taken across chapter borders, and
        // unmeasured ones are passed over.
        for (int neighbour : {level - 1, level + 1})
            if (planned.count(neighbour) && rate(neighbour) >= rate(level))
                broken.push_back("the breather " + name(level) + " is not easier than " + name(neighbour));
    }
    // Both rates are shares of all attempts, so a 40 % win rate allows three stars in up to 10 %.
    // Multiplying instead of dividing keeps a level without wins from dividing by zero.
    for (const auto& [level, row] : planned)
        if (row->star3Rate > MAX_THREE_STAR_SHARE * row->winRate) {
            std::ostringstream text;
            text << std::fixed << std::setprecision(1) << "level " << level << ": three stars in " << row->star3Rate * 100
                 << " % of attempts, more than a quarter of its " << row->winRate * 100 << " % wins";
            broken.push_back(text.str());
        }
    return broken;
}
