#pragma once
// A product of the premium-currency shop. The reward and the receipt flag are the store's own state.

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/data/CRDataTypes.h"

namespace Caramora {

class IAPData {
public:
    static std::vector<IAPData> LoadTable(const nlohmann::json& rows);

    const std::string& GetUID() const { return m_uid; }
    const std::string& GetIconPath() const { return m_iconPath; }
    CRDataTypes::eIapProductType GetIapProductType() const { return m_iapProductType; }
    CRDataTypes::eIapModifierType GetIapModifierType() const { return m_iapModifierTypes; }
    const std::string& GetIapIdString() const { return m_iapIdString; }

    std::string m_uid;
    std::string m_iconPath;
    CRDataTypes::eIapProductType m_iapProductType = CRDataTypes::eIapProductType::INVALID;
    CRDataTypes::eIapModifierType m_iapModifierTypes = CRDataTypes::eIapModifierType::INVALID;
    std::string m_iapIdString;
    int m_iapReward = 0;
    bool hasReceipt = false;
};

}  // namespace Caramora
