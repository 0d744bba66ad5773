/*
 * Keeps the installed device in an atomic pointer and serialises access through one recursive
 * lock. A caller constructs a CAcquire, asks isInstalled, and then passes the CAcquire to
 * getInstance, which is fatal without a device. Destroying the device clears the pointer, after
 * which another can be installed.
 */
#include "fsai/ieepromdevice.h"

#include <atomic>

#include "platform/recursivemutex.h"
#include "fatal/assertionfailed.h"

namespace FSAI {

namespace {
std::atomic<IEepromDevice*> g_device{nullptr};
}  // namespace

platform::RecursiveMutex& IEepromDevice::getLock() {
    static platform::RecursiveMutex* lock = new platform::RecursiveMutex();  // never deleted
    return *lock;
}

IEepromDevice::CAcquire::CAcquire() {
    if (g_device.load() != nullptr) {
        getLock().lock();
        locked_ = true;
    }
}

IEepromDevice::CAcquire::~CAcquire() {
    // The flag remembers what the constructor did, so the unlock matches it even if a device was
    // installed meanwhile.
    if (locked_) getLock().unlock();
}

IEepromDevice::~IEepromDevice() {
    TQX_CHECK(g_device.load() == this);
    g_device.store(nullptr);
}

bool IEepromDevice::readRaw(uint32_t, void*, uint32_t) { return false; }
bool IEepromDevice::readIdentification(std::string&) { return false; }
bool IEepromDevice::writeRaw(uint32_t, const void*, uint32_t) { return false; }

void IEepromDevice::setInstance(IEepromDevice* device) {
    IEepromDevice* expected = nullptr;
    TQX_CHECK(device != nullptr && g_device.compare_exchange_strong(expected, device));
}

void IEepromDevice::deleteInstance() {
    IEepromDevice* d = g_device.load();
    if (!d) return;
    // Waits while another thread holds the lock through its CAcquire, so no access under way loses
    // its device.
    getLock().lock();
    delete d;  // the destructor clears the pointer
    getLock().unlock();
}

bool IEepromDevice::isInstalled() { return g_device.load() != nullptr; }

IEepromDevice* IEepromDevice::getInstance(CAcquire&) {
    IEepromDevice* d = g_device.load();
    TQX_CHECK(d != nullptr);
    return d;
}

}  // namespace FSAI
