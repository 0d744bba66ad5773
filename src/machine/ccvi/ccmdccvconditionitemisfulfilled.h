#pragma once
// "CCmdCCVConditionItemIsFulfilled": succeeds when the item "ConditionItemName" is fulfilled (an item never published
// counts as fulfilled).
#include <string>

#include "cmdi/icmd.h"

namespace CCVI {

class CCmdCCVConditionItemIsFulfilled : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdCCVConditionItemIsFulfilled";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string conditionItemName_;
};

}  // namespace CCVI
