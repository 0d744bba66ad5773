/*
 * Keeps one handler per index in a table of atomic pointers, where registering and invoking need
 * no lock.
 */
#include "iopi/cexceptionhandlerregistry.h"

#include <atomic>

#include "tcsi/assertionfailed.h"

namespace IOPI {

namespace {

constexpr const char* kFile = "iopi\\defaultconfig\\cexceptionhandlerregistry";

// Built on first use, so registrations made during static set-up find it.
std::atomic<CExceptionHandlerRegistry::Handler>* handlers() {
    static std::atomic<CExceptionHandlerRegistry::Handler> table[CExceptionHandlerRegistry::kHandlerCount] = {};
    return table;
}

}  // namespace

void CExceptionHandlerRegistry::registerHandler(uint32_t index, Handler handler) {
    TQX_CHECK(index < kHandlerCount, kFile);
    Handler empty = nullptr;
    // Stores only into an empty slot: the first handler registered for an index stays and later
    // ones are ignored.
    handlers()[index].compare_exchange_strong(empty, handler);
}

void CExceptionHandlerRegistry::invokeHandler(uint32_t index) {
    TQX_CHECK(index < kHandlerCount, kFile);
    // Loaded once, so the pointer tested is the one called; an empty slot does nothing.
    if (Handler handler = handlers()[index].load()) handler();
}

}  // namespace IOPI
