#pragma once
// "CCmdEMMStitchingStatus": publishes the stitching status of the machine-side design.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"
#include "ebyi/cmsgebystitchingstatus.h"

namespace EMMCmd {

class CCmdEMMStitchingStatus : public CMDI::ICmd, public EBYI::CMsgEBYStitchingStatus::CMsgEBYStitchingStatusSender {
public:
    static constexpr const char* kClassName = "CCmdEMMStitchingStatus";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;
};

}  // namespace EMMCmd
