#pragma once
// "CCmdCCVCheckAndAssertConditionSet": has the condition checks put the set
// "ConditionSetName" right with the user's help and waits until its result
// equals "Result" ("TimeoutMs": 0 no waiting, above 0 the longest wait, below
// 0 no limit); every way it ends by itself withdraws the request.
#include <cstdint>
#include <string>

#include "ccvi/cmsgccvcheckandassertconditionset.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "ccvi/cmsgccvconditionsetusercancelled.h"
#include "ccvi/cmsgccvignoreconditionset.h"
#include "cmdi/icmd.h"

namespace CCVI {

class CCmdCCVCheckAndAssertConditionSet
    : public CMDI::ICmd,
      public CMsgCCVCheckAndAssertConditionSet::CMsgCCVCheckAndAssertConditionSetSender,
      public CMsgCCVIgnoreConditionSet::CMsgCCVIgnoreConditionSetSender {
public:
    static constexpr const char* kClassName = "CCmdCCVCheckAndAssertConditionSet";
    static void registerCreator();

    class CResultReceiver : public CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver {
    public:
        explicit CResultReceiver(CCmdCCVCheckAndAssertConditionSet* owner);  // fatal without an owner
        void onMsgCCVConditionSetResult(const CMsgCCVConditionSetResult& message) override;

    private:
        CCmdCCVCheckAndAssertConditionSet* owner_;
    };
    class CCancelReceiver : public CMsgCCVConditionSetUserCancelled::CMsgCCVConditionSetUserCancelledReceiver {
    public:
        explicit CCancelReceiver(CCmdCCVCheckAndAssertConditionSet* owner);  // fatal without an owner
        void onMsgCCVConditionSetUserCancelled(const CMsgCCVConditionSetUserCancelled& message) override;

    private:
        CCmdCCVCheckAndAssertConditionSet* owner_;
    };

    CCmdCCVCheckAndAssertConditionSet() = default;
    ~CCmdCCVCheckAndAssertConditionSet() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onTimeout() override;
    void onResult(const CMsgCCVConditionSetResult& result);
    void onUserCancelled(const CMsgCCVConditionSetUserCancelled& message);

private:
    // Detaches both receivers, withdraws the request and ends the command.
    void end(bool successful);

    std::string conditionSetName_;
    int32_t timeoutMs_ = 0;
    bool result_ = false;
    bool query_ = false;
    CResultReceiver* resultReceiver_ = nullptr;
    CCancelReceiver* cancelReceiver_ = nullptr;
};

}  // namespace CCVI
