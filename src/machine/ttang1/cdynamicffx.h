#pragma once
// The fabric-feed X history of the last stitches, relative to the stitch
// being sewn, shifted at every "FFX_WorkMotion" window. The feed of the next
// stitch and the largest feed stroke come from the feed axis's messages.
#include <cstdint>

#include "ffxi/cmsgffxsetmaxtraversingrangemm.h"
#include "ffxi/cmsgffxsetworkfeedmm.h"
#include "seri/icomplextype.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace TTANG1 {

class CDynamicFFX : public SERI::IComplexType,
                    public FFXI::CMsgFFXSetWorkFeedMm::CMsgFFXSetWorkFeedMmReceiver,
                    public FFXI::CMsgFFXSetMaxTraversingRangeMm::CMsgFFXSetMaxTraversingRangeMmReceiver,
                    public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
public:
    static constexpr const char* kWindow = "FFX_WorkMotion";

    const char* getClassName() override { return "CDynamicFFX"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    // Registers the feed window.
    void activate();
    // Stops taking the feed axis's messages.
    void deactivate();
    // The feed of the next stitch and the largest feed stroke, in mm.
    void onMsgFFXSetWorkFeedMm(const FFXI::CMsgFFXSetWorkFeedMm& message) override;
    void onMsgFFXSetMaxTraversingRangeMm(const FFXI::CMsgFFXSetMaxTraversingRangeMm& message) override;
    void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;
    // The shift into the coordinates of the new stitch.
    void shift();

    double getActual() const { return actual_ * factor_; }
    double getLast() const { return last_ * factor_; }
    double getNext() const { return next_ * factor_; }
    double getOld() const { return old_ * factor_; }
    double getMaxStroke() const { return stroke_ * factor_; }
    void setFactor(double factor) { factor_ = factor; }
    void setHistory(double last, double next, double pending) {
        last_ = last;
        next_ = next;
        pending_ = pending;
    }
    double getPending() const { return pending_; }

private:
    double factor_ = 0.0;
    double stroke_ = 0.0;
    double actual_ = 0.0;
    double last_ = 0.0;
    double next_ = 0.0;
    double old_ = 0.0;
    double pending_ = 0.0;
    uint16_t objectId_ = 1;
};

}  // namespace TTANG1
