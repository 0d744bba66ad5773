/*
 * Publishes one process-wide manager through an atomic pointer and ties the emulator's life to
 * that of its thread owner. create() stores the pointer and then blocks in the emulator's
 * startup(); destroy() takes the pointer back before deleting, so instance() answers null while
 * the teardown runs. Construction registers the owner first, because the emulator is built on the
 * owner's thread.
 */
#include "pfe/cplatformemulatormgr.h"

#include <atomic>

#include "fatal/assertionfailed.h"
#include "thm/cthreadmgr.h"

namespace PFE {

namespace {
std::atomic<CPlatformEmulatorMGR*> gEmulatorManager{nullptr};
}  // namespace

void CPlatformEmulatorMGR::create(CPlatformEmulator::ImportFileNameSource importFileName) {
    TQX_CHECK(gEmulatorManager.load() == nullptr);
    // Published before the load step, which the start-up thread waits for.
    auto* manager = new CPlatformEmulatorMGR(std::move(importFileName));
    gEmulatorManager.store(manager);
    manager->emulator_->startup();
}

void CPlatformEmulatorMGR::destroy() {
    CPlatformEmulatorMGR* manager = gEmulatorManager.exchange(nullptr);
    TQX_CHECK(manager != nullptr);
    delete manager;
}

CPlatformEmulatorMGR* CPlatformEmulatorMGR::instance() { return gEmulatorManager.load(); }

CPlatformEmulatorMGR::CPlatformEmulatorMGR(CPlatformEmulator::ImportFileNameSource importFileName)
    : owner_(new CPFEThreadOwnerConfiguration()) {
    THM::CThreadMgr::instance()->registerThreadOwner(owner_);
    emulator_ = new CPlatformEmulator(owner_->getThread(), std::move(importFileName));
    TQX_CHECK(emulator_->startBehavior());
}

CPlatformEmulatorMGR::~CPlatformEmulatorMGR() {
    // The network is retired while the emulator's thread can still dispatch; the owner goes last
    // because unregistering still uses it.
    emulator_->shutdown();
    delete emulator_;
    if (THM::CThreadMgr* threads = THM::CThreadMgr::findInstance()) {
        if (owner_->findThread() != nullptr) threads->unregisterThreadOwner(owner_);
    }
    delete owner_;
}

void CPlatformEmulatorMGR::initialize(SYMI::CConfirmationTokenPtr token) { emulator_->initialize(std::move(token)); }

}  // namespace PFE
