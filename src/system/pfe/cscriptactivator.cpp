/*
 * Runs a script when a digital input changes to a chosen value. The activator creates its
 * activations by class name, describes them as a collection and deletes them at its end. Each
 * activation is a small statechart: start() and stop() post events, the start transition binds the
 * input and loads the script, and a repeating timeout then polls the input.
 */
#include "pfe/cscriptactivator.h"

#include "cmdi/ccmdexecuter.h"
#include "fatal/assertionfailed.h"
#include "iopi/idigitalinput.h"
#include "iopi/iiopointmgr.h"
#include "pfe/pfeevents.h"
#include "pfe/pfetrace.h"
#include "seri/ccomplexcollection.h"
#include "seri/csimpleattribute.h"
#include "seri/isercontext.h"
#include "thm/cthreadmgr.h"

namespace PFE {

CScriptActivator::~CScriptActivator() {
    for (CScriptActivation* activation : activations_) delete activation;
}

void CScriptActivator::describeAttributes(SERI::ISerContext& context) {
    SERI::CComplexCollection<CScriptActivation> activations("ScriptActivations", &activations_, this);
    context.addCollection(activations);
}

SERI::IComplexType* CScriptActivator::create(const std::string& className) {
    TQX_CHECK(className == "PFE_ScriptActivation");
    return new CScriptActivation();
}

CScriptActivator::CScriptActivation::CScriptActivation() : OMReactive(THM::CThreadMgr::instance()->getCurrentThread()) {
    using C = CScriptActivation;
    auto idle = chart_.leaf("idle");
    auto observing = chart_.leaf("observingIOPoint").timeout(kPollMs);
    chart_.on<evPFEStart>(idle).action(&C::bindPoint).to(observing);
    // The state is its own target, so each timeout enters it anew and arms the next poll 200 ms
    // later.
    chart_.onTimeout(observing).action(&C::poll).to(observing);
    chart_.on<evPFEStop>(observing).to(idle);
    observing_ = observing.get();
    setRootState(chart_.getRoot());
    startBehavior();
}

CScriptActivator::CScriptActivation::~CScriptActivation() {
    // The base class outlives chart_, so it lets go of the chart's root first.
    setRootState(nullptr);
    if (executer_ != nullptr) executer_->terminate();
}

void CScriptActivator::CScriptActivation::describeAttributes(SERI::ISerContext& context) {
    SERI::CSimpleAttribute<std::string> point("PointId", &pointId_, true);
    context.addSimpleAttribute(point);
    SERI::CSimpleAttribute<uint32_t> value("Value", &value_, true);
    context.addSimpleAttribute(value);
    SERI::CSimpleAttribute<std::string> script("ScriptName", &scriptName_, true);
    context.addSimpleAttribute(script);
}

void CScriptActivator::CScriptActivation::start() { post(new evPFEStart()); }

void CScriptActivator::CScriptActivation::stop() { post(new evPFEStop()); }

bool CScriptActivator::CScriptActivation::isObserving() const { return observing_->isActive(); }

void CScriptActivator::CScriptActivation::bindPoint() {
    // A restart keeps the bound input and lastValue_, so a change made while stopped shows at the
    // first poll. After a failed binding, stop() and start() try again.
    if (input_ != nullptr) return;
    if (IOPI::IIOPointMGR* manager = IOPI::IIOPointMGR::getInstance()) {
        input_ = IOPI::IDigitalInput::fromIOPoint(manager->getIOPoint(pointId_));
    }
    if (input_ == nullptr) {
        pfeTrace(TCSI::TL_WARNING, "pointId '" + pointId_ + "' could not be resolved as IDigitalInput!");
        return;
    }
    input_->initialize();
    input_->start();
    executer_ = new CMDI::CCmdExecuter(getThread());
    if (!executer_->load(scriptName_)) {
        pfeTrace(TCSI::TL_WARNING, "Script '" + scriptName_ + "' could not be loaded");
    }
    // The present value is the baseline: with Value 1 and the input already at 1, the script runs
    // only after the input has left 1 and come back.
    input_->getValue(lastValue_);
}

void CScriptActivator::CScriptActivation::poll() {
    if (input_ == nullptr) return;
    uint32_t value = 0;
    input_->getValue(value);
    if (value == lastValue_) return;
    lastValue_ = value;
    if (value == value_ && executer_ != nullptr) executer_->run(nullptr, false);
}

}  // namespace PFE
