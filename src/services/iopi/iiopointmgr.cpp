/*
 * Gives the manager interface its default behaviour and holds the one installed manager. Some
 * defaults answer null or an empty name, while looking up, registering or unregistering a point
 * ends in assertionFailed unless a derived class overrides it.
 */
#include "iopi/iiopointmgr.h"

#include <atomic>

#include "tcsi/assertionfailed.h"

namespace IOPI {

namespace {

constexpr const char* kFile = "iopi\\defaultconfig\\iiopointmgr";

std::atomic<IIOPointMGR*> gInstance{nullptr};

}  // namespace

IAsyncSerialInputOutput* IIOPointMGR::getAsyncSerialInputOutput(int32_t) { return nullptr; }

std::string IIOPointMGR::getFirstIOPointName() { return std::string(); }

// Nothing is returned after assertionFailed, so this relies on that call not coming back.
IIOPoint* IIOPointMGR::getIOPoint(const std::string&) { assertionFailed(kFile, __LINE__); }

std::string IIOPointMGR::getNextIOPointName() { return std::string(); }

ISpeedMeasuring* IIOPointMGR::getSpeedMeasuring() { return nullptr; }

void IIOPointMGR::registerIOPoint(const std::string&, IIOPoint*, bool) { assertionFailed(kFile, __LINE__); }

void IIOPointMGR::registerIOPoint(const std::string&, IIOPoint*) { assertionFailed(kFile, __LINE__); }

bool IIOPointMGR::unregisterIOPoint(const char*) { assertionFailed(kFile, __LINE__); }

// Takes ownership: deleteInstance() deletes the manager, so it must come from new.
void IIOPointMGR::setInstance(IIOPointMGR* manager) {
    TQX_CHECK(manager != nullptr, kFile);
    IIOPointMGR* expected = nullptr;
    // Compare and store are one step, so of two threads installing a manager only one succeeds.
    TQX_CHECK(gInstance.compare_exchange_strong(expected, manager), kFile);
}

IIOPointMGR* IIOPointMGR::getInstance() { return gInstance.load(); }

void IIOPointMGR::deleteInstance() {
    // Emptying the slot first lets a new manager be installed afterwards.
    IIOPointMGR* manager = gInstance.exchange(nullptr);
    TQX_CHECK(manager != nullptr, kFile);
    delete manager;
}

}  // namespace IOPI
