/*
 * Supplies the default reaction to control-link and state-output notifications: fetch the
 * parameter of the id into itsCurrentParameter, then publish a copy of it. Derived classes
 * override single handlers and usually call the base handler last, so their own work is done
 * before the value goes out. Leaving a scope replaces the current parameter by one that carries
 * only the id. Entering and leaving a control-link scope also switches the virtual function of
 * that id.
 */
#include "swc/coutoperation.h"

#include "fatal/assertionfailed.h"
#include "pari/cparaminfo.h"
#include "swc/isewingcontroller.h"
#include "swc/swctrace.h"

namespace SWC {

namespace {

const char* outOpName(int32_t id) { return PARI::CParamInfo::getName(static_cast<uint16_t>(id)); }

}  // namespace

COutOperation::COutOperation(ISewingController* controller) : CSwcInOutOperation(controller) {}

COutOperation::~COutOperation() = default;

bool COutOperation::fetchControlLinkParameter(int32_t id) {
    // Assigned before the test, so a failed fetch also drops the parameter held from an earlier
    // notification and no stale value can be published under this id.
    itsCurrentParameter = controlInput(id);
    if (itsCurrentParameter.isNull()) {
        if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
            *w << "USP - ControlLinkParameter invalid --> paramId: " << outOpName(id);
        }
        return false;
    }
    TQX_CHECK(itsCurrentParameter->getId() == id);
    return true;
}

bool COutOperation::fetchStateOutputParameter(int32_t id) {
    itsCurrentParameter = stateOutput(id);
    if (itsCurrentParameter.isNull()) {
        if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
            *w << "USP - StateOuputParameter invalid --> paramId: " << outOpName(id);
        }
        return false;
    }
    TQX_CHECK(itsCurrentParameter->getId() == id);
    return true;
}

void COutOperation::publishCurrentParameter(int32_t id) {
    if (itsCurrentParameter.isNull()) {
        if (auto writer = trace.writer(TCSI::TL_WARNING); BTI::ITypedWriter* w = writer.get()) {
            *w << "Parameter " << outOpName(id) << " not supported by ControlLink";
        }
        return;
    }
    // The receiver gets a clone, which keeps itsCurrentParameter separate from what was published.
    publish(ParameterPtr(itsCurrentParameter->clone()));
}

// A refused write is only traced and not reported to the caller; code that depends on the new
// value has to read the control input again.
void COutOperation::writeControlLinkValue(const ParameterPtr& parameter) {
    if (parameter.isNull()) return;
    if (writeControlLink(parameter, true, true, false)) return;
    if (auto writer = trace.writer(TCSI::TL_INFO); BTI::ITypedWriter* w = writer.get()) {
        *w << "setControlLinkValue(aParameter)   Parameter: " << parameter->getName() << " failed";
    }
}

void COutOperation::publishEmpty(int32_t id) { publish(ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id)))); }

void COutOperation::applyValue(ParameterPtr&) {}

void COutOperation::onCLChangeRange(int32_t id) {
    if (fetchControlLinkParameter(id)) publishCurrentParameter(id);
}

void COutOperation::onCLChangeScope(int32_t id) {
    if (fetchControlLinkParameter(id)) publishCurrentParameter(id);
}

void COutOperation::onCLChangeValue(int32_t id) {
    if (fetchControlLinkParameter(id)) publishCurrentParameter(id);
}

// The function is activated only after a successful fetch; an id without a control input is
// neither published nor activated.
void COutOperation::onCLEnterScope(int32_t id) {
    if (!fetchControlLinkParameter(id)) return;
    publishCurrentParameter(id);
    controller().activateVirtualFunction(id, true);
}

// Needs no fetch, since the parameter may be gone by now, and so deactivates the function in every
// case.
void COutOperation::onCLExitScope(int32_t id) {
    controller().activateVirtualFunction(id, false);
    itsCurrentParameter = ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id)));
    // Runs between the replacement and the publishing, so an override can still change the
    // parameter that goes out.
    onScopeLeft();
    publishCurrentParameter(id);
}

void COutOperation::onSOChangeRange(int32_t id) {
    if (fetchStateOutputParameter(id)) publishCurrentParameter(id);
}

void COutOperation::onSOChangeScope(int32_t id) {
    if (fetchStateOutputParameter(id)) publishCurrentParameter(id);
}

void COutOperation::onSOChangeValue(int32_t id) {
    if (fetchStateOutputParameter(id)) publishCurrentParameter(id);
}

void COutOperation::onSOEnterScope(int32_t id) {
    if (fetchStateOutputParameter(id)) publishCurrentParameter(id);
}

// Unlike the control-link exit, this leaves the virtual function alone.
void COutOperation::onSOExitScope(int32_t id) {
    itsCurrentParameter = ParameterPtr(new PARI::CParameter(static_cast<uint16_t>(id)));
    onScopeLeft();
    publishCurrentParameter(id);
}

void COutOperation::onScopeLeft() {}

}  // namespace SWC
