#pragma once
// "CCmdFFYMoveToVariableMm": sends the fabric feed Y axis the work feed named
// by "PositionMm" (a session variable, else a number) and succeeds at once.
#include <string>

#include "cmdi/icmd.h"
#include "ffyi/cmsgffysetworkfeedmm.h"

namespace FFYI {

class CCmdFFYMoveToVariableMm : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdFFYMoveToVariableMm";
    static void registerCreator();
    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string positionMm_;
    CMsgFFYSetWorkFeedMm::CMsgFFYSetWorkFeedMmSender sender_;
};

}  // namespace FFYI
