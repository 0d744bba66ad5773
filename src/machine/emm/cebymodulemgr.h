#pragma once
// The embroidery module manager ("EMM"): owns the module link on its thread.
#include <memory>

#include "symi/isubsystemmgr.h"

namespace EMM {

class CModuleCmdExecutor;

class CEbyModuleMGR : public SYMI::ISubSystemMGR {
public:
    CEbyModuleMGR();
    ~CEbyModuleMGR() override;

    const char* getName() const override { return "EMM"; }
    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override;
    // True when the IO-point manager exists.
    bool doResolveRelations() override;
    bool doReadConfiguration() override { return true; }
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

    CModuleCmdExecutor* getExecutor() const { return executor_.get(); }

    static void setInstance(CEbyModuleMGR* manager);  // fatal twice or for null
    static CEbyModuleMGR* getInstance();
    static void clearInstance();

private:
    std::unique_ptr<CModuleCmdExecutor> executor_;
};

}  // namespace EMM
