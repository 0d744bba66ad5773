#pragma once
// The release value the drive-speed planning computed for an item.
#include "emmcmd/imodulemoveparameters.h"

namespace EMMCmdNG {

class CModuleMoveParameters : public EMMCmd::IModuleMoveParameters {
public:
    double getEfRelease(EBYI::IEbyDesign::IDriveSpeedItem* item) override { return item->getEfRelease(); }
};

}  // namespace EMMCmdNG
