#pragma once
// Writes the values of the variables named in "Variables" (separated by
// blanks; four decimals each, a name that is no variable as itself) at the
// level of "Level", and sends the line as the script's output. "FileName" is
// kept with the command but not used.
#include <string>

#include "cmdi/cmsgcmdoutput.h"
#include "cmdi/icmd.h"

namespace CMDI {

class CCmdTraceVariables : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdTraceVariables";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string level_;
    std::string fileName_;
    std::string variables_;
    CMsgCMDOutput::CMsgCMDOutputSender output_;
};

}  // namespace CMDI
