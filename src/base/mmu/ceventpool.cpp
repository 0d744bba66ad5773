#include "mmu/ceventpool.h"

#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>

#include <cxxabi.h>

#include "fatal/assertionfailed.h"

namespace MMU {

const char* eventPoolName(const std::type_info& type) {
    static std::mutex lock;
    // Never destroyed: the pools keep the names' addresses.
    static auto* names = new std::deque<std::string>();
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled != nullptr ? demangled : type.name();
    std::free(demangled);
    const size_t scope = name.rfind("::");
    if (scope != std::string::npos) name.erase(0, scope + 2);
    std::lock_guard<std::mutex> guard(lock);
    names->push_back(std::move(name));
    return names->back().c_str();
}

void checkEventSize(std::size_t asked, std::size_t own) { TQX_CHECK(asked == own); }

}  // namespace MMU
