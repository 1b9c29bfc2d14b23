#pragma once
// One row of a data table, read with the conventions every loader shares: a missing text is absent,
// a missing or unreadable number 0, a truth value true unless empty or "false", an enumeration its
// column's default.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "src/core/Utils.h"

namespace Caramora {

class JsonRow {
public:
    explicit JsonRow(const nlohmann::json& row) : m_row(row) {}
    // A row of a packed table: its cells in the order of `columns`.
    JsonRow(const nlohmann::json& cells, const std::vector<std::string>& columns)
        : m_row(cells), m_columns(&columns) {}

    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    std::optional<std::string> Text(std::string_view key) const;
    // The text, or "" when the cell is absent.
    std::string TextOrEmpty(std::string_view key) const { return Text(key).value_or(std::string()); }
    int Int(std::string_view key) const;
    float Float(std::string_view key) const { return static_cast<float>(Double(key)); }
    double Double(std::string_view key) const;
    bool Bool(std::string_view key) const;

    template <class T>
    T Enum(std::string_view key, T defaultValue) const {
        const std::optional<std::string> text = Text(key);
        return Orlu::Utils::ParseEnum<T>(text ? std::string_view(*text) : std::string_view(), defaultValue);
    }

private:
    const nlohmann::json* Find(std::string_view key) const;

    const nlohmann::json& m_row;
    const std::vector<std::string>* m_columns = nullptr;  // absent: the row is an object
};

}  // namespace Caramora
