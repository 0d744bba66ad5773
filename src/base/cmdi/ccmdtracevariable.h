#pragma once
// Writes "Text", the value of "Variable" (whole numbers as integers, others
// with two decimals) and "TextAfter" at the level of "Level", and sends the
// line as the script's output.
#include <string>

#include "cmdi/cmsgcmdoutput.h"
#include "cmdi/icmd.h"

namespace CMDI {

class CCmdTraceVariable : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdTraceVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string level_;
    std::string text_;
    std::string variable_;
    std::string textAfter_;
    CMsgCMDOutput::CMsgCMDOutputSender output_;
};

}  // namespace CMDI
