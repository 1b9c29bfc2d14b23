/*
 * Looks up a cell by column name and converts it to the type asked for. All the readers go through
 * Find, which hides whether the row is an object or a packed list of cells, and treats JSON null
 * like a missing cell. The row and the column list are held by reference, so both must outlive the
 * JsonRow.
 */
#include "src/data/JsonRow.h"

#include <nlohmann/json.hpp>

#include "src/data/InvariantNumber.h"

namespace Caramora {

const nlohmann::json* JsonRow::Find(std::string_view key) const {
    if (m_columns) {
        for (std::size_t i = 0; i < m_columns->size(); ++i)
            if ((*m_columns)[i] == key) return m_row[i].is_null() ? nullptr : &m_row[i];
        return nullptr;
    }
    if (!m_row.is_object()) return nullptr;
    const auto it = m_row.find(key);
    if (it == m_row.end() || it->is_null()) return nullptr;
    return &*it;
}

std::optional<std::string> JsonRow::Text(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (!value) return std::nullopt;
    if (value->is_string()) return value->get<std::string>();
    // Other kinds of value become their JSON text: 5 gives "5", true gives "true".
    return value->dump();
}

int JsonRow::Int(std::string_view key) const {
    const std::optional<std::string> text = Text(key);
    // Going through the text lets 3 and "3" read alike. A fraction such as 2.5 is not an integer
    // text and gives 0.
    return text ? InvariantNumber::ParseInteger(*text).value_or(0) : 0;
}

double JsonRow::Double(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (!value) return 0;
    if (value->is_number()) return value->get<double>();
    if (!value->is_string()) return 0;
    return InvariantNumber::ParseFloat(value->get_ref<const std::string&>()).value_or(0);
}

bool JsonRow::Bool(std::string_view key) const {
    const nlohmann::json* value = Find(key);
    if (!value) return false;
    if (value->is_boolean()) return value->get<bool>();
    // Find has already succeeded, so Text holds a value here. A number 0 becomes "0", which counts
    // as true.
    const std::string text = *Text(key);
    if (text.empty()) return false;
    return Orlu::Utils::Lower(text) != "false";
}

}  // namespace Caramora
