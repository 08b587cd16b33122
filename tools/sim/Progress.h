#pragma once
// A one-line progress bar on stderr: games done, games per second and the time
// left, redrawn in place a few times a second.
#include <chrono>
#include <cstddef>
#include <cstdio>
#include <string>

namespace st::sim {

class Progress {
  public:
    // Draws only when `enabled` (the caller decides: a terminal, or --progress). On a
    // terminal the line is redrawn in place; elsewhere (a log) a new line every few seconds.
    Progress(size_t total, bool enabled, bool terminal, std::FILE* out = stderr);
    ~Progress();
    void Update(size_t done);
    // The last line, then a line break.
    void Finish();

    // The line for `done` of `total` after `seconds` (public for the tests).
    static std::string Line(size_t done, size_t total, double seconds);

  private:
    size_t total_;
    bool enabled_;
    bool terminal_;
    std::FILE* out_;
    bool finished_ = false;
    size_t lastDone_ = 0;
    std::chrono::steady_clock::time_point start_, lastDraw_;
};

// Whether stderr is a terminal.
bool StderrIsTerminal();

}  // namespace st::sim
