#pragma once
// The game's message log: levels, a subsystem tag, an optional context object.
// Lines go to stderr; a LogCapture collects them instead (tests read what was said).
#include <string>
#include <string_view>
#include <vector>

class GameObject;

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string tag;  // subsystem, e.g. "store", "physics"
    std::string message;
    std::string context;  // name of the context object, empty when none
};

class Log {
public:
    static void write(LogLevel level, std::string_view tag, std::string_view message,
                      const GameObject* context = nullptr);
    static void info(std::string_view tag, std::string_view message,
                     const GameObject* context = nullptr) {
        write(LogLevel::Info, tag, message, context);
    }
    static void warning(std::string_view tag, std::string_view message,
                        const GameObject* context = nullptr) {
        write(LogLevel::Warning, tag, message, context);
    }
    static void error(std::string_view tag, std::string_view message,
                      const GameObject* context = nullptr) {
        write(LogLevel::Error, tag, message, context);
    }
    // Lines below this level are dropped (the game passes Warning with --quiet).
    static void setMinimumLevel(LogLevel level);
};

// While one exists, log lines are collected here as well as (optionally) printed.
class LogCapture {
public:
    explicit LogCapture(bool alsoPrint = false);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    bool contains(std::string_view fragment) const;
    int count(LogLevel level) const;
    void clear() { entries_.clear(); }

private:
    friend class Log;
    std::vector<LogEntry> entries_;
    bool alsoPrint_;
    LogCapture* previous_;
};
