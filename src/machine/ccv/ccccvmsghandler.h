#pragma once
// Answers the requests about condition sets: one check per set ever asked
// for, each with one sensor per item of the set.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ccv/cconditionsensorcb.h"
#include "ccvi/cmsgccvcheckandassertconditionset.h"
#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "ccvi/cmsgccvconditionsetusercancelled.h"
#include "ccvi/cmsgccvignoreconditionset.h"

namespace CCV {

class CCCVMGR;
class CConditionItemStateSensor;

class CCCVMsgHandler : public CCVI::CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetReceiver,
                       public CCVI::CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetReceiver,
                       public CCVI::CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetReceiver {
public:
    // The check of one set: idle without requesters, asserted with them.
    class CCheckConditionSet : public CCVI::CMsgCCVConditionSetResult::CMsgCCVConditionSetResultSender,
                               public CConditionSensorCB,
                               public CCVI::CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledSender {
    public:
        // Builds the sensors from the configured set (none, traced, when it is not configured).
        CCheckConditionSet(CCCVMGR* manager, const std::string& name);
        ~CCheckConditionSet() override;

        const std::string& getConditionName() const { return name_; }
        void check();
        void checkAndAssert(const void* requester);
        void ignore(const void* requester);
        void setSensorsActive(bool active);
        bool areAllItemsFulfilled() const;
        size_t getRequesterCount() const { return requesters_.size(); }
        size_t getSensorCount() const { return sensors_.size(); }

        void onUserCancelled() override;
        void onItemFulfilled() override;
        void onItemViolated() override;

    private:
        void createSensors();
        void sendResult(bool ok);

        std::string name_;
        CCCVMGR* manager_;
        std::vector<const void*> requesters_;
        bool cancelled_ = false;
        std::vector<std::unique_ptr<CConditionItemStateSensor>> sensors_;
    };

    // The sets come from the manager's configured list.
    explicit CCCVMsgHandler(CCCVMGR* manager);
    ~CCCVMsgHandler() override;

    void onMsgCCVCheckConditionSet(const CCVI::CMsgCCVCheckConditionSet& message) override;
    void onMsgCCVCheckAndAssertConditionSet(const CCVI::CMsgCCVCheckAndAssertConditionSet& message) override;
    void onMsgCCVIgnoreConditionSet(const CCVI::CMsgCCVIgnoreConditionSet& message) override;

    // The check of the name, or null.
    CCheckConditionSet* findCheck(const std::string& name) const;

private:
    CCheckConditionSet& findOrCreate(const std::string& name);

    CCCVMGR* manager_;
    std::vector<std::unique_ptr<CCheckConditionSet>> checks_;
};

}  // namespace CCV
