#pragma once
// Plain log lines: ordinary and error, nothing else. Tests can capture them.
#include <string>
#include <string_view>
#include <vector>

namespace st {

void LogLine(std::string_view text);
void LogError(std::string_view text);

struct LogEntry {
    bool error = false;
    std::string text;
};

// While alive, every line is recorded here (and still printed unless quiet).
class LogCapture {
  public:
    explicit LogCapture(bool quiet = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    std::vector<std::string> Errors() const;
    std::vector<std::string> Lines() const;
    bool Contains(std::string_view fragment) const;
    void Clear() { entries_.clear(); }

  private:
    friend void Emit(bool, std::string_view);
    std::vector<LogEntry> entries_;
    bool quiet_;
    LogCapture* previous_;
};

}  // namespace st
