#pragma once
// Runs a script: a file when the text's first ".xml" ends it ("TestCommands.xml",
// "archive.zip|member.xml"), else the script text itself. Each perform starts an independent run
// that ends itself.
#include <string>

#include "uici/iuiaction.h"

namespace UICUtil {

class CUIActionExecuteCmd : public UICI::IUIAction {
public:
    // A null script is fatal.
    explicit CUIActionExecuteCmd(const char* script);

    void performWithValue(float value) override;

    static bool isFileName(const std::string& script);

private:
    std::string script_;
};

}  // namespace UICUtil
