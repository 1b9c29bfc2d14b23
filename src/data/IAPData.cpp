/*
 * Builds one IAPData per table row, in table order, reading the cells by name through JsonRow.
 * Absent texts become empty and absent enumerations INVALID, so incomplete rows are still kept;
 * the reward and receipt flag stay at their defaults.
 */
#include "src/data/IAPData.h"

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {

std::vector<IAPData> IAPData::LoadTable(const nlohmann::json& rows) {
    std::vector<IAPData> products;
    products.reserve(rows.size());
    for (const nlohmann::json& cells : rows) {
        const JsonRow row(cells);
        IAPData p;
        p.m_uid = row.TextOrEmpty("UID");
        p.m_iconPath = row.TextOrEmpty("ICON_PATH");
        p.m_iapProductType = row.Enum("IAP_PRODUCT_TYPE", CRDataTypes::eIapProductType::INVALID);
        p.m_iapModifierTypes = row.Enum("IAP_MODIFIER_TYPE", CRDataTypes::eIapModifierType::INVALID);
        p.m_iapIdString = row.TextOrEmpty("IAP_ID_STRING");
        products.push_back(std::move(p));
    }
    return products;
}

}  // namespace Caramora
