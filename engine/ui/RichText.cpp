/*
 * Reads tagged text in one pass from left to right and cuts it into runs. Plain characters gather
 * in a pending string, which becomes a text run when a colour change, sprite, line break or the
 * end of the text is reached. Open colours sit on a stack whose top colours the text and sprites
 * that follow. Plain joins the runs back into a string, so it agrees with Parse on what counts as
 * a tag.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <charconv>
#include <string_view>

namespace eng::ui {
namespace {

struct NamedColor {
    std::string_view name;
    Color color;
};
constexpr std::array<NamedColor, 8> kNamed{{{"black", {0, 0, 0, 1}},
                                            {"blue", {0, 0, 1, 1}},
                                            {"green", {0, 1, 0, 1}},
                                            {"orange", {1, 0.5f, 0, 1}},
                                            {"purple", {0.63f, 0.13f, 0.94f, 1}},
                                            {"red", {1, 0, 0, 1}},
                                            {"white", {1, 1, 1, 1}},
                                            {"yellow", {1, 1, 0, 1}}}};

// Accepts a whole non-negative number and nothing else: "12a" fails because parsing stops before
// the end, "-1" fails the sign test, and a number too large for int fails with an error code. The
// output may have been written even on failure, so use it only when this returns true.
bool ParseInt(std::string_view s, int& out) {
    const auto* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && ptr == end && out >= 0;
}

// Strips one pair of quotes, and only when both ends carry the same kind; a lone or mismatched
// quote stays and makes the value fail to parse later.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Holds the state of one parse. It refers to the text without copying it, so the text must outlive
// the parser, and Run gives its result away, so a parser serves for one call.
class Parser {
public:
    explicit Parser(const std::string& text) : m_text(text) {}

    std::vector<RichRun> Run() {
        std::size_t i = 0;
        while (i < m_text.size()) {
            const char c = m_text[i];
            if (c == '\n') {
                Flush();
                m_runs.push_back({RichRun::Kind::LineBreak, {}, {}, -1});
                ++i;
            } else if (c == '<') {
                const std::size_t close = m_text.find('>', i + 1);
                if (close == std::string::npos ||
                    !Tag(std::string_view(m_text).substr(i + 1, close - i - 1))) {
                    // Only the bracket itself is taken as text, and scanning goes on right behind
                    // it. In "<x <br>" the first try reads "x <br" and fails, but the <br> inside
                    // is still found.
                    m_pending += c;
                    ++i;
                } else {
                    i = close + 1;
                }
            } else {
                m_pending += c;
                ++i;
            }
        }
        Flush();
        return std::move(m_runs);
    }

private:
    // Returns false when the text is not a tag we understand, so it is shown as written.
    bool Tag(std::string_view tag) {
        if (tag == "br") {
            Flush();
            m_runs.push_back({RichRun::Kind::LineBreak, {}, {}, -1});
            return true;
        }
        if (tag == "/color") {
            Flush();
            // A closing tag with no colour open is swallowed without effect.
            if (!m_colors.empty()) m_colors.pop_back();
            return true;
        }
        if (tag.starts_with("color=")) {
            const auto color = RichText::ParseColor(std::string(Unquote(tag.substr(6))));
            if (!color) return false;
            // Flush comes before the push because it stamps the pending text with the current
            // colour; the other way round, text before the tag would take the new colour. A bad
            // colour has returned already, leaving the pending text and the stack untouched.
            Flush();
            m_colors.push_back(*color);
            return true;
        }
        if (tag.starts_with("sprite=") || tag.starts_with("sprite index=")) {
            int index = 0;
            if (!ParseInt(Unquote(tag.substr(tag.find('=') + 1)), index)) return false;
            Flush();
            m_runs.push_back({RichRun::Kind::Sprite, {}, Current(), index});
            return true;
        }
        // No flush here, so a dropped tag does not split its surroundings: "a<b>c</b>" yields the
        // single text run "ac".
        return Dropped(tag);
    }

    // Compares the name without a leading slash or a value, so "/size" and "size=20" both match
    // "size". The match is exact, including case.
    static bool Dropped(std::string_view tag) {
        if (!tag.empty() && tag.front() == '/') tag.remove_prefix(1);
        const std::string_view name = tag.substr(0, tag.find('='));
        for (std::string_view known : {"b", "i", "u", "s", "size", "sup", "sub", "nobr", "align"})
            if (name == known) return true;
        return false;
    }

    std::optional<Color> Current() const {
        if (m_colors.empty()) return std::nullopt;
        return m_colors.back();
    }

    void Flush() {
        // Skipping empty text keeps neighbouring tags from producing empty runs.
        if (m_pending.empty()) return;
        m_runs.push_back({RichRun::Kind::Text, std::move(m_pending), Current(), -1});
        // A moved-from string has unspecified contents, so it is cleared before more text is
        // added.
        m_pending.clear();
    }

    const std::string& m_text;
    std::string m_pending;
    std::vector<Color> m_colors;
    std::vector<RichRun> m_runs;
};

}  // namespace

std::vector<RichRun> RichText::Parse(const std::string& text) {
    return Parser(text).Run();
}

std::string RichText::Plain(const std::string& text) {
    std::string out;
    for (const RichRun& run : Parse(text)) {
        if (run.kind == RichRun::Kind::Text) out += run.text;
        if (run.kind == RichRun::Kind::Sprite) out += "\xEF\xBF\xBC";
        if (run.kind == RichRun::Kind::LineBreak) out += '\n';
    }
    return out;
}

std::optional<Color> RichText::ParseColor(const std::string& value) {
    for (const auto& named : kNamed)
        if (value == named.name) return named.color;
    // Seven characters hold '#' and three hex pairs, nine add a pair for alpha.
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != '#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Reads one hex pair per channel. For "#FF8000" the pairs start at 1, 3 and 5, giving 1,
    // 128/255 (about 0.5) and 0; the loop stops at 7 and alpha keeps its default of 1.
    for (std::size_t c = 0; c * 2 + 1 < value.size(); ++c) {
        unsigned byte = 0;
        const char* from = value.data() + 1 + c * 2;
        const auto [ptr, ec] = std::from_chars(from, from + 2, byte, 16);
        // Both digits must be used, so a pair such as "F-" is refused rather than read as a single
        // digit.
        if (ec != std::errc() || ptr != from + 2) return std::nullopt;
        channels[c] = static_cast<float>(byte) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace eng::ui
