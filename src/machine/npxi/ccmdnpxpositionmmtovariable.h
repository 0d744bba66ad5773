#pragma once
// "CCmdNPXPositionMmToVariable": the needle position in mm into the session
// variable "Variable".
#include <string>

#include "cmdi/icmd.h"

namespace NPXI {

class CCmdNPXPositionMmToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdNPXPositionMmToVariable";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string variable_;
};

}  // namespace NPXI
