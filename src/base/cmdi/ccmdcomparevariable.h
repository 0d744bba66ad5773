#pragma once
// Waits until the comparison "Comparison" of two operands gives anything but 0.
#include <string>

#include "cmdi/ccalculationfactory.h"
#include "cmdi/cvariableconditioncmd.h"

namespace CMDI {

class CCmdCompareVariable : public CVariableConditionCmd {
public:
    static constexpr const char* kClassName = "CCmdCompareVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;

private:
    bool holds(CCmdSession::CVariableContext& variables) override;
    bool concerns(const std::string& name) const override { return name == name1_ || name == name2_; }
    const char* missingStoreText() const override { return "Missing Variable Context"; }

    std::string name1_;
    std::string comparison_;
    std::string name2_;
    const CCalculationFactory::ICalculation* operation_ = nullptr;
};

}  // namespace CMDI
