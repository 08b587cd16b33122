/*
 * Prints each line to stdout or stderr and, while a LogCapture lives, records it there too.
 * Captures form a stack through previous_: only the newest records, and its destructor puts back
 * the one before, so they must be destroyed in reverse order of creation.
 */
#include "engine/Log.h"

#include <cstdio>
#include <mutex>

namespace st {

namespace {
std::mutex g_logMutex;
LogCapture* g_capture = nullptr;
}  // namespace

void Emit(bool error, std::string_view text) {
    // Held through both the record and the write, so lines from two threads never mix.
    std::lock_guard lock(g_logMutex);
    bool quiet = false;
    if (g_capture) {
        g_capture->entries_.push_back({error, std::string(text)});
        quiet = g_capture->quiet_;
    }
    if (!quiet) {
        std::FILE* out = error ? stderr : stdout;
        std::fwrite(text.data(), 1, text.size(), out);
        std::fputc('\n', out);
        // Flushed line by line, so a crash right after does not lose the line in the buffer.
        std::fflush(out);
    }
}

void LogLine(std::string_view text) {
    Emit(false, text);
}
void LogError(std::string_view text) {
    Emit(true, text);
}

LogCapture::LogCapture(bool quiet) : quiet_(quiet) {
    std::lock_guard lock(g_logMutex);
    previous_ = g_capture;
    g_capture = this;
}

LogCapture::~LogCapture() {
    std::lock_guard lock(g_logMutex);
    g_capture = previous_;
}

std::vector<std::string> LogCapture::Errors() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (e.error) out.push_back(e.text);
    return out;
}

std::vector<std::string> LogCapture::Lines() const {
    std::vector<std::string> out;
    for (const auto& e : entries_)
        if (!e.error) out.push_back(e.text);
    return out;
}

bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& e : entries_)
        if (e.text.find(fragment) != std::string::npos) return true;
    return false;
}

}  // namespace st
