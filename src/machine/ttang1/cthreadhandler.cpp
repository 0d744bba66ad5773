#include "ttang1/cthreadhandler.h"

#include "pari/cparameter.h"
#include "pari/cparamsetpacker.h"
#include "pari/cpublicparamsetpacker.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "plai/ipersistencemgr.h"
#include "ttang1/ttang1trace.h"

namespace TTANG1 {

namespace {

// The highest layer set, as text; empty when none.
std::string highestText(const PARI::CParameter& parameter) {
    const PARI::CVariant* value = parameter.getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || value->isNull()) return {};
    return value->asString();
}

}  // namespace

CThreadHandler::CThreadHandler(PLAI::IPersistenceMGR* persistence) : persistence_(persistence) {
    subscribe(kCurrentThread);
}

CThreadHandler::~CThreadHandler() = default;

void CThreadHandler::calibrate(SYMI::CConfirmationTokenPtr token) {
    // Without a group that publishes the thread type the machine sews with the standard thread,
    // announced as the current one once its set has loaded.
    MMU::CRcPtrConst<PARI::CParameter> current = PARI::CMsgPARParameterChanged::getCurrentParameter(kCurrentThread);
    const std::string name = current.isNull() ? std::string(kStandardThread) : highestText(*current);
    if (!loadThread(name))
        trace(TCSI::TL_WARNING, "Thread parameters " + std::string(kPrefix) + name + " not stored");
    else if (current.isNull())
        announceCurrent(name);
    token.release();
}

void CThreadHandler::announceCurrent(const std::string& name) {
    send(MMU::CRcPtrConst<PARI::CParameter>(new PARI::CParameter(kCurrentThread, new PARI::CVariant(name))));
}

bool CThreadHandler::loadThread(const std::string& name) {
    thread_ = std::make_unique<PARI::CParamSetPacker>(kPrefix + name);
    if (persistence_ == nullptr || !persistence_->loadObject(*thread_)) return false;
    sendAll(thread_->getParameterSet());
    return true;
}

void CThreadHandler::onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) {
    MMU::CRcPtrConst<PARI::CParameter> request = message.getParameter();
    if (!request || request->getId() != kCurrentThread) return;
    const std::string name = highestText(*request);
    if (!loadThread(name)) return;
    keep(request);
    announceCurrent(name);
}

void CThreadHandler::keep(const MMU::CRcPtrConst<PARI::CParameter>& request) {
    if (group_ == nullptr) return;
    // Taken as the group takes a change, without its announcement, and stored at once: the next
    // start loads this thread.
    if (group_->getPacker().changeParameter(request).isNull()) return;
    group_->save();
}

}  // namespace TTANG1
