#include "apps/caramora-sim/SimChart.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace Caramora::Sim {
namespace {

constexpr double kWidth = 960;
constexpr double kHeight = 600;
constexpr double kLeft = 80;
constexpr double kRight = 30;
constexpr double kTop = 50;
constexpr double kBottom = 70;
constexpr int kContracts = 21;
// The time axis runs from 10 seconds to at least a week.
constexpr double kMinSeconds = 10;
constexpr double kMinSpan = 7 * 86400;

struct Tick {
    double seconds;
    const char* label;
};
constexpr std::array<Tick, 9> kTicks{{{10, "10 s"},
                                      {60, "1 min"},
                                      {600, "10 min"},
                                      {3600, "1 h"},
                                      {6 * 3600, "6 h"},
                                      {86400, "1 day"},
                                      {7 * 86400, "1 week"},
                                      {28 * 86400, "4 weeks"},
                                      {112 * 86400, "16 weeks"}}};
constexpr std::array<const char*, 6> kColours{
    {"#d1495b", "#00798c", "#edae49", "#30638e", "#66a182", "#8d6a9f"}};

// A band drawn behind the curves: a contract and the time it should come within.
struct BandBox {
    int contract;
    double from;
    double to;
    const char* label;
};
constexpr std::array<BandBox, 4> kBands{{{2, 180, 360, "active: 3-6 min"},
                                         {4, 2400, 4800, "active: 40-80 min"},
                                         {4, kMinSeconds, 7 * 86400, "idle: within a week"},
                                         {21, 21 * 86400, 42 * 86400, "casual: 3-6 weeks"}}};

struct Axes {
    double maxSeconds;
    double X(double seconds) const {
        const double s = std::clamp(seconds, kMinSeconds, maxSeconds);
        return kLeft +
               (kWidth - kLeft - kRight) * std::log(s / kMinSeconds) / std::log(maxSeconds / kMinSeconds);
    }
    static double Y(double contract) {
        return kHeight - kBottom - (kHeight - kTop - kBottom) * (contract - 1) / (kContracts - 1);
    }
};

std::string Escape(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else if (c == '&')
            out += "&amp;";
        else
            out += c;
    }
    return out;
}

std::string Grid(const Axes& a) {
    std::string svg;
    for (const Tick& t : kTicks) {
        if (t.seconds > a.maxSeconds) break;
        svg += fmt::format(R"(<line x1="{0:.1f}" y1="{1}" x2="{0:.1f}" y2="{2}" stroke="#ddd"/>)"
                           R"(<text x="{0:.1f}" y="{3}" text-anchor="middle">{4}</text>)",
                           a.X(t.seconds), kTop, kHeight - kBottom, kHeight - kBottom + 20, t.label);
    }
    for (int c = 1; c <= kContracts; c += 2)
        svg += fmt::format(R"(<line x1="{0}" y1="{1:.1f}" x2="{2}" y2="{1:.1f}" stroke="#ddd"/>)"
                           R"(<text x="{3}" y="{4:.1f}" text-anchor="end">{5}</text>)",
                           kLeft, Axes::Y(c), kWidth - kRight, kLeft - 8, Axes::Y(c) + 4, c);
    svg += fmt::format(R"(<rect x="{}" y="{}" width="{}" height="{}" fill="none" stroke="#444"/>)", kLeft,
                       kTop, kWidth - kLeft - kRight, kHeight - kTop - kBottom);
    svg += fmt::format(
        R"(<text x="{}" y="{}" text-anchor="middle">time since the first start (log scale)</text>)",
        (kLeft + kWidth - kRight) / 2, kHeight - 22);
    svg += fmt::format(
        R"svg(<text transform="translate(24 {}) rotate(-90)" text-anchor="middle">contract</text>)svg",
        (kTop + kHeight - kBottom) / 2);
    return svg;
}

std::string BandBoxes(const Axes& a) {
    std::string svg;
    for (const BandBox& b : kBands)
        svg += fmt::format(
            R"(<rect x="{0:.1f}" y="{1:.1f}" width="{2:.1f}" height="{3:.1f}" fill="#888" )"
            R"(fill-opacity="0.15"/><text x="{0:.1f}" y="{4:.1f}" font-size="11" fill="#555">{5}</text>)",
            a.X(b.from), Axes::Y(b.contract + 0.4), a.X(b.to) - a.X(b.from),
            Axes::Y(b.contract - 0.4) - Axes::Y(b.contract + 0.4), Axes::Y(b.contract + 0.5), b.label);
    return svg;
}

// A step line: each contract held until the next is taken, up to the run's end.
std::string Curve(const Axes& a, const SimRecord& r, const char* colour, bool dashed) {
    std::string points = fmt::format("{:.1f},{:.1f}", a.X(kMinSeconds), Axes::Y(1));
    int held = 1;
    for (const SimMilestone& m : r.milestones) {
        if (m.kind != SimMilestone::Kind::Contract) continue;
        points += fmt::format(" {0:.1f},{1:.1f} {0:.1f},{2:.1f}", a.X(m.at.wallSeconds), Axes::Y(held),
                              Axes::Y(m.at.contract));
        held = m.at.contract;
    }
    const double end = r.samples.empty() ? kMinSeconds : r.samples.back().wallSeconds;
    points += fmt::format(" {:.1f},{:.1f}", a.X(end), Axes::Y(held));
    return fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="2.5"{}/>)", points,
                       colour, dashed ? R"( stroke-dasharray="8 5")" : "");
}

}  // namespace

std::string SimChart::Svg(const std::vector<LabelledRecord>& runs) {
    Axes axes{kMinSpan};
    for (const LabelledRecord& run : runs)
        if (!run.record.samples.empty())
            axes.maxSeconds = std::max(axes.maxSeconds, run.record.samples.back().wallSeconds);
    std::string svg = fmt::format(
        R"(<svg xmlns="http://www.w3.org/2000/svg" width="{0}" height="{1}" viewBox="0 0 {0} {1}" )"
        R"(font-family="DejaVu Sans, sans-serif" font-size="13"><rect width="100%" height="100%" fill="white"/>)"
        R"(<text x="{2}" y="30" font-size="18" font-weight="bold">Time to contract, per player profile</text>)",
        kWidth, kHeight, kLeft);
    svg += Grid(axes) + BandBoxes(axes);
    std::vector<std::string> profiles;
    std::string legend;
    int row = 0;
    for (const LabelledRecord& run : runs) {
        auto it = std::find(profiles.begin(), profiles.end(), run.record.profile);
        if (it == profiles.end()) it = profiles.insert(profiles.end(), run.record.profile);
        const char* colour = kColours[static_cast<std::size_t>(it - profiles.begin()) % kColours.size()];
        // The first table set is drawn solid, a compared one dashed.
        const bool dashed = run.tables != runs.front().tables;
        svg += Curve(axes, run.record, colour, dashed);
        const double y = kTop + 20 + 20 * row++;
        legend += fmt::format(
            R"(<line x1="{0}" y1="{1:.1f}" x2="{2}" y2="{1:.1f}" stroke="{3}" stroke-width="2.5"{4}/>)"
            R"(<text x="{5}" y="{6:.1f}">{7} ({8})</text>)",
            kLeft + 14, y, kLeft + 44, colour, dashed ? R"( stroke-dasharray="8 5")" : "", kLeft + 52, y + 4,
            Escape(run.record.profile), Escape(run.tables));
    }
    return svg + legend + "</svg>\n";
}

}  // namespace Caramora::Sim
