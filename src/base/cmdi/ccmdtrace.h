#pragma once
// Writes "Text" at the level named by "Level" ("Info" 4, "Warning" 3,
// "Error" 2, anything else 4) and sends it as the script's output.
#include <cstdint>
#include <string>

#include "cmdi/cmsgcmdoutput.h"
#include "cmdi/icmd.h"

namespace CMDI {

class CCmdTrace : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdTrace";
    static void registerCreator();
    // The level of a level word.
    static int32_t toLevel(const std::string& word);

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string level_;
    std::string text_;
    CMsgCMDOutput::CMsgCMDOutputSender output_;
};

}  // namespace CMDI
