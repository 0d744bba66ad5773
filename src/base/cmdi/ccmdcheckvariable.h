#pragma once
// Waits until the variable "Name" holds exactly "Value".
#include <string>

#include "cmdi/cvariableconditioncmd.h"

namespace CMDI {

class CCmdCheckVariable : public CVariableConditionCmd {
public:
    static constexpr const char* kClassName = "CCmdCheckVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;

private:
    bool holds(CCmdSession::CVariableContext& variables) override { return variables.isEqual(name_, value_); }
    bool concerns(const std::string& name) const override { return name == name_; }
    const char* missingStoreText() const override { return "No Variable-Context available. Missing CCmdSetVariable"; }

    std::string name_;
    double value_ = 0.0;
};

}  // namespace CMDI
