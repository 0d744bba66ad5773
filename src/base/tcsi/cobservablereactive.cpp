#include "tcsi/cobservablereactive.h"

#include <typeinfo>

#include "bti/itypedwriter.h"
#include "framework/omcomponentstate.h"
#include "framework/omstatechart.h"
#include "framework/omthread.h"
#include "tcsi/cobservablesadmin.h"
#include "tcsi/typename.h"

namespace TCSI {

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
        name = isStarted() ? chart->getChart()->getCurrentStateName("not started") : "not started";
        return true;
    }
    OMState* current = isStarted() ? root->getActiveSubstate() : nullptr;
    name = current != nullptr ? getTypeName(typeid(*current)) : "not started";
    return true;
}

void CObservableReactive::writeTo(BTI::ITypedWriter& writer) {
    std::string state;
    if (!getCurrentStateName(state)) return;
    const char* name = name_.load();
    writer << threadId_.load() << std::string(name != nullptr ? name : "???") << state;
}

}  // namespace TCSI
