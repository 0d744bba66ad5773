/*
 * Holds the one sub-application whose parameter cache serves the shared models, in an atomic
 * pointer that is offered and withdrawn by compare-and-exchange. The getters fetch that cache on
 * every call and pass it to the model's instance(), so a host must be on offer even when the model
 * was made earlier.
 */
#include "uicsew/sharedmodels.h"

#include <atomic>

#include "fatal/assertionfailed.h"
#include "uici/cuiparameters.h"
#include "uici/iuisubapp.h"
#include "uicsew/cuicsewmodelattributeschanged.h"
#include "uicsew/cuicsewmodelhaspatternnumber.h"
#include "uicsew/cuicsewmodelisdarningstitch.h"
#include "uicsew/cuicsewmodelstitchplatealerted.h"

namespace UICSew {

namespace {

std::atomic<UICI::IUISubApp*> gHost{nullptr};

}  // namespace

void offerSharedModelParameters(UICI::IUISubApp* app) {
    UICI::IUISubApp* none = nullptr;
    gHost.compare_exchange_strong(none, app);
}

void withdrawSharedModelParameters(UICI::IUISubApp* app) {
    UICI::IUISubApp* own = app;
    // Succeeds just for the current host, so a sub-application whose offer was not taken can
    // withdraw without harm.
    gHost.compare_exchange_strong(own, nullptr);
}

UICI::CUIParameters& sharedModelParameters() {
    UICI::IUISubApp* host = gHost.load();
    TQX_CHECK(host != nullptr);
    return host->parameters();
}

CUICSewModelStitchPlateAlerted* getStitchPlateAlertedModel() {
    return CUICSewModelStitchPlateAlerted::instance(&sharedModelParameters());
}

CUICSewModelIsDarningStitch* getIsDarningStitchModel() {
    return CUICSewModelIsDarningStitch::instance(&sharedModelParameters());
}

CUICSewModelHasPatternNumber* getHasPatternNumberModel() {
    return CUICSewModelHasPatternNumber::instance(&sharedModelParameters());
}

CUICSewModelAttributesChanged* getAttributesChangedModel() {
    return CUICSewModelAttributesChanged::instance(&sharedModelParameters());
}

}  // namespace UICSew
