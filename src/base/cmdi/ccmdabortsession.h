#pragma once
// Asks the session to abort: the executer ends the whole script as failed.
// The command itself reports neither success nor failure.
#include "cmdi/icmd.h"

namespace CMDI {

class CCmdAbortSession : public ICmd {
public:
    static constexpr const char* kClassName = "CCmdAbortSession";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
};

}  // namespace CMDI
