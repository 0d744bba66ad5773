/*
 * Carries a request to change one parameter and offers several ways to send it: whole parameters,
 * sets, plain values and steps. The message holds its own clone, so later changes to the sender's
 * parameter do not reach it. Plain values and steps are first wrapped in a parameter and then take
 * the same send, which reports whether the request was delivered. Steps start from the last
 * parameter published through CMsgPARParameterChanged.
 */
#include "pari/cmsgparchangeparameter.h"

#include <type_traits>

#include "pari/cmsgparparameterchanged.h"
#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/iparameterset.h"
#include "pari/parammsgsupport.h"

namespace PARI {

CMsgPARChangeParameter::CMsgPARChangeParameter(const MMU::CRcPtrConst<CParameter>& parameter) {
    TQX_CHECK(!parameter.isNull());
    parameter_ = CParameter::clone(parameter.get());
    // This reference belongs to the message and is given back in the destructor.
    parameter_->addRef();
}

CMsgPARChangeParameter::~CMsgPARChangeParameter() {
    // A default-constructed message that was never filled has no parameter to release.
    if (parameter_ != nullptr) parameter_->release();
}

void CMsgPARChangeParameter::describeAttributes(SERI::ISerContext& context) {
    describeParameterAttribute(context, parameter_);
}

void CMsgPARChangeParameter::traceSend(TCSI::CTraceSource& source) {
    traceParameterMessage(source, this, parameter_, false);
}

std::string CMsgPARChangeParameter::getRefusal() const { return refusalOfParameterValues(parameter_); }

MSGI::Admission CMsgPARChangeParameter::admit() { return admitParameterMessage(getClassName(), parameter_); }

// Needs a parameter; a message without one must be turned away by admit before its key is asked
// for.
int32_t CMsgPARChangeParameter::getKey() const { return parameter_->getId(); }

MMU::CRcPtrConst<CParameter> CMsgPARChangeParameter::getParameter() const {
    return MMU::CRcPtrConst<CParameter>(parameter_);
}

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
        // Empty entries are skipped and do not count as refused.
        if (p == nullptr) continue;
        // A refused parameter does not stop the loop; the rest are still sent and only the result
        // turns false.
        if (!send(MMU::CRcPtrConst<CParameter>(p))) all = false;
    }
    return all;
}

bool CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendBool(int32_t id, bool value) {
    // Ids from 0 to 65534 pass. The check comes before the narrowing, which would otherwise turn
    // 65536 into id 0.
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
    // The base is the last published value, not the last requested one: from 5, two steps of 1
    // sent before a new announcement both ask for 6.
    MMU::CRcPtrConst<CParameter> current = CMsgPARParameterChanged::getCurrentParameter(id);
    if (current.isNull()) return {};
    const CVariant* value = current->getValue(CParameter::TEMP, true);
    if (value == nullptr || !value->isNumeric()) return {};
    CParameter* copy = CParameter::clone(current.get());
    // Taken right after cloning, so the copy is owned by a reference for the rest of the function.
    MMU::CRcPtrConst<CParameter> hold(copy);
    CVariant* next;
    // The type of the step, not that of the parameter, picks the arithmetic and the type of the
    // new value.
    if constexpr (std::is_same_v<Step, float>) {
        next = new CVariant(static_cast<float>(static_cast<double>(value->asFloat()) + step));
    } else {
        // Added as double, since 2147483647 plus 1 would overflow an int32_t; the sum is converted
        // back afterwards.
        next = new CVariant(CVariant::truncateToLong(static_cast<double>(value->asLong()) + step));
    }
    // Limits are applied before the value is stored, using the min and max of the published
    // parameter: 8 stepped by 5 goes in as 13.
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

void CMsgPARChangeParameter::CMsgPARChangeParameterReceiver::subscribeAll(bool on) {
    // Delivery goes by id, so receiving everything takes one subscription for each id below the
    // limit.
    for (int32_t id = 0; id < CParamInfo::PARAM_ID_LIMIT; ++id) subscribe(id, on);
}

}  // namespace PARI
