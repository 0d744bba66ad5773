#include "pari/ccmdparcheckparameter.h"

#include "cmdi/icmdfactory.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARCheckParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARCheckParameter(); });
}

CCmdPARCheckParameter::~CCmdPARCheckParameter() { delete receiver_; }

void CCmdPARCheckParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "TimeoutMs", timeoutMs_);
    SERI::addAttribute(context, "ParamName", paramName_);
    addVariantAttribute(context, "ParamValue", value_);
}

SERI::IInputStreamer& CCmdPARCheckParameter::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    paramId_ = findParamId(paramName_);
    if (paramId_ == -1 && getSession() != nullptr) logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
    return streamer;
}

SERI::IOutputStreamer& CCmdPARCheckParameter::write(SERI::IOutputStreamer& streamer) {
    writeShowingExample(paramId_, paramName_, &value_, [&] { ICmd::write(streamer); });
    return streamer;
}

bool CCmdPARCheckParameter::isFulfilled(const MMU::CRcPtrConst<CParameter>& published) const {
    return holdsValue(published, value_.get());
}

void CCmdPARCheckParameter::execute() {
    if (paramId_ == -1) {
        fail();
        return;
    }
    if (const std::optional<bool> done = startPublishedWait(this, receiver_, paramId_, timeoutMs_)) {
        *done ? succeed() : fail();
    } else if (timeoutMs_ > 0) {
        waitFor(timeoutMs_);
    }
}

void CCmdPARCheckParameter::onParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter) {
    if (!isRunning() || !isFulfilled(parameter)) return;
    receiver_->subscribe(paramId_, false);
    succeed();
}

void CCmdPARCheckParameter::onTimeout() {
    if (receiver_ != nullptr) receiver_->subscribe(paramId_, false);
    fail();
}

}  // namespace PARI
