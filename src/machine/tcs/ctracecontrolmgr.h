#pragma once
// The trace control manager ("TCS", priority 26): owns the trace controller
// and the callbacks of its two ports.
#include <cstdint>

#include "symi/isubsystemmgr.h"
#include "tcsi/itracecontrolmgr.h"

namespace TCSI {
class ITraceController;
}

namespace TCS {

class CMonitorCB;
class CTraceCB;
class CTraceController;

class CTraceControlMGR : public TCSI::ITraceControlMgr, public SYMI::ISubSystemMGR {
public:
    static constexpr uint8_t kTracePort = 80;
    static constexpr uint8_t kMonitorPort = 81;

    CTraceControlMGR() = default;
    // The controller that was there before this manager's comes back (the
    // console stand-in); deletes the controller and the callbacks.
    ~CTraceControlMGR() override;
    CTraceControlMGR(const CTraceControlMGR&) = delete;
    CTraceControlMGR& operator=(const CTraceControlMGR&) = delete;

    const char* getName() const override { return "TCS"; }
    uint32_t getDefaultPriority() const override { return 26; }
    // Makes the controller on the manager's thread and installs it.
    void doCreateSubSystem() override;
    // The serial protocol is used: it ends after this manager.
    bool doResolveRelations() override;
    bool doReadConfiguration() override { return true; }
    // Starts the controller and opens ports 80 and 81 for it.
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override {}

    TCSI::ITraceController* getTraceController() override;
    CTraceController* getController() const { return controller_; }

    // A second registration or a null manager is fatal; registers the manager
    // with the system manager.
    static void registerInstance(CTraceControlMGR* manager);
    static CTraceControlMGR* instance();
    static void clearInstance();

private:
    CTraceController* controller_ = nullptr;
    CMonitorCB* monitorCB_ = nullptr;
    CTraceCB* traceCB_ = nullptr;
    TCSI::ITraceController* previous_ = nullptr;
};

}  // namespace TCS
