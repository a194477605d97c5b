/*
 * Turns a SolveReport into the lines the content tool prints. The verdict word comes first. A
 * stuck report then gives its reasons and any search-limit note, while any other report gives the
 * route, a goal summary and the blind rooms. Every report ends with a blank line, the fight list
 * and one line of search numbers.
 */
#include <cstdio>

#include "engine/analysis/solver.h"

namespace korven::analysis {

namespace {

// Puts ", " only between parts, so {"A", "B"} gives "A, B" and an empty vector gives an empty
// string.
std::string joined(const std::vector<std::string>& parts) {
    std::string text;
    for (const std::string& part : parts)
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

}  // namespace

std::vector<std::string> report_lines(const SolveReport& report) {
    std::vector<std::string> lines;
    switch (report.verdict) {
        case Verdict::Winnable:
            lines.push_back("WINNABLE");
            break;
        case Verdict::Explored:
            lines.push_back("EXPLORED");
            break;
        case Verdict::Stuck:
            lines.push_back("STUCK");
            break;
    }
    // A stuck report prints no route. The limit note warns that the search stopped at a bound, so
    // the verdict may come from the bound and not from the world.
    if (report.verdict == Verdict::Stuck) {
        lines.insert(lines.end(), report.reasons.begin(), report.reasons.end());
        if (report.limited)
            lines.push_back("SEARCH LIMIT: stopped after " + std::to_string(report.states) +
                            " states with choices left untried (--max-states)");
    } else {
        lines.insert(lines.end(), report.route.begin(), report.route.end());
        // A blank line sets the route apart from the goal summary below it.
        lines.emplace_back();
        lines.push_back(report.verdict == Verdict::Winnable
                            ? "GOAL: " + report.goal + " reached in " +
                                  std::to_string(report.route.size()) + " commands"
                            : "GOAL: no finale room yet; every room entered in " +
                                  std::to_string(report.route.size()) + " commands");
        if (!report.blind.empty())
            lines.push_back("BLIND: " + joined(report.blind) +
                            " (entered without light: a player sees no exits or items there)");
    }
    lines.emplace_back();
    lines.push_back("FIGHTS PASSED: " + std::to_string(report.fights.size()));
    for (const FightRecord& fight : report.fights)
        lines.push_back("* " + fight.room + ": " + joined(fight.enemies) + " (gear: " +
                        (fight.gear.empty() ? std::string("none") : joined(fight.gear)) + ")");
    // snprintf cuts the text short at 96 bytes rather than writing past the buffer. Seconds are
    // shown as milliseconds, so 0.0123 prints "12.3 ms".
    char timing[96];
    std::snprintf(timing, sizeof timing, "SEARCH: %zu states, %zu of %zu rooms entered, %.1f ms",
                  report.states, report.rooms_entered, report.rooms, report.seconds * 1000);
    lines.emplace_back(timing);
    return lines;
}

}  // namespace korven::analysis
