#include "pari/ccmdparpushpopparameter.h"

#include "cmdi/ccmdsession.h"
#include "cmdi/icmdfactory.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/parcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARPushPopParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(kClassName,
                                                     []() -> CMDI::ICmd* { return new CCmdPARPushPopParameter(); });
}

bool CCmdPARPushPopParameter::CContext::push(int32_t id) {
    saved_.push_back(CMsgPARParameterChanged::getCurrentParameter(id));
    return true;
}

bool CCmdPARPushPopParameter::CContext::pop(int32_t id) {
    for (auto it = saved_.begin(); it != saved_.end(); ++it) {
        if (it->isNull() || (*it)->getId() != id) continue;
        const MMU::CRcPtrConst<CParameter> parameter = *it;
        saved_.erase(it);
        send(parameter);
        return true;
    }
    return false;
}

void CCmdPARPushPopParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
    SERI::addAttribute(context, "Push", push_);
}

SERI::IInputStreamer& CCmdPARPushPopParameter::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    paramId_ = findParamId(paramName_);
    if (paramId_ == -1 && getSession() != nullptr) logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
    return streamer;
}

SERI::IOutputStreamer& CCmdPARPushPopParameter::write(SERI::IOutputStreamer& streamer) {
    if (paramId_ != -1) return ICmd::write(streamer);
    const std::string name = paramName_;
    paramName_ = paramNameOf(kExampleParamId);
    ICmd::write(streamer);
    paramName_ = name;
    return streamer;
}

CCmdPARPushPopParameter::CContext* CCmdPARPushPopParameter::getContext() {
    CMDI::CCmdSession* session = getSession();
    if (session == nullptr) return nullptr;
    CContext* context = session->getContext<CContext>();
    if (context == nullptr) {
        context = new CContext();
        session->addContext(context);
    }
    return context;
}

void CCmdPARPushPopParameter::execute() {
    CContext* context = getContext();
    if (paramId_ == -1 || context == nullptr) {
        fail();
        return;
    }
    if (push_ ? context->push(paramId_) : context->pop(paramId_)) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace PARI
