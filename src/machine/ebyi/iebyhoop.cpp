/*
 * Publishes one hoop through an atomic pointer that does not own it.
 */
#include "ebyi/iebyhoop.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace EBYI {

namespace {
std::atomic<IEbyHoop*> gHoop{nullptr};
}

void IEbyHoop::setInstance(IEbyHoop* hoop) {
    TQX_CHECK(hoop != nullptr);
    IEbyHoop* expected = nullptr;
    // The exchange succeeds only from null, so even of two racing calls just one can publish.
    TQX_CHECK(gHoop.compare_exchange_strong(expected, hoop));
}

IEbyHoop* IEbyHoop::getInstance() { return gHoop.load(); }

void IEbyHoop::clearInstanceForTest() { gHoop.store(nullptr); }

}  // namespace EBYI
