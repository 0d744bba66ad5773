#pragma once
// Copies the machine position "Name" into the session variable "Variable".
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace IOPI {

class IMachinePosition;

class CCmdIOPMachinePositionToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdIOPMachinePositionToVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
    void prepare() override;

private:
    std::string name_;
    std::string variable_;
    IMachinePosition* point_ = nullptr;
};

}  // namespace IOPI
