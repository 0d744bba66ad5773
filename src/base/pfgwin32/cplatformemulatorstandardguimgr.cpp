#include "pfgwin32/cplatformemulatorstandardguimgr.h"

#include "fatal/assertionfailed.h"
#include "pfgwin32/cguienvironment.h"
#include "pfgwin32/cguienvironmentcreator.h"
#include "pfgwin32/coperatingitemcontrol.h"
#include "pfgwin32/coperatingitemlist.h"
#include "pfgwin32/pfgwin32trace.h"
#include "platform/controlwindows.h"
#include "platform/registrystore.h"
#include "thm/cthreadmgr.h"

namespace PFGWin32 {

namespace {
CPlatformEmulatorStandardGuiMGR* gInstance = nullptr;
std::unique_ptr<platform::ControlWindows>& givenWindows() {
    static std::unique_ptr<platform::ControlWindows> windows;
    return windows;
}
}  // namespace

bool CPlatformEmulatorStandardGuiMGR::isDisplayItemsEnabled() {
    platform::RegistryStore& store = platform::RegistryStore::instance();
    // A missing key is made with its value in one write (the store syncs each write).
    if (!store.keyExists(kKey)) {
        store.setDword(kKey, "DisplayItems", 0);
        return false;
    }
    uint32_t type = 0;
    std::vector<uint8_t> data;
    // Read as the four bytes of a DWORD: a value that does not fit them counts as missing.
    if (!store.queryValue(kKey, "DisplayItems", type, data) || data.size() > 4) {
        if (!store.setDword(kKey, "DisplayItems", 0)) trace(TCSI::TL_ERROR, "DisplayItems could not be written");
        return false;
    }
    uint8_t bytes[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < data.size(); ++i) bytes[i] = data[i];
    return (bytes[0] | bytes[1] | bytes[2] | bytes[3]) != 0;
}

void CPlatformEmulatorStandardGuiMGR::useWindows(std::unique_ptr<platform::ControlWindows> windows) {
    givenWindows() = std::move(windows);
}

void CPlatformEmulatorStandardGuiMGR::createInstance() {
    if (!isDisplayItemsEnabled()) return;
    TQX_CHECK(gInstance == nullptr);
    gInstance = new CPlatformEmulatorStandardGuiMGR();
}

void CPlatformEmulatorStandardGuiMGR::deleteInstance() {
    delete gInstance;
    gInstance = nullptr;
}

CPlatformEmulatorStandardGuiMGR* CPlatformEmulatorStandardGuiMGR::getInstance() { return gInstance; }

CPlatformEmulatorStandardGuiMGR::CPlatformEmulatorStandardGuiMGR() {
    THM::CThreadMgr::instance()->registerThreadOwner(&owner_);
    if (givenWindows()) {
        windows_ = std::move(givenWindows());
    } else {
        bool headless = false;
        windows_ = platform::ControlWindows::create(headless);
        if (headless) trace(TCSI::TL_WARNING, "no display for the control window: it runs headless");
    }
    creator_ = std::make_unique<CGuiEnvironmentCreator>(owner_.getThread());
    TQX_CHECK(creator_->startBehavior());
    creator_->startGui(windows_.get());
    environment_ = creator_->releaseEnvironment();
}

CPlatformEmulatorStandardGuiMGR::~CPlatformEmulatorStandardGuiMGR() {
    // The bridge's receivers leave first, then the window thread ends.
    delete environment_;
    creator_.reset();
    if (windows_) windows_->post([] { COperatingItemList::attach(nullptr); });
    windows_.reset();
    COperatingItemControl::clearAll();
}

}  // namespace PFGWin32
