#include "pari/ccmdparcheckchangeparameter.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARCheckChangeParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARCheckChangeParameter(); });
}

CCmdPARCheckChangeParameter::~CCmdPARCheckChangeParameter() { delete receiver_; }

void CCmdPARCheckChangeParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "ParamName", paramName_);
    addVariantAttribute(context, "ParamValue", value_);
}

SERI::IInputStreamer& CCmdPARCheckChangeParameter::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    paramId_ = findParamId(paramName_);
    if (paramId_ == -1 && getSession() != nullptr) logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
    return streamer;
}

SERI::IOutputStreamer& CCmdPARCheckChangeParameter::write(SERI::IOutputStreamer& streamer) {
    writeShowingExample(paramId_, paramName_, &value_, [&] { ICmd::write(streamer); });
    return streamer;
}

bool CCmdPARCheckChangeParameter::isFulfilled(const MMU::CRcPtrConst<CParameter>& requested) const {
    if (requested.isNull()) return false;
    const CVariant* value = requested->getValue(CParameter::TEMP, true);
    if (value_.isNull()) return value == nullptr || value->isNull();
    return value != nullptr && CVariant::equals(value, value_.get());
}

void CCmdPARCheckChangeParameter::execute() {
    if (paramId_ == -1) {
        fail();
        return;
    }
    if (receiver_ == nullptr) receiver_ = new CParamReceiver(this);
    receiver_->subscribe(paramId_, true);
    if (timeoutMs_ > 0) waitFor(timeoutMs_);
}

void CCmdPARCheckChangeParameter::onChangeRequest(const MMU::CRcPtrConst<CParameter>& parameter) {
    if (!isRunning() || !isFulfilled(parameter)) return;
    receiver_->subscribe(paramId_, false);
    succeed();
}

void CCmdPARCheckChangeParameter::onTimeout() {
    if (receiver_ != nullptr) receiver_->subscribe(paramId_, false);
    fail();
}

}  // namespace PARI
