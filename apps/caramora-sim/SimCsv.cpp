#include "apps/caramora-sim/SimCsv.h"

#include <fmt/format.h>

namespace Caramora::Sim {
namespace {

// Names of upgrade lines and table folders hold no commas or quotes, but a designer's folder might.
std::string Cell(const std::string& text) {
    if (text.find_first_of(",\"\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

void Row(std::ostream& out, const std::string& tables, const std::string& profile, const char* kind,
         const std::string& what, double price, const SimPoint& p) {
    out << fmt::format(
        "{},{},{},{},{:.3f},{:.3f},{},{},{:.6g},{:.6g},{:.6g},{:.6g},{:.6g},{:.6g},{:.6g},{:.4f}\n",
        Cell(tables), Cell(profile), kind, Cell(what), p.wallSeconds, p.playSeconds, p.contract, p.factory,
        price, p.money, p.netWorth, p.incomePerSecond, p.idleIncomePerSecond, p.sweetValue, p.efficiency,
        p.tapShare);
}

}  // namespace

void SimCsv::Write(std::ostream& out, const std::vector<LabelledRecord>& runs) {
    out << "tables,profile,kind,what,wall_seconds,play_seconds,contract,factory,price,money,net_worth,"
           "income_per_second,idle_income_per_second,sweet_value,efficiency,tap_share\n";
    for (const LabelledRecord& run : runs) {
        const SimRecord& r = run.record;
        std::size_t s = 0;
        // Milestones and samples interleaved by time, samples first at equal times.
        for (const SimMilestone& m : r.milestones) {
            for (; s < r.samples.size() && r.samples[s].wallSeconds <= m.at.wallSeconds; ++s)
                Row(out, run.tables, r.profile, "sample", "", 0, r.samples[s]);
            Row(out, run.tables, r.profile, SimMilestone::KindName(m.kind), m.what, m.price, m.at);
        }
        for (; s < r.samples.size(); ++s) Row(out, run.tables, r.profile, "sample", "", 0, r.samples[s]);
    }
}

}  // namespace Caramora::Sim
