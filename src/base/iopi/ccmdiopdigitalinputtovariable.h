#pragma once
// Copies the digital input "Name" into the session variable "Variable".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class IDigitalInput;

class CCmdIOPDigitalInputToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPDigitalInputToVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;

private:
    std::string name_;
    std::string variable_;
    IDigitalInput* point_ = nullptr;
};

}  // namespace IOPI
