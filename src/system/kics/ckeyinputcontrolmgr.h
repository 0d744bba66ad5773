#pragma once
// The key input control's subsystem manager ("KIC", priority 11).
#include <memory>

#include "kici/ikeyinputcontrolmgr.h"

namespace KICS {

class CKeyInputControl;

class CKeyInputControlMGR : public KICI::IKeyInputControlMGR {
public:
    CKeyInputControlMGR();
    ~CKeyInputControlMGR() override;

    KICI::IKeyInputControl* getKeyInputControl() override;
    CKeyInputControl* getControl() const { return control_.get(); }

    void doCreateSubSystem() override;
    // True when the message bus's manager exists with its bus.
    bool doResolveRelations() override;
    bool doReadConfiguration() override { return true; }
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

private:
    std::unique_ptr<CKeyInputControl> control_;
};

}  // namespace KICS
