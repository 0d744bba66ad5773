#include "pari/cmsgparchangeparameter.h"

#include <type_traits>

#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cparamreceivertable.h"
#include "pari/cvariant.h"
#include "pari/iparameterset.h"
#include "pari/parammsgsupport.h"
#include "fatal/assertionfailed.h"

namespace PARI {

namespace {

CParamReceiverTable& receivers() {
    static auto* table = new CParamReceiverTable();
    return *table;
}
}  // namespace

TQX_MSGI_DEFINE_POOL(CMsgPARChangeParameter, 256, "pari\\defaultconfig\\cmsgparchangeparameter")

CMsgPARChangeParameter::CMsgPARChangeParameter() = default;

CMsgPARChangeParameter::CMsgPARChangeParameter(const MMU::CRcPtrConst<CParameter>& parameter) {
    TQX_CHECK(!parameter.isNull());
    parameter_ = CParameter::clone(parameter.get());
    parameter_->addRef();
}

CMsgPARChangeParameter::~CMsgPARChangeParameter() {
    if (parameter_ != nullptr) parameter_->release();
}

void CMsgPARChangeParameter::describeAttributes(SERI::ISerContext& context) {
    describeParameterAttribute(context, parameter_);
}

void CMsgPARChangeParameter::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgPARChangeParameterReceiver*>(receiver)->onMsgPARChangeParameter(this);
}

MSGI::IMsgChannel& CMsgPARChangeParameter::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgPARChangeParameter");
    return *channel;
}

MSGI::IMsgChannel* CMsgPARChangeParameter::getChannel() { return &channel(); }

MSGI::IMessage* CMsgPARChangeParameter::creator(bool pooled) { return create(pooled); }

void CMsgPARChangeParameter::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgPARChangeParameter", &CMsgPARChangeParameter::creator);
}

uint32_t CMsgPARChangeParameter::getReceiverCount(int32_t id) { return receivers().getReceiverCount(id); }

bool CMsgPARChangeParameter::deliver(MSGI::IMsgReceiverList&, MSGI::IMsgReceiver* target) {
    if (parameter_ == nullptr) {
        // Only a message read from outside can lack its parameter: refused.
        traceMissingParameter(getClassName());
        return false;
    }
    return receivers().deliver(this, parameter_->getId(), target);
}

void CMsgPARChangeParameter::traceSend(TCSI::CTraceSource& source) {
    traceParameterMessage(source, this, parameter_, false);
}

MMU::CRcPtrConst<CParameter> CMsgPARChangeParameter::getParameter() const {
    return MMU::CRcPtrConst<CParameter>(parameter_);
}

// ------------------------------------------------------------------ sender

CMsgPARChangeParameter::CMsgPARChangeParameterSender::CMsgPARChangeParameterSender() : MSGI::IMsgSender(&channel()) {}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::send(const MMU::CRcPtrConst<CParameter>& parameter) {
    bool delivered = false;
    MSGI::IMsgSender::send(new CMsgPARChangeParameter(parameter), nullptr, &delivered);
    return delivered;
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendAll(const IParameterSet& set) {
    bool all = true;
    IParameterSet::CIterator it;
    set.begin(it);
    while (set.isValid(it)) {
        const CParameter* p = set.getNext(it);
        if (p == nullptr) continue;
        if (!send(MMU::CRcPtrConst<CParameter>(p))) all = false;
    }
    return all;
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendBool(int32_t id, bool value) {
    if (id < 0 || id >= 0xFFFF) return false;
    return send(MMU::CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(id), new CVariant(value))));
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendLong(int32_t id, int32_t value) {
    if (id < 0 || id >= 0xFFFF) return false;
    return send(MMU::CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(id), new CVariant(value))));
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendFloat(int32_t id, float value) {
    if (id < 0 || id >= 0xFFFF) return false;
    return send(MMU::CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(id), new CVariant(value))));
}

namespace {
// The last published parameter's copy with the new TEMP value; null when there
// is no numeric value to step from.
template <class Step>
MMU::CRcPtrConst<CParameter> incremented(int32_t id, Step step) {
    MMU::CRcPtrConst<CParameter> current = CMsgPARParameterChanged::getCurrentParameter(id);
    if (current.isNull()) return {};
    const CVariant* value = current->getValue(CParameter::TEMP, true);
    if (value == nullptr || !value->isNumeric()) return {};
    CParameter* copy = CParameter::clone(current.get());
    MMU::CRcPtrConst<CParameter> hold(copy);
    CVariant* next;
    if constexpr (std::is_same_v<Step, float>) {
        next = new CVariant(static_cast<float>(static_cast<double>(value->asFloat()) + step));
    } else {
        next = new CVariant(CVariant::truncateToLong(static_cast<double>(value->asLong()) + step));
    }
    CParameter::clampInto(*next, copy->getMinValue(), copy->getMaxValue());
    copy->setTempValue(next);
    return hold;
}
}  // namespace

void CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendIncrement(int32_t id, int32_t step) {
    MMU::CRcPtrConst<CParameter> request = incremented(id, step);
    if (!request.isNull()) send(request);
}

void CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendIncrement(int32_t id, float step) {
    MMU::CRcPtrConst<CParameter> request = incremented(id, step);
    if (!request.isNull()) send(request);
}

// ---------------------------------------------------------------- receiver

CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::CMsgPARChangeParameterReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::~CMsgPARChangeParameterReceiver() {
    receivers().unsubscribeAll(this);
}

void CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribe(int32_t id, bool on) {
    receivers().subscribe(this, id, on);
}

void CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribeAll(bool on) {
    for (int32_t id = 0; id < CParamInfo::PARAM_ID_LIMIT; ++id) receivers().subscribe(this, id, on);
}

}  // namespace PARI
