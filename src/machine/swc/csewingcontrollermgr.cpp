/*
 * Connects the machine's life cycle and mode changes to the sewing subsystem. Creation makes the
 * stitch manager and then the mode changer; after that, nearly every request is passed on to the
 * mode changer, which also receives the confirmation token. The mode changer must therefore exist
 * before a mode is entered and is removed again on termination. Two further functions classify a
 * pair of run mode and sub mode as sewing or standby by comparing numbers alone, without touching
 * the parts.
 */
#include "swc/csewingcontrollermgr.h"

#include "fatal/assertionfailed.h"
#include "msbi/imsgbusmgr.h"
#include "plai/ipersistencemgr.h"
#include "swc/cstitchmanager.h"
#include "swc/cswcmodechanger.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

// Run modes, a separate scale from the sub modes below. The same number can occur in both: 6 is
// kMgrStitchRegulator here and kMgrDqpSewing there, and the compiler does not object to a mix-up
// because both are plain int32_t values.
enum : int32_t {
    kMgrSewing = 0,
    kMgrService = 2,
    kMgrSetup = 3,
    kMgrProductionTest = 4,
    kMgrStitchRegulator = 6,
};
enum : int32_t {
    kMgrFreeHand = 5,
    kMgrDqpSewing = 6,
    kMgrUserSewing = 91,
    kMgrAdjustmentBalance = 92,
    kMgrResetTension = 99,
    kMgrResetToFactorySewing = 100,
    kMgrResetToFactoryTqx = 102,
    kMgrTestStitchoutButtonhole = 138,
};

// Sub modes 0 and 1 are left out on purpose of the callers: they count as sewing only in some run
// modes, so isSewingMode adds them through isMgrIdleSubMode where they apply.
bool isMgrSewingSubMode(int32_t subMode) {
    switch (subMode) {
        case kMgrFreeHand:
        case kMgrDqpSewing:
        case kMgrUserSewing:
        case kMgrAdjustmentBalance:
        case kMgrResetTension:
        case kMgrResetToFactorySewing:
        case kMgrResetToFactoryTqx:
        case kMgrTestStitchoutButtonhole:
            return true;
        default:
            return false;
    }
}

bool isMgrIdleSubMode(int32_t subMode) { return subMode == 0 || subMode == 1; }

}  // namespace

CSewingControllerMGR::CSewingControllerMGR() = default;

CSewingControllerMGR::~CSewingControllerMGR() {
    // Clears the global instance only if it is this object, so destroying a second manager does
    // not unregister the one in use.
    if (SWCI::ISewingControllerMGR::getInstance() == this) SWCI::ISewingControllerMGR::clearInstance();
}

CStitchManager* CSewingControllerMGR::createStitchManager(OMThread* thread) { return new CStitchManager(thread); }

CSwcModeChanger* CSewingControllerMGR::createModeChanger(CStitchManager* stitchManager, OMThread* thread) {
    return new CSwcModeChanger(getName(), stitchManager, this, thread);
}

void CSewingControllerMGR::doCreateSubSystem() {
    SWCI::ISewingControllerMGR* owner = SWCI::ISewingControllerMGR::getInstance();
    // Prefers the thread of the registered instance, and falls back to this object's own thread
    // when none is registered.
    OMThread* thread = owner != nullptr ? owner->getThread() : getThread();
    // Has to come first, because the mode changer is given the stitch manager at construction.
    itsCStitchManager_ = createStitchManager(thread);
    itsCSwcModeChanger_ = createModeChanger(itsCStitchManager_, thread);
}

bool CSewingControllerMGR::doResolveRelations() {
    // One of the two services is enough; the answer is false only when both are absent.
    return MSBI::IMsgBusMGR::instance() != nullptr || PLAI::IPersistenceMGR::getInstance() != nullptr;
}

bool CSewingControllerMGR::doReadConfiguration() {
    // Fatal if doCreateSubSystem has not run before.
    TQX_CHECK(itsCSwcModeChanger_ != nullptr);
    return itsCSwcModeChanger_->readConfiguration();
}

void CSewingControllerMGR::doInitialize(SYMI::CConfirmationTokenPtr token) {
    TQX_CHECK(itsCStitchManager_ != nullptr && itsCSwcModeChanger_ != nullptr);
    // Both results are stored before they are tested, so the mode changer is initialized even when
    // the stitch manager fails. Joining the two calls with && would skip the second one.
    const bool stitchManager = itsCStitchManager_->startBehavior();
    const bool modeChanger = itsCSwcModeChanger_->initialize();
    // Reports only failure on the token, and once even if both steps failed.
    if (!stitchManager || !modeChanger) token->confirmFailed();
}

