#pragma once
// The machine-side design: the stitch list being embroidered and its planned
// drive-speed items. One process-wide instance, published by the embroidery manager.
#include <cstdint>
#include <string>

#include "symi/cconfirmationtoken.h"

namespace EBYI {

class IEbyDesign {
public:
    // The read interface of one planned drive-speed item.
    class IDriveSpeedItem {
    public:
        virtual ~IDriveSpeedItem() = default;
        virtual int32_t getAuxValue1() = 0;
        virtual int32_t getAuxValue2() = 0;
        virtual int32_t getMoveX() = 0;
        virtual int32_t getMoveY() = 0;
        virtual int32_t getDesiredSpeed() = 0;
        virtual int32_t getDriveSpeed() = 0;
        virtual double getBaseReleaseAngle() = 0;
        virtual double getEfRelease() { return 0.0; }
        virtual int32_t getPositionX() = 0;
        virtual int32_t getPositionY() = 0;
        virtual int32_t getRampSetId() { return 0; }
        virtual int32_t getStitchIndex() = 0;
        virtual int32_t getStitchLength() = 0;
        virtual std::string getDescription() = 0;
        virtual int32_t getStopReason() = 0;
        virtual double getLeadTimeInput() { return 0.0; }
        virtual int32_t getMoveTimeMs() { return 0; }
        virtual double getLeadTimeMs() { return 0.0; }
        virtual double getThreadTension() = 0;
        virtual bool getUseExtMoveCmd() { return false; }
        virtual void setEfRelease(double) {}
    };

    virtual ~IEbyDesign() = default;
    virtual void initialize(SYMI::CConfirmationTokenPtr token) = 0;
    virtual void confirmPhase(SYMI::CConfirmationTokenPtr token) = 0;
    virtual bool doReadConfiguration() = 0;
    virtual bool doResolveRelations() = 0;
    virtual void clearDriveSpeedItems() {}
    virtual IDriveSpeedItem* getFirstDriveSpeedItem() = 0;
    virtual int32_t getCurrentLayerIndex() = 0;
    virtual int32_t getLayerRemainingMinutes() = 0;
    virtual uint32_t getStitchCount() = 0;
    virtual uint32_t getCurrentStitchIndex() = 0;
    virtual int32_t getStitchX(uint32_t stitchIndex) = 0;
    virtual int32_t getStitchY(uint32_t stitchIndex) = 0;
    virtual int32_t getTotalRemainingMinutes() = 0;
    virtual void loadDriveSpeedItems() {}
    virtual void processDriveSpeedItems() {}

    // Stores what it is given (null included).
    static void setInstance(IEbyDesign* design);
    static IEbyDesign* getInstance();  // null until the embroidery manager published one
};

}  // namespace EBYI
