#include "eby/cebycontrol.h"

#include "eby/ebytrace.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "symi/erunmodes.h"

namespace EBY {

namespace {
constexpr int32_t kThreadTension = PARI::EBY_THREAD_TENSION;
constexpr int32_t kThreadTensionOffset = PARI::EBY_THREAD_TENSION_OFFSET;
constexpr int32_t kMachineThreadTension = PARI::TQX_THREAD_TENSION;
constexpr int32_t kUserEbyTestPattern = 131;
constexpr int32_t kUserEmbroidery = 132;

// The last published value of the parameter, effective at the temporary layer.
bool publishedValue(int32_t id, float& value) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
    if (parameter.isNull()) return false;
    const PARI::CVariant* variant = parameter->getValue(PARI::CParameter::TEMP, true);
    if (variant == nullptr || !variant->isNumeric()) return false;
    value = variant->asFloat();
    return true;
}
}  // namespace

CEbyControl::CEbyControl(std::string archive) : archive_(std::move(archive)) {}

CEbyControl::~CEbyControl() {
    if (executer_ != nullptr) executer_->terminate();
    executer_ = nullptr;
}

void CEbyControl::runCheckModuleConnection(SYMI::CConfirmationTokenPtr token) {
    executer_ = new CMDI::CCmdExecuter();
    if (executer_ == nullptr) {
        trace(TCSI::TL_ERROR, "itsCCmdExecuter is null: could not load from " + archive_);
        return;
    }
    if (!executer_->load(archive_ + "|" + kCheckScript)) {
        trace(TCSI::TL_ERROR, std::string("Embroidery is not possible: could not load script ") + kCheckScript);
        executer_->terminate();
        executer_ = nullptr;
        return;
    }
    calibrateToken_ = token;
    executer_->run(this, true);
}

void CEbyControl::onFailed() {
    trace(TCSI::TL_ERROR, "Embroidery is not possible: " + archive_ + " will not be loaded");
    executer_ = nullptr;
    calibrateToken_.release();
}

void CEbyControl::onSuccessful() {
    CMDI::CCmdExecuter::runAll(archive_);
    executer_ = nullptr;
    calibrateToken_.release();
}

bool CEbyControl::loadParamSet() {
    paramSet_ = std::make_unique<PARI::CPublicParamSetPacker>("EBY");
    if (paramSet_->load()) return true;
    trace(TCSI::TL_FATAL_ERROR, "itsCPublicParamSetPacker is null or could not load ParamSet");
    return false;
}

void CEbyControl::onRunModeEntered(int32_t runMode, int32_t subMode) {
    const bool embroidery = runMode == SYMI::RM_EMBROIDERY && subMode == 0;
    const bool service = runMode == SYMI::RM_SERVICE && (subMode == kUserEbyTestPattern || subMode == kUserEmbroidery);
    if (embroidery || service) applyEmbroideryThreadTension();
}

void CEbyControl::applyEmbroideryThreadTension() {
    float tension = 0.0f;
    float offset = 0.0f;
    if (!publishedValue(kThreadTension, tension) || !publishedValue(kThreadTensionOffset, offset)) return;
    changeSender_.sendFloat(kMachineThreadTension, tension + offset);
}

}  // namespace EBY
