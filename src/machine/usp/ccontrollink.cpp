/*
 * Reads a parameter's effective value as an operand and tells registered observers the parameter's
 * id when notify is called. The observers are plain pointers that the link never deletes.
 */
#include "usp/ccontrollink.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "pari/cvariant.h"
#include "usp/effectivevalue.h"
#include "usp/icontrollinkobserver.h"
#include "usp/usptrace.h"

namespace USP {

CControlLink::CControlLink(const CParameterPtr& parameter) : parameter_(parameter) {}

CControlLink::~CControlLink() { observers_.clear(); }

void CControlLink::describeAttributes(SERI::ISerContext&) {
    trace(TCSI::TL_ERROR, "CControlLink::describe()  base class does nothing");
    // Only a derived class that overrides this can be serialized.
    TQX_FATAL();
}

void CControlLink::addControlLinkObserver(IControlLinkObserver* observer) {
    // Removing first keeps an observer from being told twice; adding it again moves it to the end.
    removeControlLinkObserver(observer);
    observers_.push_back(observer);
}

bool CControlLink::getValue(double& value) {
    // On failure the caller gets 0.0 along with false.
    value = 0.0;
    const PARI::CVariant* effective = effectiveValue(parameter_);
    if (effective == nullptr) return false;
    value = effective->asDouble();
    return true;
}

// The copy refers to the same parameter but starts without observers or a held parameter.
IOperand::COperandPtr CControlLink::makeDeepCopy() { return COperandPtr(new CControlLink(parameter_)); }

void CControlLink::notify() {
    if (parameter_.isNull()) return;
    const int32_t id = parameter_->getId();
    // An observer may unregister itself while it is told.
    const std::vector<IControlLinkObserver*> observers = observers_;
    for (IControlLinkObserver* observer : observers) observer->notifyControlLinkChanged(id);
}

void CControlLink::removeControlLinkObserver(IControlLinkObserver* observer) { std::erase(observers_, observer); }

bool CControlLink::setHeldParameter(const CParameterPtr& parameter) {
    TQX_CHECK(!parameter.isNull());
    // Holds a clone rather than the caller's own object.
    heldParameter_ = CParameterPtr(parameter->clone());
    return true;
}

}  // namespace USP
