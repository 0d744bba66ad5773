#pragma once
// Corrections of the needle-position and the feed history for skip stitches
// of the needle-bar clutch: the history keeps the stitches really sewn. The
// clutch state comes from the clutch axis's messages.
#include <cstdint>

#include "nbci/cmsgnbcenabledeclutch.h"
#include "nbci/cmsgnbcskipstitch.h"
#include "seri/icomplextype.h"

namespace TTANG1 {

// What both corrections share: the configuration and the clutch state.
class CDynamicNBC : public NBCI::CMsgNBCSkipStitch::CMsgNBCSkipStitchReceiver,
                    public NBCI::CMsgNBCEnableDeclutch::CMsgNBCEnableDeclutchReceiver,
                    public SERI::IComplexType {
public:
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    // The needle-bar clutch's skip-stitch flag of the next stitch.
    void onSkipStitch(bool next) {
        previousSkip_ = nextSkip_;
        nextSkip_ = next;
    }
    void onEnableDeclutch(bool enabled) { declutchEnabled_ = enabled; }
    void onMsgNBCSkipStitch(const NBCI::CMsgNBCSkipStitch& message) override { onSkipStitch(message.isNext()); }
    void onMsgNBCEnableDeclutch(const NBCI::CMsgNBCEnableDeclutch& message) override {
        onEnableDeclutch(message.isDeclutchEnabled());
    }
    void setEnable(bool enable) { enable_ = enable; }
    // Positions in µm, in the order actual, next, last, old.
    virtual bool adjust(int32_t& actual, int32_t& next, int32_t& last, int32_t& old) = 0;

protected:
    bool enable_ = false;
    bool declutchEnabled_ = false;
    bool previousSkip_ = false;
    bool nextSkip_ = false;

private:
    uint16_t objectId_ = 1;
};

class CDynamicNBCNPX : public CDynamicNBC {
public:
    const char* getClassName() override { return "CDynamicNBCNPX"; }
    bool adjust(int32_t& actual, int32_t& next, int32_t& last, int32_t& old) override;

private:
    int32_t savedActual_ = 0;
    int32_t savedLast_ = 0;
    int32_t savedNext_ = 0;
    int32_t savedOld_ = 0;
};

class CDynamicNBCFFX : public CDynamicNBC {
public:
    const char* getClassName() override { return "CDynamicNBCFFX"; }
    bool adjust(int32_t& actual, int32_t& next, int32_t& last, int32_t& old) override;
    int32_t getSavedLast() const { return savedLast_; }
    int32_t getSavedOld() const { return savedOld_; }
    int32_t getAccumulated() const { return accumulated_; }

private:
    int32_t savedLast_ = 0;
    int32_t accumulated_ = 0;
    int32_t savedOld_ = 0;
};

}  // namespace TTANG1
