#pragma once
// "CCmdEMMHoopStateHasChanged": succeeds while the hoop attachment has just changed.
#include "cmdi/icmd.h"

namespace EMMCmdNG {

class CCmdEMMHoopStateHasChanged : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdEMMHoopStateHasChanged";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;
};

}  // namespace EMMCmdNG
