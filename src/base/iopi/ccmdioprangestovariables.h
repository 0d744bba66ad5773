#pragma once
// Copies the range of the numeric point "Name" into the session variables
// "VariableMinRange" and "VariableMaxRange".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class INumericIOPoint;

class CCmdIOPRangesToVariables : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPRangesToVariables";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;

private:
    std::string name_;
    std::string variableMin_;
    std::string variableMax_;
    INumericIOPoint* point_ = nullptr;
};

}  // namespace IOPI
