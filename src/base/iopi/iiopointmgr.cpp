/*
 * Keeps the process-wide manager pointer and gives the registry's non-pure methods their defaults:
 * the optional queries yield null or an empty name, while getIOPoint, registering and
 * unregistering are fatal unless a derived manager overrides them.
 */
#include "iopi/iiopointmgr.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace IOPI {

namespace {

std::atomic<IIOPointMGR*> gInstance{nullptr};

}  // namespace

IAsyncSerialInputOutput* IIOPointMGR::getAsyncSerialInputOutput(int32_t) { return nullptr; }

std::string IIOPointMGR::getFirstIOPointName() { return std::string(); }

IIOPoint* IIOPointMGR::getIOPoint(const std::string&) { TQX_FATAL(); }

std::string IIOPointMGR::getNextIOPointName() { return std::string(); }

ISpeedMeasuring* IIOPointMGR::getSpeedMeasuring() { return nullptr; }

void IIOPointMGR::registerIOPoint(const std::string&, IIOPoint*, bool) { TQX_FATAL(); }

void IIOPointMGR::registerIOPoint(const std::string&, IIOPoint*) { TQX_FATAL(); }

bool IIOPointMGR::unregisterIOPoint(const char*) { TQX_FATAL(); }

void IIOPointMGR::setInstance(IIOPointMGR* manager) {
    TQX_CHECK(manager != nullptr);
    IIOPointMGR* expected = nullptr;
    // Check and store are one atomic step, so of two threads installing at once just one succeeds
    // and the other ends fatally.
    TQX_CHECK(gInstance.compare_exchange_strong(expected, manager));
}

IIOPointMGR* IIOPointMGR::getInstance() { return gInstance.load(); }

void IIOPointMGR::deleteInstance() {
    // The pointer is taken out before the delete, so getInstance no longer hands out this manager;
    // pointers fetched earlier become invalid.
    IIOPointMGR* manager = gInstance.exchange(nullptr);
    TQX_CHECK(manager != nullptr);
    delete manager;
}

}  // namespace IOPI
