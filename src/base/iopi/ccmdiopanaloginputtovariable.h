#pragma once
// Copies the analog input "Name" into the session variable "Variable".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class IAnalogInput;

class CCmdIOPAnalogInputToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPAnalogInputToVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;

private:
    std::string name_;
    std::string variable_;
    IAnalogInput* point_ = nullptr;
};

}  // namespace IOPI
