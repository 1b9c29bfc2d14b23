#pragma once
// The rows of one data table, read the same way whether they came as the designers write them (an
// array of objects) or from the packed form (the column names once, then one array of cells per row).

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "src/data/JsonRow.h"

namespace Caramora {

class TableRows {
public:
    // An array of objects; anything else reads as it would row by row.
    explicit TableRows(nlohmann::json rows) : m_rows(std::move(rows)) {}
    // An array of cell arrays in the columns' order.
    TableRows(std::vector<std::string> columns, nlohmann::json rows)
        : m_columns(std::move(columns)), m_rows(std::move(rows)), m_packed(true) {}

    std::size_t Size() const { return m_rows.is_array() ? m_rows.size() : 0; }
    JsonRow Row(std::size_t index) const {
        return m_packed ? JsonRow(m_rows[index], m_columns) : JsonRow(m_rows[index]);
    }

private:
    std::vector<std::string> m_columns;
    nlohmann::json m_rows;
    bool m_packed = false;
};

}  // namespace Caramora
