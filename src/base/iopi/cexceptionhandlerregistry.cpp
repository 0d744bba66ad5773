#include "iopi/cexceptionhandlerregistry.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace IOPI {

namespace {

// Built on first use, so registrations made during static set-up find it.
std::atomic<CExceptionHandlerRegistry::Handler>* handlers() {
    static std::atomic<CExceptionHandlerRegistry::Handler> table[CExceptionHandlerRegistry::kHandlerCount] = {};
    return table;
}

}  // namespace

void CExceptionHandlerRegistry::registerHandler(uint32_t index, Handler handler) {
    TQX_CHECK(index < kHandlerCount);
    Handler empty = nullptr;
    handlers()[index].compare_exchange_strong(empty, handler);
}

void CExceptionHandlerRegistry::invokeHandler(uint32_t index) {
    TQX_CHECK(index < kHandlerCount);
    if (Handler handler = handlers()[index].load()) handler();
}

}  // namespace IOPI
