#pragma once
// "CCmdCCVCheckConditionSet": evaluates the set "ConditionSetName" once and
// succeeds when every item holds.
#include <string>

#include "ccvi/cmsgccvcheckconditionset.h"
#include "ccvi/cmsgccvconditionsetresult.h"
#include "cmdi/icmd.h"

namespace CCVI {

class CCmdCCVCheckConditionSet : public CMDI::ICmd, public CMsgCCVCheckConditionSet::CMsgCCVCheckConditionSetSender {
public:
    static constexpr const char* kClassName = "CCmdCCVCheckConditionSet";
    static void registerCreator();

    // Hands the set results to the command, on the session's thread.
    class CResultReceiver : public CMsgCCVConditionSetResult::CMsgCCVConditionSetResultReceiver {
    public:
        explicit CResultReceiver(CCmdCCVCheckConditionSet* owner);  // fatal without an owner
        void onMsgCCVConditionSetResult(const CMsgCCVConditionSetResult& message) override;

    private:
        CCmdCCVCheckConditionSet* owner_;
    };

    CCmdCCVCheckConditionSet() = default;
    ~CCmdCCVCheckConditionSet() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // Listens before it asks, so the answer cannot be missed.
    void execute() override;
    void onResult(const CMsgCCVConditionSetResult& result);

private:
    std::string conditionSetName_;
    bool query_ = false;
    CResultReceiver* receiver_ = nullptr;
};

}  // namespace CCVI