void CSewingControllerMGR::onEmbroideryModeEntered(SYMI::CConfirmationTokenPtr token) {
    // The token is moved into the mode changer, which has to confirm it from then on; it must not
    // be used here afterwards.
    itsCSwcModeChanger_->enterEmbroideryMode(std::move(token));
}

void CSewingControllerMGR::onSewingModeEntered(SYMI::CConfirmationTokenPtr token) {
    itsCSwcModeChanger_->enterSewingMode(std::move(token));
}

void CSewingControllerMGR::doEnterServiceMode(int32_t subMode, SYMI::CConfirmationTokenPtr token) {
    switch (subMode) {
        case kMgrFreeHand:
            itsCSwcModeChanger_->enterFreeHandSewing(std::move(token));
            break;
        case kMgrDqpSewing:
            itsCSwcModeChanger_->enterDqpSewingMode(std::move(token));
            break;
        case kMgrUserSewing:
        // These sub modes differ in number only as far as this manager is concerned: together with
        // kMgrUserSewing they enter the ordinary sewing mode.
        case kMgrResetTension:
        case kMgrResetToFactorySewing:
        case kMgrResetToFactoryTqx:
        case kMgrTestStitchoutButtonhole:
            onSewingModeEntered(std::move(token));
            break;
        case kMgrAdjustmentBalance:
            enterServiceBalanceAdjustmentMode(std::move(token));
            break;
        default:
            break;
    }
}

void CSewingControllerMGR::doEnterStitchRegulatorMode(int32_t subMode, SYMI::CConfirmationTokenPtr token) {
    if (subMode == kMgrFreeHand) {
        itsCSwcModeChanger_->enterFreeHandSewing(std::move(token));
    } else if (subMode == kMgrDqpSewing) {
        itsCSwcModeChanger_->enterDqpSewingMode(std::move(token));
    }
}

void CSewingControllerMGR::enterServiceBalanceAdjustmentMode(SYMI::CConfirmationTokenPtr token) {
    itsCSwcModeChanger_->enterServiceBalanceAdjustmentMode(std::move(token));
}

void CSewingControllerMGR::doStart() { itsCSwcModeChanger_->doStart(); }

void CSewingControllerMGR::doPrepareModeChange(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr) {
    itsCSwcModeChanger_->prepareModeChange(runMode, subMode);
}

void CSewingControllerMGR::doPrepareTerminate(SYMI::CConfirmationTokenPtr token) {
    trace(TCSI::TL_INFO, "  confirmDone() from CSewingControllerMGR->doPrepareTerminateAndConfirm() ");
    itsCSwcModeChanger_->prepareTerminate(std::move(token));
}

void CSewingControllerMGR::doTerminate() {
    // Makes a repeated call, or one before creation, do nothing.
    if (itsCSwcModeChanger_ == nullptr) return;
    // The thread ends right after the terminate phase, before a posted event would be taken:
    // the parts and the mode changer go now, on this thread (its queued events go with it).
    itsCSwcModeChanger_->releaseParts();
    delete itsCSwcModeChanger_;
    // Resetting the pointer lets isSewingModeActive and isSilent answer false after termination
    // instead of reaching a deleted object.
    itsCSwcModeChanger_ = nullptr;
    itsCStitchManager_ = nullptr;
}

bool CSewingControllerMGR::isSewingModeActive() {
    return itsCSwcModeChanger_ != nullptr && itsCSwcModeChanger_->isSewingModeActive();
}

bool CSewingControllerMGR::isSilent() { return itsCSwcModeChanger_ != nullptr && itsCSwcModeChanger_->isSilent(); }

// Standby is not simply the opposite of sewing. In run mode 0, sub mode 7 is standby and sub mode
// 5 is sewing. In run mode 2, sub mode 0 is neither: it is excluded here as idle and is not
// accepted by isSewingMode. Setup is standby whatever the sub mode.
bool CSewingControllerMGR::isStandbyMode(int32_t runMode, int32_t subMode) {
    switch (runMode) {
        case kMgrSewing:
        case kMgrService:
        case kMgrProductionTest:
        case kMgrStitchRegulator:
            return !isMgrSewingSubMode(subMode) && !isMgrIdleSubMode(subMode);
        case kMgrSetup:
            return true;
        default:
            return false;
    }
}

// Idle sub modes count as sewing only under kMgrSewing and kMgrStitchRegulator. So run mode 0 with
// sub mode 1 gives true, while run mode 4 with sub mode 1 gives false and needs a listed sub mode
// such as 91.
bool CSewingControllerMGR::isSewingMode(int32_t runMode, int32_t subMode) {
    switch (runMode) {
        case kMgrSewing:
        case kMgrStitchRegulator:
            return isMgrSewingSubMode(subMode) || isMgrIdleSubMode(subMode);
        case kMgrService:
        case kMgrProductionTest:
            return isMgrSewingSubMode(subMode);
        default:
            return false;
    }
}

}  // namespace SWC
