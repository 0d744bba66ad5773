/*
 * Lets the monitor see which thread a reactive object runs on and which state its statechart is
 * in. The constructor puts the object into the registry's reactive list, startBehavior fills in
 * thread id and name, and writeTo streams them with the state's name. Start flag, thread id and
 * name pointer are atomics, because the registry may write the entry from another thread while the
 * object starts.
 */
#include "tcsi/cobservablereactive.h"

#include <typeinfo>

#include "bti/itypedwriter.h"
#include "framework/omcomponentstate.h"
#include "framework/omstatechart.h"
#include "framework/omthread.h"
#include "tcsi/cobservablesadmin.h"
#include "tcsi/typename.h"

namespace TCSI {

namespace {

// A declared state as its class would be named: "class " and the state's
// "<Class>_<state>" in the scope of the statechart's owner ("class MAC::CModeController_InMode").
std::string stateTypeName(const OMStatechart& chart, const OMChartState& state) {
    std::string name = "class ";
    if (const std::type_info* owner = chart.getOwnerType()) {
        const std::string ownerName = getTypeName(*owner);
        const std::size_t scope = ownerName.rfind("::");
        // The cut keeps the "::": in "class MAC::CModeController" it is found at 9, so the first
        // 11 characters, "class MAC::", stay. An owner without a scope leaves just "class ".
        if (scope != std::string::npos) name = ownerName.substr(0, scope + 2);
    }
    return name + state.getName();
}

}  // namespace

CObservableReactive::CObservableReactive() : CObservableReactive(nullptr) {}

CObservableReactive::CObservableReactive(const char* name) : name_(name) {
    CObservablesAdmin::instance()->registerReactive(this);
}

CObservableReactive::~CObservableReactive() {
    if (CObservablesAdmin* admin = CObservablesAdmin::getExisting()) admin->unregisterReactive(this);
}

bool CObservableReactive::startBehavior() {
    started_.store(true);
    OMThread* thread = getThread();
    threadId_.store(thread != nullptr ? thread->getOsThreadId() : 0u);
    if (name_.load() == nullptr) {
        // Taken here and not in the constructor, where typeid would still give the base class.
        // typeName_ is filled before name_ points into it, so a reader sees either null or the
        // finished text.
        typeName_ = getTypeName(typeid(*this));
        name_.store(typeName_.c_str());
    }
    return OMReactive::startBehavior();
}

bool CObservableReactive::getCurrentStateName(std::string& name) const {
    OMComponentState* root = getRootState();
    if (root == nullptr) return false;
    if (auto* chart = dynamic_cast<OMChartRoot*>(root)) {
        // Read across threads: the statechart keeps its current state for that.
        const OMChartState* current = isStarted() ? chart->getChart()->getCurrent() : nullptr;
        // The root's child that holds the innermost state: the tree never changes.
        while (current != nullptr && current->getState()->getParent() != root) {
            // With root > A > B and B current, the first step goes up to A, whose parent is the
            // root, and the loop ends with A. A parent that is no OMChartState gives null, which
            // shows as "not started".
            current = dynamic_cast<const OMChartState*>(current->getState()->getParent());
        }
        name = current != nullptr ? stateTypeName(*chart->getChart(), *current) : "not started";
        return true;
    }
    OMState* current = isStarted() ? root->getActiveSubstate() : nullptr;
    name = current != nullptr ? getTypeName(typeid(*current)) : "not started";
    return true;
}

void CObservableReactive::writeTo(BTI::ITypedWriter& writer) {
    std::string state;
    // Checked before the first field is streamed, so an entry without a statechart leaves no
    // partial record.
    if (!getCurrentStateName(state)) return;
    const char* name = name_.load();
    writer << threadId_.load() << std::string(name != nullptr ? name : "???") << state;
}

}  // namespace TCSI
