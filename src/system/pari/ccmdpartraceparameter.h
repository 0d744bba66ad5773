#pragma once
// "CCmdPARTraceParameter": writes one line with up to two scaled parameter
// values, each after its text, into the script's trace at "Level" and sends
// it as script output.
#include <string>

#include "cmdi/cmsgcmdoutput.h"
#include "cmdi/icmd.h"

namespace PARI {

class CCmdPARTraceParameter : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdPARTraceParameter";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // Never fails.
    void execute() override;

    // The text of the named parameter's value scaled by the factor; empty for
    // "UNDEF", an unknown name (logged) or a parameter without value.
    std::string formatParameter(const std::string& name, float factor);
    // The line of the current attributes.
    std::string makeLine();

private:
    std::string level_;
    std::string text1_;
    std::string paramName1_;
    float factor1_ = 1.0f;
    std::string text2_;
    std::string paramName2_;
    float factor2_ = 1.0f;
    CMDI::CMsgCMDOutput::CMsgCMDOutputSender output_;  // the line as script output
};

}  // namespace PARI
