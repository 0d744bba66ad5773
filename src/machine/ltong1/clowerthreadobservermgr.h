/*
 * Declares the manager that holds the observer and the parameter packer from doCreateSubSystem
 * until doTerminate and forwards the life cycle to the observer.
 */
#pragma once
// The lower-thread observer's subsystem manager ("LTO"): the observer with its
// thread-break detection and the parameter group "LTO".
#include <memory>

#include "ltoi/ilowerthreadobservermgr.h"

namespace PARI {
class CPublicParamSetPacker;
}

namespace LTONG1 {

class CLowerThreadObserver;

class CLowerThreadObserverMGR : public LTOI::ILowerThreadObserverMGR {
public:
    // Constructor and destructor are defined in the source file, where both forward-declared types
    // are complete; unique_ptr can't delete an incomplete type.
    CLowerThreadObserverMGR();
    ~CLowerThreadObserverMGR() override;

    void doCreateSubSystem() override;
    bool doResolveRelations() override;
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doPostCalibrate(SYMI::CConfirmationTokenPtr token) override;
    void doStart() override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;
    void onRunModeEntered(int32_t runMode, int32_t subMode, SYMI::CConfirmationTokenPtr token) override;

    LTOI::ILowerThreadObserver* getLowerThreadObserver() const override;
    // Null before doCreateSubSystem and after doTerminate.
    CLowerThreadObserver* getObserver() const { return observer_.get(); }

private:
    std::unique_ptr<CLowerThreadObserver> observer_;
    std::unique_ptr<PARI::CPublicParamSetPacker> packer_;
};

}  // namespace LTONG1
