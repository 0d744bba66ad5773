/*
 * Declares the object that joins four inputs into one upper-thread tension: parameter messages,
 * needle moves, traversing-range limits and position windows. Needle moves feed a four-position
 * history, and the stored rows and arrangements supply the offset that belongs to a change in
 * stitch width. Configuration has to be read first, since that also arms the windows. After that,
 * each stitch goes through calculate() and later applyTension(), so the computed offset is held in
 * a member between the two.
 */
#pragma once
// Sets the upper-thread tension: follows the change requests of
// TQX_THREAD_TENSION (the group TTA answers them) and, while dynamic tension is active, adds to every
// stitch an offset that follows the needle's sideways path. The offset of the
// next stitch is computed on entering "TTA_DynamicCalculation" and applied on
// entering "TTA_DynamicAdjustment". Lives on the thread-tension thread.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "npxi/cmsgnpxmovetopositionmm.h"
#include "npxi/cmsgnpxsetmaxtraversingrangemm.h"
#include "pari/cmsgparchangeparameter.h"
#include "pari/cmsgparparameterchanged.h"
#include "seri/icomplextype.h"
#include "seri/icomplextypefactory.h"
#include "tcsi/cobservablefloat.h"
#include "tcsi/cobservablelong.h"
#include "ttang1/cdynamicffx.h"
#include "ttang1/cdynamicnbc.h"
#include "ttang1/cstitcharrangementconfig.h"
#include "ttang1/ctwopointlinearequation.h"
#include "umsi/cmsgumspositionsetminwindowtime.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace IOPI {
class IDigitalInput;
}
namespace PLAI {
class IPersistenceMGR;
}

