#pragma once
// "CCmdEMMMoveModuleWithHoopAttached": succeeds when a machine-side hoop is published.
#include "cmdi/icmd.h"

namespace EMMCmdNG {

class CCmdEMMMoveModuleWithHoopAttached : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdEMMMoveModuleWithHoopAttached";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;
};

}  // namespace EMMCmdNG
