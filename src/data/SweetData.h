/*
 * Carries the values of one sweet, filled from a table row by LoadTable and read through plain
 * getters. Nothing is calculated here, so the getters return what was stored.
 */
#pragma once
// A sweet the factory can make: what choosing it adds and costs, and how it runs down the line.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/data/LocalisationCheck.h"

namespace Caramora {

class SweetData {
public:
    static std::vector<SweetData> LoadTable(const nlohmann::json& rows, const LocalisationCheck& check);

    // The text getters return references into this object, which end with it; copy the text if it
    // has to outlive the list of sweets.
    const std::string& Uid() const { return m_uid; }
    const std::string& LocTitle() const { return m_locTitle; }
    const std::string& LocDesc() const { return m_locDesc; }
    const std::string& IconPath() const { return m_iconPath; }
    const std::string& ResourcePath() const { return m_resourcePath; }
    double RopIncrease() const { return m_ropIncrease; }
    double SvIncrease() const { return m_svIncrease; }
    double ScCost() const { return m_scCost; }
    float TimeToSpawn() const { return m_timeToSpawn; }
    int TapsToSpawn() const { return m_tapsToSpawn; }
    float Scale() const { return m_scale; }
    float HueShift() const { return m_hueShift; }

    std::string m_uid;
    std::string m_locTitle;
    std::string m_locDesc;
    std::string m_iconPath;
    std::string m_resourcePath;
    // Numbers start at 0, m_scale included, so a sweet built by hand needs its scale set.
    double m_ropIncrease = 0;
    double m_svIncrease = 0;
    double m_scCost = 0;
    float m_timeToSpawn = 0;
    int m_tapsToSpawn = 0;
    float m_scale = 0;
    float m_hueShift = 0;
};

}  // namespace Caramora
