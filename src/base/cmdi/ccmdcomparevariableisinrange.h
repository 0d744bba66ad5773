#pragma once
// Waits until "NameB" - "Delta" <= "NameA" <= "NameB" + "Delta" (both variables).
#include <string>

#include "cmdi/cvariableconditioncmd.h"

namespace CMDI {

class CCmdCompareVariableIsInRange : public CVariableConditionCmd {
public:
    static constexpr const char* kClassName = "CCmdCompareVariableIsInRange";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

private:
    bool holds(CCmdSession::CVariableContext& variables) override;
    bool concerns(const std::string& name) const override { return name == nameA_ || name == nameB_; }
    const char* missingStoreText() const override { return "No Variable-Context available. Missing CCmdSetVariable"; }

    std::string nameA_;
    std::string nameB_;
    double delta_ = 0.0;
};

}  // namespace CMDI
