/*
 * Prints how far a run has come, at a limited rate. Update notes the count and draws only when
 * enough time has passed, Finish writes the closing line once, and the destructor calls Finish in
 * case the owner did not. Nothing here locks, so calls from several threads must be kept apart by
 * the caller.
 */
#include "tools/sim/Progress.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>

namespace st::sim {

namespace {

constexpr int kBarWidth = 30;
constexpr std::chrono::milliseconds kRedraw{200}, kLogEvery{5000};

std::string Clock(double seconds) {
    // Rounded to the nearest second and never below 0: 59.6 gives "1:00", 3725 gives "1:02:05".
    const long s = long(std::max(0.0, seconds) + 0.5);
    char buffer[32];
    if (s >= 3600)
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buffer, sizeof buffer, "%ld:%02ld", s / 60, s % 60);
    return buffer;
}

}  // namespace

bool StderrIsTerminal() {
    return isatty(STDERR_FILENO) == 1;
}

Progress::Progress(size_t total, bool enabled, bool terminal, std::FILE* out)
    : total_(total),
      enabled_(enabled),
      terminal_(terminal),
      out_(out),
      start_(std::chrono::steady_clock::now()),
      lastDraw_(start_) {}

Progress::~Progress() {
    Finish();
}

std::string Progress::Line(size_t done, size_t total, double seconds) {
    const double share = total ? double(done) / double(total) : 1;
    // The small addend keeps a product that falls just short of a whole number from losing a cell.
    const int filled = int(share * kBarWidth + 1e-9);
    std::string bar(size_t(std::clamp(filled, 0, kBarWidth)), '#');
    bar.resize(kBarWidth, '.');
    const double rate = seconds > 0 ? double(done) / seconds : 0;
    char buffer[160];
    // 50 of 200 games after 10 seconds make 5.0 games/s, so the 150 others need "0:30 left". With
    // none or all done there is nothing to estimate, and the time spent is shown.
    if (done > 0 && done < total && rate > 0)
        std::snprintf(buffer, sizeof buffer, "[%s] %zu/%zu games  %.1f games/s  %s left", bar.c_str(), done,
                      total, rate, Clock(double(total - done) / rate).c_str());
    else
        std::snprintf(buffer, sizeof buffer, "[%s] %zu/%zu games  %.1f games/s  %s", bar.c_str(), done, total,
                      rate, Clock(seconds).c_str());
    return buffer;
}

void Progress::Update(size_t done) {
    if (!enabled_ || finished_) return;
    const auto now = std::chrono::steady_clock::now();
    // Stored before the rate check, so Finish knows the latest count even if it was not drawn.
    lastDone_ = done;
    if (now - lastDraw_ < (terminal_ ? kRedraw : kLogEvery)) return;
    lastDraw_ = now;
    const std::string line = Line(done, total_, std::chrono::duration<double>(now - start_).count());
    // The escape sequence clears the rest of the row, where a longer earlier line would otherwise
    // show through.
    if (terminal_)
        std::fprintf(out_, "\r%s\033[K", line.c_str());
    else
        std::fprintf(out_, "%s\n", line.c_str());
    std::fflush(out_);
}

void Progress::Finish() {
    if (!enabled_ || finished_) return;
    // Makes a second call, such as the destructor's, do nothing, and silences later updates.
    finished_ = true;
    const auto now = std::chrono::steady_clock::now();
    const std::string line = Line(lastDone_, total_, std::chrono::duration<double>(now - start_).count());
    if (terminal_)
        std::fprintf(out_, "\r%s\033[K\n", line.c_str());
    else
        std::fprintf(out_, "%s\n", line.c_str());
    std::fflush(out_);
}

}  // namespace st::sim
