#pragma once
// "CCmdFFYIsReverseFeed": succeeds while the fabric feed Y axis stands at a
// negative step position (reverse feed), fails otherwise.
#include "cmdi/icmd.h"

namespace FFYI {

class CCmdFFYIsReverseFeed : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFFYIsReverseFeed";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext&) override {}
    void execute() override;
};

}  // namespace FFYI
