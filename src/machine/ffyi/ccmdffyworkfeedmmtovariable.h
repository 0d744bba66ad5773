#pragma once
// "CCmdFFYWorkFeedMmToVariable": sets the session variable named by
// "WorkFeedMm" to the fabric feed Y position in mm last asked for.
#include <string>

#include "cmdi/icmd.h"

namespace FFYI {

class CCmdFFYWorkFeedMmToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFFYWorkFeedMmToVariable";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string variable_;
};

}  // namespace FFYI
