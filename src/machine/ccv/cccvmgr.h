#pragma once
// The condition checks' subsystem manager ("CCV"): loads and checks the
// configured condition sets and owns the message handler, the condition item
// servers and the sewing-tool objects, all on the manager's thread.
#include <memory>

#include "ccvi/iccvmgr.h"

namespace CCV {

class CCCVMsgHandler;
class CCCVSewingToolHandler;
class CCVCommonConditionServer;
class CCVNeedleLoader;
class CCVStitchplateLoader;
class CCVThreadlessHandler;
class CConditionSetDescriptorList;

class CCCVMGR : public CCVI::ICCVMGR {
public:
    CCCVMGR();
    ~CCCVMGR() override;

    uint32_t getDefaultPriority() const override { return 20; }
    void doCreateSubSystem() override;
    bool doResolveRelations() override { return true; }
    // Loads "CCV_ConditionSets" and checks every item name; false fails the phase.
    bool doReadConfiguration() override;
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doCalibrate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override {}

    CConditionSetDescriptorList* getConditionSetList() const { return conditionSets_.get(); }
    CCCVMsgHandler* getMsgHandler() const { return msgHandler_.get(); }
    CCVCommonConditionServer* getCommonConditionServer() const { return commonServer_.get(); }
    CCVNeedleLoader* getNeedleLoader() const { return needleLoader_.get(); }
    CCVStitchplateLoader* getStitchplateLoader() const { return stitchplateLoader_.get(); }

private:
    std::unique_ptr<CCVCommonConditionServer> commonServer_;
    std::unique_ptr<CConditionSetDescriptorList> conditionSets_;
    std::unique_ptr<CCCVMsgHandler> msgHandler_;
    std::unique_ptr<CCCVSewingToolHandler> sewingToolHandler_;
    std::unique_ptr<CCVStitchplateLoader> stitchplateLoader_;
    std::unique_ptr<CCVNeedleLoader> needleLoader_;
    std::unique_ptr<CCVThreadlessHandler> threadlessHandler_;
};

}  // namespace CCV
