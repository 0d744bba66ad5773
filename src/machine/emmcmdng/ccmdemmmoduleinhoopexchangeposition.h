#pragma once
// "CCmdEMMModuleInHoopExchangePosition": succeeds when the module position
// reported last is the hoop-exchange position (within one unit).
#include "cmdi/icmd.h"

namespace EMMCmdNG {

class CCmdEMMModuleInHoopExchangePosition : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdEMMModuleInHoopExchangePosition";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;
};

}  // namespace EMMCmdNG
