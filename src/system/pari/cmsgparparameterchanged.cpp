/*
 * Announces a parameter's new state and gives access to the last one published for each id. Like
 * the change request, the message owns a clone, so what receivers see is fixed when it is built.
 * The retained parameter is what getCurrentParameter returns, and increments of a change request
 * start from it.
 */
#include "pari/cmsgparparameterchanged.h"

#include "pari/cparaminfo.h"
#include "pari/cparameter.h"
#include "pari/iparameterset.h"
#include "pari/parammsgsupport.h"

namespace PARI {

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

void CMsgPARParameterChanged::traceSend(TCSI::CTraceSource& source) {
    traceParameterMessage(source, this, parameter_, true);
}

std::string CMsgPARParameterChanged::getRefusal() const { return refusalOfParameterValues(parameter_); }

MSGI::Admission CMsgPARParameterChanged::admit() { return admitParameterMessage(getClassName(), parameter_); }

int32_t CMsgPARParameterChanged::getKey() const { return parameter_->getId(); }

MMU::CRcPtrConst<CParameter> CMsgPARParameterChanged::getParameter() const {
    // The returned pointer holds its own reference, so a receiver may keep it after the message is
    // gone.
    return MMU::CRcPtrConst<CParameter>(parameter_);
}

MMU::CRcPtrConst<CParameter> CMsgPARParameterChanged::getCurrentParameter(int32_t id) {
    // Ids outside the catalogue are answered here without asking the channel; an id that has no
    // announcement yet gives the same empty pointer.
    if (!CParamInfo::isTableId(id)) return {};
    return getLast(id).value_or(MMU::CRcPtrConst<CParameter>());
}

void CMsgPARParameterChanged::CMsgPARParameterChangedSender::sendAll(const IParameterSet& set) {
    IParameterSet::CIterator it;
    set.begin(it);
    while (set.isValid(it)) {
        const CParameter* p = set.getNext(it);
        // Each parameter becomes a message of its own, as the key and the retained value are per
        // id.
        if (p != nullptr) send(MMU::CRcPtrConst<CParameter>(p));
    }
}

void CMsgPARParameterChanged::CMsgPARParameterChangedReceiver::subscribeAll(bool on) {
    for (int32_t id = 0; id < CParamInfo::PARAM_ID_LIMIT; ++id) subscribe(id, on);
}

}  // namespace PARI

// Supplies the code that the header's extern template leaves out of other translation units;
// without it they would fail to link. It stands outside PARI because a template of MSGI cannot be
// instantiated explicitly from inside an unrelated namespace.
template class MSGI::TMsgChannel<int32_t, MMU::CRcPtrConst<PARI::CParameter>, true>;
