/*
 * Publishes the one window geometry object through an atomic pointer. The static getters read that
 * pointer and forward to the virtual methods, with fallback results when it is null.
 */
#include "umsi/iwindowdata.h"

#include <atomic>

#include "fatal/assertionfailed.h"

namespace UMSI {

namespace {
std::atomic<IWindowData*> gInstance{nullptr};
}  // namespace

IWindowData::IWindowData() {
    IWindowData* none = nullptr;
    // Succeeds only while the pointer is still null.
    TQX_CHECK(gInstance.compare_exchange_strong(none, this));
}

IWindowData::~IWindowData() {
    IWindowData* self = this;
    // Clears the pointer only if it refers to this object.
    gInstance.compare_exchange_strong(self, nullptr);
}

IWindowData* IWindowData::getInstance() { return gInstance.load(); }

bool IWindowData::getEdges(const std::string& name, int16_t& start, int16_t& stop) {
    IWindowData* data = gInstance.load();
    // Without an instance, start and stop are left unchanged.
    return data != nullptr && data->getWindowEdges(name, start, stop);
}

int16_t IWindowData::getSize(const std::string& name) {
    IWindowData* data = gInstance.load();
    return data != nullptr ? data->getWindowSize(name) : -1;
}

}  // namespace UMSI
