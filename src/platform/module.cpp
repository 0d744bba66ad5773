#include "platform/module.h"

#include <dlfcn.h>

#include <cstdio>
#include <map>
#include <mutex>
#include <string>

namespace platform {

void* moduleEntry(const char* file, const char* symbol) {
    static std::mutex lock;
    static std::map<std::string, void*> loaded;  // by file; null when it failed
    std::lock_guard<std::mutex> guard(lock);
    auto it = loaded.find(file);
    if (it == loaded.end()) {
        void* handle = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) std::fprintf(stderr, "Error: %s\n", ::dlerror());
        it = loaded.emplace(file, handle).first;
    }
    if (it->second == nullptr) return nullptr;
    void* entry = ::dlsym(it->second, symbol);
    if (entry == nullptr) std::fprintf(stderr, "Error: module %s has no %s\n", file, symbol);
    return entry;
}

}  // namespace platform
