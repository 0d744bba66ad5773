#pragma once
// Sets the digital output "Name" to the session variable "Variable" (truncated).
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class IDigitalOutput;

class CCmdIOPVariableToDigitalOutput : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPVariableToDigitalOutput";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;

private:
    std::string name_;
    std::string variable_;
    IDigitalOutput* point_ = nullptr;
};

}  // namespace IOPI
