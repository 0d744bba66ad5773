#pragma once
// Base of reactive classes the monitor can look at: their thread, their name
// and the state their statechart is in. Registered in the registry's reactive
// list from construction; shows "not started" until the statechart runs.
// OMReactive is a virtual base: the most-derived class constructs it with its thread.
#include <atomic>
#include <cstdint>
#include <string>

#include "framework/omreactive.h"
#include "tcsi/iobservable.h"

namespace TCSI {

class CObservableReactive : public IObservable, public virtual OMReactive {
public:
    // Without a name, the run-time class name is taken when the statechart starts.
    CObservableReactive();
    // name must outlive the object; it is not copied.
    explicit CObservableReactive(const char* name);
    ~CObservableReactive() override;

    // Notes the start, the thread's OS id and, without a name, the class
    // name; then starts the statechart.
    bool startBehavior() override;

    // Nothing while there is no statechart; else the thread's OS id
    // (unsigned 32-bit), the name ("???" without one) and the current state's name.
    void writeTo(BTI::ITypedWriter& writer) override;

    bool isStarted() const { return started_.load(); }
    uint32_t getThreadId() const { return threadId_.load(); }
    // The name given or taken at the start; none before.
    const char* getName() const { return name_.load(); }

protected:
    // The name of the current state; false when there is no statechart to
    // show yet (the entry writes nothing). By default: no root state is no
    // statechart; once started, the class name of the root state's current
    // child state (of a declared statechart, OMStatechart: the owner's scope
    // and the state's name, "class MAC::CModeController_working"); else
    // "not started".
    virtual bool getCurrentStateName(std::string& name) const;

private:
    std::atomic<bool> started_{false};
    std::atomic<const char*> name_;
    std::atomic<uint32_t> threadId_{0};
    std::string typeName_;  // the class name, when taken
};

}  // namespace TCSI
