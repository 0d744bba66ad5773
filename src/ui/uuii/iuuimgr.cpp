/*
 * Publishes one UI manager for the process and gives it a window manager, falling back to a
 * default whose root and application window are both the presentation manager.
 */
#include "uuii/iuuimgr.h"

#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "symi/cmanagerinstance.h"

namespace UUII {

namespace {
// Constant-initialised, so it is ready before any dynamic initialiser runs.
constinit SYMI::CManagerInstance<IUUIMGR> gManager{"uuii\\defaultconfig\\iuuimgr"};
}  // namespace

peg::PegThing* IUUIMGR::CDefaultWindowManager::rootWindow() { return peg::getPresentationManager(); }

peg::PegThing* IUUIMGR::CDefaultWindowManager::applicationWindow() { return peg::getPresentationManager(); }

IUUIMGR::IUUIMGR() = default;
IUUIMGR::~IUUIMGR() = default;

IUUIWindowManager* IUUIMGR::getWindowManager() {
    // After setWindowManager(nullptr) this branch runs again and returns the default made earlier,
    // not a new one.
    if (windowManager_ == nullptr) {
        if (!defaultWindowManager_) defaultWindowManager_ = std::make_unique<CDefaultWindowManager>();
        windowManager_ = defaultWindowManager_.get();
    }
    return windowManager_;
}

void IUUIMGR::setWindowManager(IUUIWindowManager* manager) { windowManager_ = manager; }

void IUUIMGR::registerInstance(IUUIMGR* owner) { gManager.set(owner); }

void IUUIMGR::clearInstance() { gManager.clear(); }

IUUIMGR* getUuiThreadOwner() { return gManager.getAndRelate(); }

}  // namespace UUII
