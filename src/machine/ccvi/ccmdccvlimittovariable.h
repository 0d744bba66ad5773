#pragma once
// "CCmdCCVLimitToVariable": copies the bound in force on one side of the limit
// "Name" into the session variable "Variable"; with "Permanent" the variable
// follows every later change of that side until the command is cancelled.
#include <string>

#include "ccvi/cmsgccvlimit.h"
#include "cmdi/icmd.h"

namespace CCVI {

class CCmdCCVLimitToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdCCVLimitToVariable";
    static void registerCreator();

    // Registered for the limit while the command is permanent; on the session's thread.
    class CLimitReceiver : public CMsgCCVLimit::CMsgCCVLimitReceiver {
    public:
        explicit CLimitReceiver(CCmdCCVLimitToVariable* owner);  // fatal without an owner
        void onMsgCCVLimit(const CMsgCCVLimit& message) override;

    private:
        CCmdCCVLimitToVariable* owner_;
    };

    CCmdCCVLimitToVariable() = default;
    ~CCmdCCVLimitToVariable() override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void onCancel() override;
    void onLimit(const CMsgCCVLimit& message);

private:
    void store(double value);

    std::string name_;
    std::string variable_;
    bool max_ = false;
    bool permanent_ = false;
    CLimitReceiver* receiver_ = nullptr;
};

}  // namespace CCVI
