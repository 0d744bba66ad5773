#pragma once
// Sets the analog output "Name" to the session variable "Variable" (truncated).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class IAnalogOutput;

class CCmdIOPVariableToAnalogOutput : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPVariableToAnalogOutput";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;

private:
    std::string name_;
    std::string variable_;
    IAnalogOutput* point_ = nullptr;
};

}  // namespace IOPI
