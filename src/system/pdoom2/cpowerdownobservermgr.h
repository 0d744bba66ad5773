#pragma once
// The power-down observer's subsystem manager ("PDO").
#include "pdoi/ipowerdownobservermgr.h"

namespace PDOOM2 {

class CPowerDownObserver;

class CPowerDownObserverMGR : public PDOI::IPowerDownObserverMGR {
public:
    CPowerDownObserverMGR() = default;
    ~CPowerDownObserverMGR() override;

    // Makes the observer on the manager's own thread.
    void doCreateSubSystem() override;
    bool doResolveRelations() override { return true; }
    bool doReadConfiguration() override { return true; }
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    PDOI::IPowerDownObserver* getPowerDownObserver() override;
    CPowerDownObserver* getObserver() const { return observer_; }

private:
    CPowerDownObserver* observer_ = nullptr;
};

}  // namespace PDOOM2
