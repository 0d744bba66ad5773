#include "ccv/ccvtoolloader.h"

#include "ccv/ccvparameters.h"
#include "ccv/ccvtrace.h"
#include "pari/crwparamset.h"
#include "pari/iparamsetstore.h"

namespace CCV {

CCVToolLoader::CCVToolLoader(const char* prefix, int32_t nameParameter, const char* failureText)
    : prefix_(prefix), nameParameter_(nameParameter), failureText_(failureText) {
    subscribe(nameParameter_);
}

CCVToolLoader::~CCVToolLoader() { subscribe(nameParameter_, false); }

void CCVToolLoader::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (parameter->getId() != nameParameter_) return;
    const CCurrentValue name(parameter);
    if (!name.hasValue()) return;
    if (name.text() == nullptr) {
        // The name may come from the host or a script: no tool name then.
        trace(TCSI::TL_ERROR, std::string(parameter->getName()) + " is not a text; no parameter set loaded");
        return;
    }
    load(*name.text());
}

bool CCVToolLoader::load(const std::string& toolName) {
    const std::string setName = prefix_ + toolName;
    packer_ = std::make_unique<PARI::CParamSetPacker>(setName);
    PARI::IParamSetStore* store = PARI::IParamSetStore::getInstance();
    if (store == nullptr || !store->loadObject(*packer_)) {
        trace(TCSI::TL_ERROR, failureText_ + setName);
        return false;
    }
    sendAll(packer_->getParameterSet());
    return true;
}

}  // namespace CCV
