#include "uici/iuimainapp.h"

#include <atomic>
#include <string>

#include "fatal/assertionfailed.h"
#include "mmu/cpagespares.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uici/iuiconfirmationcb.h"
#include "uici/iuisubapp.h"
#include "uici/uicievents.h"

namespace UICI {

namespace {
std::atomic<IUIMainApp*> gMainApp{nullptr};
std::atomic<bool> gInitialUserSetupChecked{false};

// Ends the hold of the page spares that a change of sub-application opened, once the change is done.
class CSparesHoldEnd final : public IUIConfirmationCB {
public:
    void onUIConfirmDone() override { MMU::CPageSpares::instance().endHold(); }
    void onUIConfirmFailed() override {}
};

// A token below the change's: while it lives the page spares are held, so that the pages of the
// screen the old sub-application releases make the screen the new one builds.
CUIConfirmationTokenRef holdingSpares(const CUIConfirmationTokenRef& token) {
    static auto* end = new CSparesHoldEnd();  // never destroyed: a token may end while the process ends
    MMU::CPageSpares::instance().hold();
    return CUIConfirmationTokenRef(new CUIConfirmationToken(token, end));
}
}  // namespace

IUIMainApp::IUIMainApp(OMThread* thread, const char* className) : IUIReactiveAndMsgHandler(thread, className) {
    IUIMainApp* expected = nullptr;
    TQX_CHECK(gMainApp.compare_exchange_strong(expected, this));
    using C = IUIMainApp;
    auto self = [](IUIReactive& o) -> C& { return static_cast<C&>(o); };
    auto ready = state("ready");
    chart_.on<evUICIStartRunMode>(ready).action([self](IUIReactive& o) { self(o).onStartRunMode(); });
    chart_.on<evUICIPrepareModeChange>(ready).action(
        [self](IUIReactive& o, evUICIPrepareModeChange& e) { self(o).onPrepareModeChange(e.token); });
    chart_.on<evUICIEnterRunMode>(ready).action([self](IUIReactive& o, evUICIEnterRunMode& e) {
        afterModalRuns([&o, self, runMode = e.runMode, subMode = e.subMode, token = e.token] {
            self(o).onEnterRunMode(runMode, subMode, token);
        });
    });
    chart_.on<evUICIStart>(state("started")).action([](IUIReactive& o) { static_cast<C&>(o).startChildren(); });
}

IUIMainApp::~IUIMainApp() {
    IUIMainApp* self = this;
    gMainApp.compare_exchange_strong(self, nullptr);
}

IUIMainApp* IUIMainApp::getInstance() { return gMainApp.load(); }

void IUIMainApp::resetInitialUserSetupCheck() { gInitialUserSetupChecked.store(false); }

void IUIMainApp::enterRunMode(int32_t runMode, int32_t subMode, CUIConfirmationTokenRef token) {
    postOwn(new evUICIEnterRunMode(runMode, subMode, token));
}

void IUIMainApp::prepareModeChange(CUIConfirmationTokenRef token) { postOwn(new evUICIPrepareModeChange(token)); }

void IUIMainApp::onDeinitialize(CUIConfirmationTokenRef token) {
    // The one paused below setup goes too: left initialised, it would keep its
    // timers running past the end of the UI thread.
    if (paused_ != nullptr) paused_->deinitialize(token);
    paused_ = nullptr;
    if (current_ == nullptr) return;
    current_->deinitialize(token);
    current_ = nullptr;
}

void IUIMainApp::startChildren() {
    if (current_ != nullptr) current_->start();
    postOwn(new evUICIStartRunMode());
}

void IUIMainApp::onPrepareModeChange(CUIConfirmationTokenRef token) {
    if (current_ != nullptr) current_->prepareModeChange(token);
}

void IUIMainApp::onEnterRunMode(int32_t runMode, int32_t subMode, CUIConfirmationTokenRef token) {
    IUISubApp* old = current_;
    IUISubApp* next = subAppForMode(runMode, subMode);
    if (next != nullptr) {
        next->setRunMode(runMode);
        next->setSubMode(subMode);
    }
    if (old == next) return;
    const CUIConfirmationTokenRef change = holdingSpares(token);
    // The run mode the old one was entered for, before anything changes it.
    const bool leavingSetup = old != nullptr && old->runMode() == kSetupRunMode;
    if (old != nullptr) {
        if (runMode == kSetupRunMode) {
            old->requestEnterSetup();
            paused_ = old;
        } else {
            old->deinitialize(change);
        }
    }
    if (next != nullptr) {
        if (leavingSetup) {
            if (paused_ != nullptr && paused_ == next) {
                next->requestExitSetup();
            } else if (paused_ != nullptr) {
                paused_->deinitialize(change);
                next->initialize(change);
            } else {
                next->initialize(change);
            }
            paused_ = nullptr;
        } else {
            next->initialize(change);
        }
    }
    current_ = next;
}

void IUIMainApp::onStartRunMode() {
    if (current_ == nullptr) return;
    checkInitialUserSetup();
    current_->showMainWindow(current_->runMode(), current_->subMode());
}

void IUIMainApp::checkInitialUserSetup() {
    if (gInitialUserSetupChecked.load()) return;
    const MMU::CRcPtrConst<PARI::CParameter> language =
        PARI::CMsgPARParameterChanged::getCurrentParameter(kLanguageParameter);
    if (!PARI::parameterHasValue(language, PARI::CParameter::TEMP, true)) return;
    const int32_t mode = current_->runMode();
    if (mode != 0 && mode != 1 && mode != 6) return;
    const PARI::CVariant* value = language->getValue(PARI::CParameter::TEMP, true);
    // The name itself: the text form of a string value is quoted.
    const std::string text = value != nullptr && value->isString() ? value->asString() : std::string();
    if (text == "UNDEFINED" || text == "Undefined" || text == "undefined") showInitialUserSetup();
    gInitialUserSetupChecked.store(true);
}

}  // namespace UICI
