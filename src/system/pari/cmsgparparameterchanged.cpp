#include "pari/cmsgparparameterchanged.h"

#include <array>

#include "bti/cmutex.h"
#include "bti/cmutexlock.h"
#include "mmu/cuntypedmempool.h"
#include "msgi/imsgchannel.h"
#include "msgi/imsgfactory.h"
#include "pari/cparameter.h"
#include "pari/cparamreceivertable.h"
#include "pari/iparameterset.h"
#include "pari/parammsgsupport.h"
#include "fatal/assertionfailed.h"

namespace PARI {

namespace {

CParamReceiverTable& receivers() {
    static auto* table = new CParamReceiverTable();
    return *table;
}

// The last published parameter per id, under a lock of its own that is only
// ever taken inside the channel's lock (or alone).
struct CurrentTable {
    BTI::CMutex mutex;
    std::array<MMU::CRcPtrConst<CParameter>, CParamInfo::PARAM_ID_LIMIT> entries;
};

CurrentTable& current() {
    static auto* table = new CurrentTable();
    return *table;
}
}  // namespace

TQX_MSGI_DEFINE_POOL(CMsgPARParameterChanged, 256, "pari\\defaultconfig\\cmsgparparameterchanged")

CMsgPARParameterChanged::CMsgPARParameterChanged() = default;

CMsgPARParameterChanged::CMsgPARParameterChanged(const MMU::CRcPtrConst<CParameter>& parameter) {
    TQX_CHECK(!parameter.isNull());
    parameter_ = CParameter::clone(parameter.get());
    parameter_->addRef();
}

CMsgPARParameterChanged::~CMsgPARParameterChanged() {
    if (parameter_ != nullptr) parameter_->release();
}

void CMsgPARParameterChanged::describeAttributes(SERI::ISerContext& context) {
    describeParameterAttribute(context, parameter_);
}

void CMsgPARParameterChanged::accept(MSGI::IMsgReceiver* receiver) {
    static_cast<CMsgPARParameterChangedReceiver*>(receiver)->onMsgPARParameterChanged(this);
}

MSGI::IMsgChannel& CMsgPARParameterChanged::channel() {
    static auto* channel = new MSGI::IMsgChannel("CMsgPARParameterChanged");
    return *channel;
}

MSGI::IMsgChannel* CMsgPARParameterChanged::getChannel() { return &channel(); }

MSGI::IMessage* CMsgPARParameterChanged::creator(bool pooled) { return create(pooled); }

void CMsgPARParameterChanged::registerCreator() {
    MSGI::IMsgFactory::instance().registerCreator("CMsgPARParameterChanged", &CMsgPARParameterChanged::creator);
}

uint32_t CMsgPARParameterChanged::getReceiverCount(int32_t id) { return receivers().getReceiverCount(id); }

MMU::CRcPtrConst<CParameter> CMsgPARParameterChanged::getCurrentParameter(int32_t id) {
    if (!CParamInfo::isTableId(id)) return {};
    CurrentTable& table = current();
    BTI::CMutexLock guard(table.mutex);
    return table.entries[id];
}

bool CMsgPARParameterChanged::deliver(MSGI::IMsgReceiverList&, MSGI::IMsgReceiver* target) {
    if (parameter_ == nullptr) {
        traceMissingParameter(getClassName());
        return false;
    }
    const int32_t id = parameter_->getId();
    if (CParamInfo::isTableId(id)) {
        CurrentTable& table = current();
        BTI::CMutexLock guard(table.mutex);
        table.entries[id] = parameter_;
    }
    return receivers().deliver(this, id, target);
}

void CMsgPARParameterChanged::traceSend(TCSI::CTraceSource& source) {
    traceParameterMessage(source, this, parameter_, true);
}

MMU::CRcPtrConst<CParameter> CMsgPARParameterChanged::getParameter() const {
    return MMU::CRcPtrConst<CParameter>(parameter_);
}

CMsgPARParameterChanged::CMsgPARParameterChangedSender::CMsgPARParameterChangedSender()
    : MSGI::IMsgSender(&channel()) {}

uint32_t CMsgPARParameterChanged::CMsgPARParameterChangedSender::send(const MMU::CRcPtrConst<CParameter>& parameter) {
    return MSGI::IMsgSender::send(new CMsgPARParameterChanged(parameter));
}

void CMsgPARParameterChanged::CMsgPARParameterChangedSender::sendAll(const IParameterSet& set) {
    IParameterSet::CIterator it;
    set.begin(it);
    while (set.isValid(it)) {
        const CParameter* p = set.getNext(it);
        if (p != nullptr) send(MMU::CRcPtrConst<CParameter>(p));
    }
}

CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::CMsgPARParameterChangedReceiver()
    : MSGI::IMsgReceiver(&channel()) {}

CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::~CMsgPARParameterChangedReceiver() {
    receivers().unsubscribeAll(this);
}

void CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribe(int32_t id, bool on) {
    receivers().subscribe(this, id, on);
}

void CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribeAll(bool on) {
    for (int32_t id = 0; id < CParamInfo::PARAM_ID_LIMIT; ++id) receivers().subscribe(this, id, on);
}

}  // namespace PARI
