#include "fatal/assertionfailed.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/thread.h"

namespace {
std::atomic<AssertionHook> gHook{nullptr};

std::string sourceName(const char* path) {
    const std::string p = path ? path : "";
    const size_t slash = p.find_last_of("/\\");
    const size_t begin = slash == std::string::npos ? 0 : slash + 1;
    std::string stem = p.substr(begin);
    if (const size_t dot = stem.rfind('.'); dot != std::string::npos) stem.erase(dot);
    if (slash == std::string::npos || slash == 0) return stem;
    const size_t prev = p.find_last_of("/\\", slash - 1);
    const size_t pkgBegin = prev == std::string::npos ? 0 : prev + 1;
    return p.substr(pkgBegin, slash - pkgBegin) + "\\defaultconfig\\" + stem;
}
}  // namespace

void setAssertionHook(AssertionHook hook) { gHook.store(hook); }

void assertionFailed(const char* file, int32_t line) {
    const uint32_t tid = platform::Thread::currentId();
    std::fprintf(stderr, "Assertion failed! (%s:%d)\n", file ? file : "", static_cast<int>(line));
    std::fflush(stderr);
    if (AssertionHook hook = gHook.load()) hook(tid, file, line);
    std::fflush(stdout);
    std::_Exit(EXIT_FAILURE);
}

void assertionFailedAt(const char* path, int32_t line) { assertionFailed(sourceName(path).c_str(), line); }
