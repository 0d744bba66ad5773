#pragma once
// "CCmdEMMStitchDataToVariable": writes position, stitch length, stitch index and stop
// reason of the design's first drive-speed item into the named variables.
#include <cstdint>
#include <string>

#include "cmdi/icmd.h"

namespace EMMCmd {

class CCmdEMMStitchDataToVariable : public CMDI::ICmd {
public:
    static constexpr const char* kClassName = "CCmdEMMStitchDataToVariable";
    static void registerCreator();

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    void execute() override;

private:
    std::string positionX_;
    std::string positionY_;
    std::string stitchLength_;
    std::string stitchIndex_;
    std::string stopReason_;
};

}  // namespace EMMCmd
