/*
 * Gives a screen its shared helpers: one retained close action, a parameter cache made on demand,
 * and models that tie visibility to a text parameter. A cheat model obtains its adapter through
 * the virtual parameterAdapter(), so a screen that overrides this also decides what the model
 * observes. isVisible() reads the parameter on each call and caches no answer.
 */
#include "uici/iuiwinadapter.h"

#include "fatal/assertionfailed.h"
#include "msbi/cmsgsysteminitialized.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "uici/cuiparamadapter.h"
#include "uici/cuiparameters.h"
#include "uici/iuimainapp.h"

namespace UICI {

IUIWinAdapter::CUIActionClose::CUIActionClose(IUIWinAdapter* adapter) : adapter_(adapter) {
    TQX_CHECK(adapter_ != nullptr);
}

void IUIWinAdapter::CUIActionClose::perform(peg::PegThing*) { adapter_->close(); }

IUIWinAdapter::CUIModelCheatVisible::CUIModelCheatVisible(CUIParamAdapter* text, const char* name)
    : name_(name ? name : "") {
    TQX_CHECK(text != nullptr);
    UIF::exchangeObserved(text_, text, this);
}

IUIWinAdapter::CUIModelCheatVisible::~CUIModelCheatVisible() {
    UIF::exchangeObserved(text_, static_cast<CUIParamAdapter*>(nullptr), this);
}

bool IUIWinAdapter::CUIModelCheatVisible::isVisible() {
    const MMU::CRcPtrConst<PARI::CParameter> text = text_->parameter();
    // Checked first, as the value fetched below is dereferenced without a null test.
    if (!PARI::parameterHasValue(text, PARI::CParameter::TEMP, true)) return false;
    const PARI::CVariant* value = text->getValue(PARI::CParameter::TEMP, true);
    // The type test comes before asString(); the comparison is exact, so case and blanks count.
    return value->isString() && value->asString() == name_;
}

// The adapter takes a reference of its own, given back in the destructor.
IUIWinAdapter::IUIWinAdapter() : closeAction_(new CUIActionClose(this)) { closeAction_->retain(); }

IUIWinAdapter::~IUIWinAdapter() {
    closeAction_->release();
    delete parameters_;
}

CUIParamAdapter* IUIWinAdapter::parameterAdapter(int32_t number) { return parameters().adapter(number); }

CUIParameters& IUIWinAdapter::parameters() {
    if (!parameters_) parameters_ = new CUIParameters();
    return *parameters_;
}

IMIEMapAction* IUIWinAdapter::encoderActionMap() {
    IUIMainApp* app = IUIMainApp::getInstance();
    return app ? app->encoderActionMap() : nullptr;
}

IUIWinAdapter::CUIModelCheatVisible* IUIWinAdapter::createCheatVisibleModel(const char* name) {
    return new CUIModelCheatVisible(parameterAdapter(CUIModelCheatVisible::kWelcomeText), name);
}

IUIWinAdapter::CUIModelCheatVisible* IUIWinAdapter::createDebugVisibleModel() {
    return createCheatVisibleModel(MSBI::CMsgSystemInitialized::kDebugText);
}

}  // namespace UICI
