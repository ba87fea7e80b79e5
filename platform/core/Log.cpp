/*
 * Writes log lines to stderr and, while a LogCapture exists, stores them in it. Captures form a
 * stack through previous_: the newest is active and receives the lines, and its destructor puts
 * the one before it back, so they must be destroyed in reverse order of creation. One mutex covers
 * writing a line and switching captures.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <mutex>

#include "platform/core/GameObject.h"

namespace {
LogCapture* activeCapture = nullptr;
LogLevel minimumLevel = LogLevel::Info;
std::mutex logMutex;  // scene loading prepares assets on a worker thread

const char* levelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}
}  // namespace

void Log::write(LogLevel level, std::string_view tag, std::string_view message,
                const GameObject* context) {
    std::lock_guard lock(logMutex);
    LogEntry entry{level, std::string(tag), std::string(message),
                   context ? context->name() : std::string()};
    // The level decides printing alone: with the minimum at Warning an Info line is still captured
    // but not printed. The comparison relies on LogLevel running from least to most severe.
    bool print = level >= minimumLevel;
    if (activeCapture) {
        activeCapture->entries_.push_back(entry);
        print = print && activeCapture->alsoPrint_;
    }
    if (!print) return;
    if (entry.context.empty()) {
        std::fprintf(stderr, "[%s] %s: %s\n", entry.tag.c_str(), levelName(level),
                     entry.message.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s: %s (%s)\n", entry.tag.c_str(), levelName(level),
                     entry.message.c_str(), entry.context.c_str());
    }
}

void Log::setMinimumLevel(LogLevel level) {
    minimumLevel = level;
}

LogCapture::LogCapture(bool alsoPrint) : alsoPrint_(alsoPrint) {
    std::lock_guard lock(logMutex);
    previous_ = activeCapture;
    activeCapture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(logMutex);
    activeCapture = previous_;
}

// Searches the message texts alone; tag and context are not looked at.
bool LogCapture::contains(std::string_view fragment) const {
    for (const auto& e : entries_) {
        if (e.message.find(fragment) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::count(LogLevel level) const {
    int n = 0;
    for (const auto& e : entries_) n += e.level == level;
    return n;
}
