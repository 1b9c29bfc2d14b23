/*
 * Sends each message to one current sink, a process-wide pointer that starts at a console sink
 * writing to stderr. A capturing sink swaps itself in when constructed and puts the earlier one
 * back when destroyed, so nested ones must be destroyed in reverse order.
 */
#include "engine/platform/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {

class ConsoleSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view text) override {
        if (level < m_minimum) return;
        static constexpr const char* kNames[] = {"info", "warning", "error"};
        // A string_view need not end in a zero byte, so the length is passed as the precision.
        std::fprintf(stderr, "[%s] %.*s\n", kNames[static_cast<int>(level)], static_cast<int>(text.size()),
                     text.data());
    }
    LogLevel m_minimum = LogLevel::Info;
};

// Built on first use, so logging works even while other static objects are being constructed.
ConsoleSink& Console() {
    static ConsoleSink sink;
    return sink;
}

LogSink*& Current() {
    static LogSink* sink = &Console();
    return sink;
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    Current()->Write(level, text);
}

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = Current();
    // Null selects the console, which keeps Current() non-null for Write.
    Current() = sink ? sink : &Console();
    return previous;
}

void Log::SetConsoleLevel(LogLevel level) {
    Console().m_minimum = level;
}

CapturingLogSink::CapturingLogSink() : m_previous(Log::SetSink(this)) {}

CapturingLogSink::~CapturingLogSink() {
    Log::SetSink(m_previous);
}

void CapturingLogSink::Write(LogLevel level, std::string_view text) {
    m_entries.push_back({level, std::string(text)});
}

// The whole text must match, not a part of it.
bool CapturingLogSink::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(m_entries.begin(), m_entries.end(),
                       [&](const Entry& e) { return e.level == level && e.text == text; });
}

int CapturingLogSink::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.level == level; }));
}

}  // namespace eng
