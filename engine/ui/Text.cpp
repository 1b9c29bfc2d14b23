/*
 * Splits a label into runs and keeps them beside a copy of the inputs they came from, so the
 * public fields can be changed directly and the next Runs call notices.
 */
#include "engine/ui/Text.h"

namespace eng::ui {

const std::vector<RichRun>& Text::Runs() const {
    if (!m_parsed || m_parsedRich != richText || m_parsedText != text) {
        m_runs = Parse();
        m_parsed = true;
        m_parsedRich = richText;
        m_parsedText = text;
    }
    return m_runs;
}

std::vector<RichRun> Text::Parse() const {
    if (richText) return RichText::Parse(text);
    std::vector<RichRun> runs;
    std::size_t start = 0;
    // For "a\n" the start ends up equal to the size; that last pass finds an empty line and leaves
    // the loop, giving one text run and one break.
    while (start <= text.size()) {
        const std::size_t nl = text.find('\n', start);
        const std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty()) runs.push_back({RichRun::Kind::Text, line, {}, -1});
        if (nl == std::string::npos) break;
        runs.push_back({RichRun::Kind::LineBreak, {}, {}, -1});
        start = nl + 1;
    }
    return runs;
}

}  // namespace eng::ui
