#include "apps/caramora-sim/SimRecord.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace Caramora::Sim {

const char* SimMilestone::KindName(Kind kind) {
    switch (kind) {
        case Kind::Purchase:
            return "purchase";
        case Kind::Hire:
            return "hire";
        case Kind::Contract:
            return "contract";
        case Kind::Factory:
            return "factory";
    }
    return "?";
}

double SimRecord::ContractWallSeconds(int contract) const {
    for (const SimMilestone& m : milestones)
        if (m.kind == SimMilestone::Kind::Contract && m.at.contract == contract) return m.at.wallSeconds;
    return -1;
}

double SimRecord::FirstPurchasePlaySeconds() const {
    for (const SimMilestone& m : milestones)
        if (m.kind != SimMilestone::Kind::Factory) return m.at.playSeconds;
    return -1;
}

double SimRecord::MedianPurchaseGap(double playSeconds) const {
    std::vector<double> gaps;
    double last = 0;
    for (const SimMilestone& m : milestones) {
        if (m.kind == SimMilestone::Kind::Factory || m.at.playSeconds > playSeconds) continue;
        gaps.push_back(m.at.playSeconds - last);
        last = m.at.playSeconds;
    }
    if (gaps.empty()) return std::numeric_limits<double>::infinity();
    std::sort(gaps.begin(), gaps.end());
    const std::size_t n = gaps.size();
    return n % 2 ? gaps[n / 2] : (gaps[n / 2 - 1] + gaps[n / 2]) / 2;
}

int SimRecord::LastContract() const {
    int last = 1;
    for (const SimMilestone& m : milestones)
        if (m.kind == SimMilestone::Kind::Contract) last = std::max(last, m.at.contract);
    return last;
}

namespace {

nlohmann::json PointJson(const SimPoint& p) {
    return {p.wallSeconds,     p.playSeconds,         p.contract,   p.factory,    p.money,   p.netWorth,
            p.incomePerSecond, p.idleIncomePerSecond, p.sweetValue, p.efficiency, p.tapShare};
}

SimPoint PointFromJson(const nlohmann::json& j) {
    return {j.at(0).get<double>(), j.at(1).get<double>(), j.at(2).get<int>(),    j.at(3).get<int>(),
            j.at(4).get<double>(), j.at(5).get<double>(), j.at(6).get<double>(), j.at(7).get<double>(),
            j.at(8).get<double>(), j.at(9).get<double>(), j.at(10).get<double>()};
}

}  // namespace

nlohmann::json SimRecord::ToJson() const {
    nlohmann::json j = {{"profile", profile},
                        {"firstTenMinutesIncome", firstTenMinutesIncome},
                        {"firstTenMinutesTapIncome", firstTenMinutesTapIncome},
                        {"tapDoublingSeconds", tapDoublingSeconds},
                        {"milestones", nlohmann::json::array()},
                        {"samples", nlohmann::json::array()}};
    for (const SimMilestone& m : milestones)
        j["milestones"].push_back({static_cast<int>(m.kind), m.what, m.price, PointJson(m.at)});
    for (const SimPoint& p : samples) j["samples"].push_back(PointJson(p));
    return j;
}

SimRecord SimRecord::FromJson(const nlohmann::json& j) {
    SimRecord r;
    r.profile = j.at("profile").get<std::string>();
    r.firstTenMinutesIncome = j.at("firstTenMinutesIncome").get<double>();
    r.firstTenMinutesTapIncome = j.at("firstTenMinutesTapIncome").get<double>();
    r.tapDoublingSeconds = j.at("tapDoublingSeconds").get<double>();
    for (const auto& m : j.at("milestones"))
        r.milestones.push_back({static_cast<SimMilestone::Kind>(m.at(0).get<int>()),
                                m.at(1).get<std::string>(), m.at(2).get<double>(), PointFromJson(m.at(3))});
    for (const auto& p : j.at("samples")) r.samples.push_back(PointFromJson(p));
    return r;
}

}  // namespace Caramora::Sim
