/*
 * Keeps the process-wide engine pointer in an atomic.
 */
#include "uepi/iuepmgr.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace UEPI {

namespace {
std::atomic<IUepMGR*> gEngine{nullptr};
}

void IUepMGR::setInstance(IUepMGR* manager) {
    TQX_CHECK_AS(manager != nullptr && gEngine.load() == nullptr, "uepi/iuepmgr");
    gEngine.store(manager);
}

IUepMGR* IUepMGR::getInstance() { return gEngine.load(); }

// Empties the pointer before the destructor runs; without an engine, nothing happens.
void IUepMGR::deleteInstance() { delete gEngine.exchange(nullptr); }

}  // namespace UEPI
