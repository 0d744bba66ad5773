#include "emmcmd/ceepromparametercmd.h"

#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "tcsi/ctracesource.h"

namespace EMMCmd {

CEepromParameterCmd::~CEepromParameterCmd() = default;

void CEepromParameterCmd::CChangeReceiver::onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    command_->onParameterChanged(message);
}

void CEepromParameterCmd::execute() {
    const int32_t id = PARI::CParamInfo::getId(paramName_.c_str());
    if (id == -1) {
        logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
        fail();
        return;
    }
    IModuleEepromParameters* parameters = IModuleEepromParameters::getInstance();
    // Subscribed and active before the exchange starts: the answer may come at once.
    if (!changes_) changes_ = std::make_unique<CChangeReceiver>(this);
    id_ = id;
    changes_->subscribe(id_);
    parameters->setActive(true);
    if (!request(*parameters)) {
        parameters->setActive(false);
        changes_->subscribe(id_, false);
        id_ = -1;
        logError(paramName_ + " is not in module-parameter list", TCSI::TL_ERROR);
        fail();
        return;
    }
    waitFor(kTimeoutMs);
}

void CEepromParameterCmd::onParameterChanged(const PARI::CMsgPARParameterChanged& message) {
    if (!isRunning() || id_ < 0) return;
    const MMU::CRcPtrConst<PARI::CParameter> parameter = message.getParameter();
    if (parameter.isNull() || parameter->getId() != id_) return;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || value->isNull()) return;
    stopWaiting();
    cancelTimeout();
    succeed();
}

void CEepromParameterCmd::stopWaiting() {
    if (IModuleEepromParameters::hasInstance()) IModuleEepromParameters::getInstance()->setActive(false);
    if (changes_ && id_ >= 0) changes_->subscribe(id_, false);
    id_ = -1;
}

void CEepromParameterCmd::onTimeout() {
    if (!isRunning()) return;
    stopWaiting();
    fail();
}

void CEepromParameterCmd::onCancel() { stopWaiting(); }

}  // namespace EMMCmd
