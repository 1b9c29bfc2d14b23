#include "engine/platform/Analytics.h"

#include <fmt/format.h>

#include <fstream>

#include "engine/platform/DataFolder.h"

namespace eng {

void Analytics::Start() {
    m_started = true;
}

void Analytics::DesignEvent(const std::string& name, std::optional<double> value) {
    if (!m_started || !m_folder) return;
    std::ofstream out(m_folder->PathOf(kFileName), std::ios::app);
    if (value)
        out << fmt::format("{}\t{}\n", name, *value);
    else
        out << name << '\n';
}

}  // namespace eng
