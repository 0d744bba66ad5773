#pragma once
// Sends the variable "Name" as a CMsgValue; whether anyone took it does not matter.
#include <string>

#include "cmdi/icmd.h"
#include "msgi/cmsgvalue.h"

namespace CMDI {

class CCmdSendVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdSendVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string name_;
    MSGI::CMsgValue::CMsgValueSender sender_;
};

}  // namespace CMDI