namespace TTANG1 {

// Only pointers to this type appear here, so the declaration is enough; code that calls through
// the pointer needs the full header.
class ITensionSetter;

class CDynamicThreadTension : public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedSender,
                              public PARI::CMsgPARChangeParameter::CMsgPARChangeParameterReceiver,
                              public PARI::CMsgPARParameterChanged::CMsgPARParameterChangedReceiver,
                              public SERI::IComplexType,
                              public SERI::IComplexTypeFactory,
                              public NPXI::CMsgNPXMoveToPositionMm::CMsgNPXMoveToPositionMmReceiver,
                              public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver,
                              public UMSI::CMsgUMSPositionSetMinWindowTime::CMsgUMSPositionSetMinWindowTimeSender,
                              public NPXI::CMsgNPXSetMaxTraversingRangeMm::CMsgNPXSetMaxTraversingRangeMmReceiver {
public:
    static constexpr const char* kClassName = "CDynamicThreadTension";
    static constexpr const char* kCalculationWindow = "TTA_DynamicCalculation";
    static constexpr const char* kAdjustmentWindow = "TTA_DynamicAdjustment";
    enum : int32_t {
        kThreadTension = 300,
        kMinTension = 511,
        kHigherOffset = 629,
        kLowerOffset = 630,
        kHighestOffset = 632,
        kUseDynamicTension = 670,
        kDisableStrategies = 672,
        kCurrentSpeed = 158,
    };
    // Bits of SRC_TTA_DISABLE_DYNAMIC_STRATEGIES.
    enum : int32_t {
        // Each value is a single bit, so flags combine by OR: 5 means kNoNeedleDifferences and
        // kNoFeed together. The seven bits add up to 127, the 0x7F mask in setDisableFlags(), so a
        // further flag needs a wider mask there.
        kNoNeedleDifferences = 1,
        kNoNeedleOffset = 2,
        kNoFeed = 4,
        kNoSpeedOffset = 8,
        kNoSpeedFactor = 16,
        kNoClutch = 32,
        kNoWorkingPoint = 64
    };

    // handler: not owned, may be null (nothing is then set).
    explicit CDynamicThreadTension(ITensionSetter* handler);
    ~CDynamicThreadTension() override;
    // A copy would hold the same raw row and arrangement pointers as the original, so copying is
    // ruled out.
    CDynamicThreadTension(const CDynamicThreadTension&) = delete;
    CDynamicThreadTension& operator=(const CDynamicThreadTension&) = delete;

    // Loads the stored configuration (defaults when none) and arms the
    // windows when enabled; always true.
    bool readConfiguration(PLAI::IPersistenceMGR* persistence);
    bool isActive() const;
    void calculate();
    void applyTension();
    int32_t getSpeed() const;
    double lookupTensionOffset(double widthDiff) const;
    // Replaces the whole set instead of adding to it, and drops bits above the seven known ones:
    // 200 becomes 72, which is kNoSpeedOffset plus kNoWorkingPoint.
    void setDisableFlags(int32_t flags) { disable_ = flags & 0x7F; }

    void onMsgPARChangeParameter(const PARI::CMsgPARChangeParameter& message) override;
    void onMsgPARParameterChanged(const PARI::CMsgPARParameterChanged& message) override;
    void onMsgNPXMoveToPositionMm(const NPXI::CMsgNPXMoveToPositionMm& message) override;
    void onMsgNPXSetMaxTraversingRangeMm(const NPXI::CMsgNPXSetMaxTraversingRangeMm& message) override;
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;

    const char* getClassName() override { return kClassName; }
    void describeAttributes(SERI::ISerContext& context) override;
    // The id is fixed; setObjectId() ignores its argument.
    uint16_t getObjectId() override { return 1; }
    void setObjectId(uint16_t) override {}
    // Makes the elements of the two collections; another name gives none.
    SERI::IComplexType* create(const std::string& className) override;

    // The needle positions (mm) of the history: last, actual, next, old.
    void setHistory(double last, double actual, double next, double old, bool neighboursValid);
    // Reads the stored switch alone; isActive() is a separate question.
    bool isEnabled() const { return enable_; }
    double getTensionOffset() const { return tensionOffset_.getValue(); }
    float getPositionDiff() const { return positionDiff_.getValue(); }
    float getReferenceTension() const { return refTension_.getValue(); }
    int32_t getSteppingTimeUs() const { return steppingTime_.getValue(); }
    float getMaxTensionRange() const { return maxRange_.getValue(); }
    double getLastAppliedOffset() const { return appliedOffset_; }
    std::size_t getTableSize() const { return table_.size(); }
    std::size_t getArrangementCount() const { return arrangements_.size(); }
    // These three getters hand out references to members, so a change made through them acts on
    // this object and the reference must not outlive it.
    CDynamicFFX& getFFX() { return ffx_; }
    CDynamicNBCNPX& getNBCNPX() { return nbcNpx_; }
    CDynamicNBCFFX& getNBCFFX() { return nbcFfx_; }

private:
    // Fills table_ from rows_. An empty table_ could mean "not built yet" or "built from no rows",
    // and tableBuilt_ tells the two apart.
    void buildTensionTable();
    void sendWindowTime(uint32_t us);
    // True means switched off, so a strategy may run only when this returns false.
    bool bit(int32_t mask) const { return (disable_ & mask) != 0; }

    // Has to stay valid for as long as this object may still set a tension.
    ITensionSetter* handler_;
    // Needle history, mm.
    double actual_ = 0.0;
    // The history is in mm, while CStitchArrangementConfig::matches() takes whole µm, so positions
    // must be scaled before the comparison: 1.5 mm is 1500.
    double last_ = 0.0;
    double next_ = 0.0;
    double old_ = 0.0;
    // Zero is also a real needle position, so this flag, not the values, tells whether the history
    // can be used.
    bool neighboursValid_ = false;
    // Configuration.
    bool enable_ = false;
    double maxOffset_ = 0.0;
    double minOffset_ = 0.0;
    CDynamicFFX ffx_;
    CDynamicSpeedOffset speedOffset_;
    CDynamicSpeedFactor speedFactor_;
    CDynamicWorkingPoint workingPoint_;
    CDynamicLMROffset lmrOffset_;
    CDynamicNBCFFX nbcFfx_;
    CDynamicNBCNPX nbcNpx_;
    std::vector<CDynamicTensionRow*> rows_;
    std::vector<CStitchArrangementConfig*> arrangements_;
    // Run time.
    TCSI::CObservableFloat maxRange_;
    TCSI::CObservableFloat positionDiff_;
    TCSI::CObservableFloat refTension_;
    TCSI::CObservableLong steppingTime_;
    TCSI::CObservableFloat tensionOffset_;
    TCSI::CObservableFloat tensionOut_;
    int32_t maxRangeSteppingTimeUs_ = 0;
    bool minWindowResetPending_ = false;
    int32_t disable_ = 0;
    // A vector of pairs, unlike a map, can keep two rows with the same width difference.
    std::vector<std::pair<double, double>> table_;  // sorted by key, then value
    bool tableBuilt_ = false;
    // Kept apart from tensionOffset_ because an offset is computed in one window and takes effect
    // in a later one.
    double appliedOffset_ = 0.0;
    // Null until an input is assigned, so a reader has to allow for that.
    IOPI::IDigitalInput* speedInput_ = nullptr;
};

}  // namespace TTANG1
