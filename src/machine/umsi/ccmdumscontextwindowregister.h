#pragma once
// "CCmdUMSContextWindowRegister": registers ("Register" true) or unregisters
// "WindowName" with the session's window context; succeeds at once.
#include <string>

#include "cmdi/icmd.h"

namespace UMSI {

class CCmdUMSContextWindowRegister : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUMSContextWindowRegister";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string windowName_;
    bool register_ = false;
};

}  // namespace UMSI
