#pragma once
// The machine-side design of this machine generation: also the stored
// configuration "EMM_DriveSpeedConfig" (speed limits, the utilities, the
// thread-tension adjuster and calculation) and the factory of its calculation;
// owns the four ramp strategies and plans each item's speed per axis.
#include <cstdint>

#include "emmcmd/cebydesign.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"

class OMThread;

namespace EMMCmdNG {

class CEbyDesignNG : public EMMCmd::CEbyDesign, public SERI::IComplexTypeFactory, public SERI::IComplexType {
public:
    // The ramp strategies and the adjuster are made for thread (fatal without one).
    explicit CEbyDesignNG(OMThread* thread);
    ~CEbyDesignNG() override;

    void initialize(SYMI::CConfirmationTokenPtr token) override;

    double getLayerTimeFactor() override;
    int32_t getReservedValue(int32_t, int32_t) override { return 0; }
    double getHoopSpeedFactor() override;
    double getStitchTimeMs(int32_t dx, int32_t dy) override;
    double getLayerTimeFactorRatio() override { return layerTimeFactor_ / draftLayerTimeFactor_; }
    double getStandardLayerExtraTime() override { return 10.0; }
    bool loadDriveSpeedConfiguration() override;
    bool hasPersistenceOwner() override;
    void setTieUpStitches(bool flag) override;
    void adjustToMeasuredSpeed(EMMCmd::CDriveSpeedItemQueue& queue) override;
    void adjustDriveSpeedItem(EMMCmd::CDriveSpeedItem* item) override;

    // "EMM_DriveSpeedConfig", id 1.
    const char* getClassName() override { return "EMM_DriveSpeedConfig"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}
    // A CCalculateThreadTension for "EMM_CalculateThreadTension"; any other class
    // is traced and passed over, and the design has no calculation.
    SERI::IComplexType* create(const std::string& className) override;

    void calculateItemSpeed(EMMCmd::CDriveSpeedItem* item, double dx, double dy);
    struct CAxis {
        double leadTimeMs = 0.0;
        double releaseAngle = 0.0;
        int32_t speed = 0;
        int32_t moveTimeMs = 0;
    };
    CAxis calculateAxis(double distance, EMMCmd::CDriveSpeedItem* item, double leadTimeInput);
    int32_t getSpeedUpperLimit();
    int32_t getSpeedLowerLimit();
    int32_t getRampSwitchPosX();
    int32_t getRampSpeed(int32_t x);
    int32_t getParameterSpeedLimit();
    bool isExtendedMoveHoop();

    EMMCmd::IAdjustThreadTension* getThreadTensionAdjuster() const { return threadTensionAdjuster_; }
    EMMCmd::ITieOnStitches* getTieOnStitches() const { return tieOnStitches_; }
    EMMCmd::IDriveSpeedStrategy* getSlowRampStrategy() const { return slowRampStrategy_; }
    EMMCmd::IDriveSpeedStrategy* getFastRampStrategy() const { return fastRampStrategy_; }
    EMMCmd::IDriveSpeedStrategy* getExtMediumRampStrategy() const { return extMediumRampStrategy_; }
    EMMCmd::IDriveSpeedStrategy* getExtSlowRampStrategy() const { return extSlowRampStrategy_; }

    int32_t maxSpeedLowerLimit = 0;
    int32_t maxSpeedLowerLimitDraftMode = 0;
    int32_t maxSpeedUpperLimit = 0;
    int32_t maxSpeedUpperLimitDraftMode = 0;
    int32_t rampSwitchPosX = 0;
    int32_t rampSwitchPosXDraftMode = 0;

private:
    const double draftLayerTimeFactor_ = 1.2;
    const double extendedHoopTimeFactor_ = 1.55;
    const double layerTimeFactor_ = 1.5;
    const double fastRampMinDistance_ = 2.5;
    [[maybe_unused]] OMThread* thread_;               // kept, not used
    SERI::IComplexType* calculatorObject_ = nullptr;  // the object read for "CalculateThreadTension"
};

}  // namespace EMMCmdNG
