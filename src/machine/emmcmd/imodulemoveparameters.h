#pragma once
// The move parameters of a drive-speed item.
#include "ebyi/iebydesign.h"

namespace EMMCmd {

class IModuleMoveParameters {
public:
    virtual ~IModuleMoveParameters() = default;
    // The release angle the thread-tension strategy gave the item.
    virtual double getEfRelease(EBYI::IEbyDesign::IDriveSpeedItem* item) { return item->getBaseReleaseAngle(); }
};

}  // namespace EMMCmd
