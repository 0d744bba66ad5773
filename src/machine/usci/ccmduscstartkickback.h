#pragma once
// "CCmdUSCStartKickback": starts a kick-back of the session's strategy.
#include "cmdi/icmd.h"

namespace USCI {

class CCmdUSCStartKickback : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdUSCStartKickback";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;
};

}  // namespace USCI
