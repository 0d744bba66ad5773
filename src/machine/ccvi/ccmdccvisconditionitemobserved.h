#pragma once
// "CCmdCCVIsConditionItemObserved": succeeds when a running condition check observes the item "ConditionItemName".
#include <string>

#include "cmdi/icmd.h"

namespace CCVI {

class CCmdCCVIsConditionItemObserved : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdCCVIsConditionItemObserved";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string conditionItemName_;
};

}  // namespace CCVI
