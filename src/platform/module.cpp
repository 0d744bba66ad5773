#include "platform/module.h"

#include <dlfcn.h>
#include <limits.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

namespace platform {

namespace {

// The module's file in the running program's own folder, where it is there. A bare name is
// otherwise looked up by the loader, through the search path of the object that calls dlopen,
// which an interposed dlopen (the sanitizers') is.
std::string besideProgram(const char* file) {
    if (std::strchr(file, '/') != nullptr) return file;
    char exe[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n <= 0) return file;
    std::string path(exe, static_cast<size_t>(n));
    path.erase(path.rfind('/') + 1);
    path += file;
    return ::access(path.c_str(), F_OK) == 0 ? path : std::string(file);
}

}  // namespace

void* moduleEntry(const char* file, const char* symbol) {
    static std::mutex lock;
    static std::map<std::string, void*> loaded;  // by file; null when it failed
    std::lock_guard<std::mutex> guard(lock);
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        void* handle = ::dlopen(besideProgram(file).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) std::fprintf(stderr, "Error: %s\n", ::dlerror());
        it = loaded.emplace(file, handle).first;
    }
    if (it->second == nullptr) return nullptr;
    void* entry = ::dlsym(it->second, symbol);
    if (entry == nullptr) std::fprintf(stderr, "Error: module %s has no %s\n", file, symbol);
    return entry;
}

}  // namespace platform
