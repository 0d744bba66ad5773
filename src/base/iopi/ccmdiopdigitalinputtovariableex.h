#pragma once
// Copies the digital input "Name" into the session variable "Variable";
// "Startup" and "Enable" initialise and start the point, "Disable" stops it
// when the command is cancelled.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class IDigitalInput;

class CCmdIOPDigitalInputToVariableEx : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPDigitalInputToVariableEx";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;
    void onCancel() override;

private:
    std::string name_;
    std::string variable_;
    bool enable_ = false;
    bool startup_ = false;
    bool disable_ = false;
    IDigitalInput* point_ = nullptr;
};

}  // namespace IOPI
