#pragma once
// The machine-side design: holds the stitch list the embroidery screen hands
// over, follows the current stitch and layer, applies each layer's settings,
// knows the remaining times and plans the drive speed of the next stitches in
// a queue of items. Built for the embroidery manager's thread.
#include <cstdint>
#include <string>

#include "ebyi/cebystitches.h"
#include "ebyi/cmsgebymovehooptopositionandsetstitchindex.h"
#include "ebyi/cmsgebystitchdata.h"
#include "ebyi/cmsgebytracebufferelement.h"
#include "ebyi/cmsgebytriggerthreadtensionstrategy.h"
#include "ebyi/iebydesign.h"
#include "emmcmd/cdrivespeeditem.h"
#include "mmu/crcptr.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"

namespace IOPI {
class IMachinePosition;
}

namespace EMMCmd {

class CDriveSpeedUtility;
class CEfSignalUtility;
class CEstimateDriveSpeed;
class CSpeedStitchLength;
class IAdjustThreadTension;
class ICalculateThreadTension;
class IDriveSpeedStrategy;
class ITieOnStitches;

class CEbyDesign
    : public EBYI::IEbyDesign,
      public EBYI::CMsgEBYStitchData::CMsgEBYStitchDataReceiver,
      public EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex::CMsgEBYMoveHoopToPositionAndSetStitchIndexReceiver,
      public EBYI::CMsgEBYTriggerThreadTensionStrategy::CMsgEBYTriggerThreadTensionStrategyReceiver,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
      public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
      public EBYI::CMsgEBYTraceBufferElement::CMsgEBYTraceBufferElementReceiver,
      public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender {
public:
    // Where the current run of the design started; the hoop returns there after the end.
    struct CStartPosition {
        int32_t StitchIndex = 0;
        int32_t PositionX = 0;
        int32_t PositionY = 0;
    };

    CEbyDesign();
    ~CEbyDesign() override;
    CEbyDesign(const CEbyDesign&) = delete;
    CEbyDesign& operator=(const CEbyDesign&) = delete;

    void initialize(SYMI::CConfirmationTokenPtr token) override;
    void confirmPhase(SYMI::CConfirmationTokenPtr token) override;
    bool doReadConfiguration() override;
    bool doResolveRelations() override;
    void clearDriveSpeedItems() override;
    IDriveSpeedItem* getFirstDriveSpeedItem() override;
    int32_t getCurrentLayerIndex() override;
    int32_t getLayerRemainingMinutes() override;
    uint32_t getStitchCount() override;
    uint32_t getCurrentStitchIndex() override;
    int32_t getStitchX(uint32_t stitchIndex) override;
    int32_t getStitchY(uint32_t stitchIndex) override;
    int32_t getTotalRemainingMinutes() override;
    void loadDriveSpeedItems() override;
    void processDriveSpeedItems() override;

    virtual double getLayerTimeFactor() = 0;
    virtual int32_t getReservedValue(int32_t, int32_t) = 0;
    virtual double getHoopSpeedFactor() { return 1.0; }
    virtual double getStitchTimeMs(int32_t dx, int32_t dy) = 0;
    virtual double getLayerTimeFactorRatio() { return 1.0; }
    virtual double getStandardLayerExtraTime() = 0;
    virtual bool loadDriveSpeedConfiguration() { return true; }
    virtual bool hasPersistenceOwner() { return true; }
    virtual void setTieUpStitches(bool) {}
    virtual void adjustToMeasuredSpeed(CDriveSpeedItemQueue&) {}
    virtual void adjustDriveSpeedItem(CDriveSpeedItem*) {}

    void onMsgEBYStitchData(const EBYI::CMsgEBYStitchData& message) override;
    void onMsgEBYMoveHoopToPositionAndSetStitchIndex(
        const EBYI::CMsgEBYMoveHoopToPositionAndSetStitchIndex& message) override;
    void onMsgEBYTriggerThreadTensionStrategy(const EBYI::CMsgEBYTriggerThreadTensionStrategy& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgEBYTraceBufferElement(const EBYI::CMsgEBYTraceBufferElement& message) override;

    // Read access for the planning's users and tests.
    const CDriveSpeedItemQueue& getDriveSpeedItems() const { return driveSpeedItems_; }
    int32_t getNextStitchIndex() const { return nextStitchIndex_; }
    const CStartPosition* getStartPosition() const { return startPosition_; }
    EBYI::CEbyStitches::CLayer* getCurrentLayer() const { return currentLayer_; }
    ICalculateThreadTension* getThreadTensionCalculator() const { return threadTensionCalculator_; }
    CDriveSpeedUtility& getDriveSpeedUtility() { return *driveSpeedUtility_; }
    CEfSignalUtility& getEfSignalUtility() { return *efSignalUtility_; }
    CEstimateDriveSpeed& getEstimateDriveSpeed() { return *estimateDriveSpeed_; }
    CSpeedStitchLength& getSpeedStitchLength() { return *speedStitchLength_; }
    // The drive-speed log line of the first item; empty without an item or estimate.
    std::string formatLogLine();

    static constexpr const char* kLogFileName = "EMM_EfEnableSpeed.xls";

protected:
    bool isDesignValid(bool report);
    int32_t getLayerType(uint32_t stitchIndex);
    bool isLayerOrDesignEnd(uint32_t stitchIndex);
    bool isTrimStitch(uint32_t stitchIndex);
    void traceStitchKind(uint32_t stitchIndex);
    void calculateLayerTimes();
    double scaleTimeBySpeed(double seconds);
    // The minimum speed of EBY_SPEED_LIMIT.
    static int32_t getMinimumSpeed();
    int32_t getLastPlannedSpeed();
    bool loadAndPublishParameterSet(const char* name);

    int32_t maxPlannedItems_ = 10;
    CDriveSpeedItemQueue driveSpeedItems_;
    int32_t nextStitchIndex_ = 0;
    EBYI::CEbyStitches::CLayer* currentLayer_ = nullptr;
    MMU::CRcPtr<EBYI::CEbyStitches> stitches_;
    CDriveSpeedUtility* driveSpeedUtility_ = nullptr;
    CEfSignalUtility* efSignalUtility_ = nullptr;
    CEstimateDriveSpeed* estimateDriveSpeed_ = nullptr;
    CSpeedStitchLength* speedStitchLength_ = nullptr;
    CStartPosition* startPosition_ = nullptr;
    IDriveSpeedStrategy* extMediumRampStrategy_ = nullptr;
    IDriveSpeedStrategy* extSlowRampStrategy_ = nullptr;
    IDriveSpeedStrategy* fastRampStrategy_ = nullptr;
    IAdjustThreadTension* threadTensionAdjuster_ = nullptr;
    ICalculateThreadTension* threadTensionCalculator_ = nullptr;
    IOPI::IMachinePosition* machinePosition_ = nullptr;
    ITieOnStitches* tieOnStitches_ = nullptr;
    IDriveSpeedStrategy* slowRampStrategy_ = nullptr;

private:
    // A list ending with the end-of-design code whose stitches all lie in its layer records.
    static bool isListValid(EBYI::CEbyStitches& list);
    bool checkIndex(uint32_t stitchIndex);
    void sumRemainingTimes();
    void reportDataNotFound();
    int32_t getStopReasonOfStitch(uint32_t stitchIndex);
    void accumulateMove(CDriveSpeedItem* item);
    void accumulateJump(CDriveSpeedItem* item);
    CDriveSpeedItem* createDriveSpeedItem();
    CDriveSpeedItem* createReturnItem();
    void fillDriveSpeedItems();
    void calculateThreadTensions();
    void deleteItems();
};

}  // namespace EMMCmd
