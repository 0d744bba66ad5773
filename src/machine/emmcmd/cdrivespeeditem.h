#pragma once
// One planned move of the embroidery module: where the hoop goes, when the
// move may start, at which main-shaft speed and whether the machine stops after it.
#include <cstdint>
#include <deque>
#include <string>

#include "ebyi/iebydesign.h"
#include "ebyi/stopreason.h"

namespace EMMCmd {

class CDriveSpeedItem : public EBYI::IEbyDesign::IDriveSpeedItem {
public:
    int32_t getAuxValue1() override { return auxValue1; }
    int32_t getAuxValue2() override { return auxValue2; }
    int32_t getMoveX() override { return moveX; }
    int32_t getMoveY() override { return moveY; }
    int32_t getDesiredSpeed() override { return desiredSpeed; }
    int32_t getDriveSpeed() override { return driveSpeed; }
    double getBaseReleaseAngle() override { return baseReleaseAngle; }
    double getEfRelease() override { return efRelease; }
    int32_t getPositionX() override { return positionX; }
    int32_t getPositionY() override { return positionY; }
    int32_t getRampSetId() override { return rampSetId; }
    int32_t getStitchIndex() override { return stitchIndex; }
    int32_t getStitchLength() override { return stitchLength; }
    std::string getDescription() override { return description; }
    int32_t getStopReason() override { return stopReason; }
    double getLeadTimeInput() override { return leadTimeInput; }
    int32_t getMoveTimeMs() override { return moveTimeMs; }
    double getLeadTimeMs() override { return leadTimeMs; }
    double getThreadTension() override { return threadTension; }
    bool getUseExtMoveCmd() override { return useExtMoveCmd; }
    void setEfRelease(double angle) override { efRelease = angle; }

    // The planning and the thread-tension calculation write the fields directly.
    int32_t auxValue1 = 0;  // direction of the stitch, whole degrees
    int32_t auxValue2 = 0;  // turn from the previous stitch, whole degrees
    int32_t moveX = 0;
    int32_t moveY = 0;
    std::string description;  // stitch class "GS", "Z" or "ZZ"
    int32_t stitchLength = 0;
    double threadTension = 0.275;
    int32_t desiredSpeed = 100;
    int32_t driveSpeed = 100;
    double baseReleaseAngle = 0.0;
    double efRelease = 0.0;
    int32_t moveTimeMs = 0;
    int32_t positionX = 0;
    int32_t positionY = 0;
    int32_t rampSetId = 0;
    int32_t stitchIndex = 0;
    int32_t stopReason = EBYI::eNoStop;  // EBYI::EStopReason
    double leadTimeInput = 0.0;
    double leadTimeMs = 0.0;
    bool useExtMoveCmd = false;
};

// The planning queue: front = the item the module executes next.
using CDriveSpeedItemQueue = std::deque<CDriveSpeedItem*>;

}  // namespace EMMCmd
