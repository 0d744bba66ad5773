#pragma once
// The trace control manager as other subsystems see it.
namespace TCSI {

class ITraceController;

class ITraceControlMgr {
public:
    virtual ~ITraceControlMgr() = default;
    // The trace controller, or none.
    virtual ITraceController* getTraceController() = 0;

    // The process-wide manager (a plain setter: the manager registers itself
    // with the system manager on its own); none until one is set.
    static void setInstance(ITraceControlMgr* manager);
    static ITraceControlMgr* getInstance();
};

}  // namespace TCSI
