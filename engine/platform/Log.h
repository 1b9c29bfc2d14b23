#pragma once
// The engine's log: three levels, one replaceable sink. Tests install a CapturingLogSink to assert
// exact texts.

#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Returns the previous sink so a scoped sink can put it back.
    static LogSink* SetSink(LogSink* sink);
    // Messages below this level are dropped by the default console sink.
    static void SetConsoleLevel(LogLevel level);
};

// Records every message while alive; restores the previous sink when destroyed.
class CapturingLogSink : public LogSink {
public:
    struct Entry {
        LogLevel level;
        std::string text;
    };

    CapturingLogSink();
    ~CapturingLogSink() override;
    CapturingLogSink(const CapturingLogSink&) = delete;
    CapturingLogSink& operator=(const CapturingLogSink&) = delete;

    void Write(LogLevel level, std::string_view text) override;
    const std::vector<Entry>& Entries() const { return m_entries; }
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(LogLevel level) const;
    void Clear() { m_entries.clear(); }

private:
    std::vector<Entry> m_entries;
    LogSink* m_previous;
};

}  // namespace eng
