#pragma once
// Creates and owns the logical axes and tells which axis serves which role in
// the current sewing mode (the feed in y is the fabric feed in regular sewing
// and the stitch regulator in stitch-regulator sewing).
#include <vector>

namespace SWC {

class CSwcLogicalAxis;

class CSwcAxisServer {
public:
    static CSwcAxisServer& getInstance();
    ~CSwcAxisServer();
    CSwcAxisServer(const CSwcAxisServer&) = delete;
    CSwcAxisServer& operator=(const CSwcAxisServer&) = delete;

    CSwcLogicalAxis* getNeedlePositionXAxis() const { return itsNeedlePositionXRole_; }
    CSwcLogicalAxis* getNeedlePositionYAxis() const { return itsNeedlePositionYRole_; }
    CSwcLogicalAxis* getDefaultAxis() const { return itsDefaultAxis_; }
    CSwcLogicalAxis* getNeedleBarClutchAxis() const { return itsNeedleBarClutchRole_; }
    CSwcLogicalAxis* getPresserFootPressureAxis() const { return itsPresserFootPressureAxis_; }
    CSwcLogicalAxis* getFeedXAxis() const { return itsFeedXRole_; }
    CSwcLogicalAxis* getFeedYAxis() const { return itsFeedYRole_; }
    CSwcLogicalAxis* getThreadTensionAxis() const { return itsThreadTensionAxis_; }
    CSwcLogicalAxis* getUpperFeedYAxis() const { return itsUpperFeedYAxis_; }
    // The axes in creation order.
    const std::vector<CSwcLogicalAxis*>& getAxes() const { return axes_; }

    // Route the roles; true when the feed-y role was assigned.
    bool assignAxesForRegularSewing();
    bool assignAxesForDQPSewing();
    bool assignAxesForDQPFreeHandSewing();
    void setAllAxesFlag(bool aValue);

private:
    CSwcAxisServer();
    void createAxes();
    void resetAxis(CSwcLogicalAxis* axis);
    template <class Axis>
    Axis* create(const char* name);

    std::vector<CSwcLogicalAxis*> axes_;
    CSwcLogicalAxis* itsNeedlePositionXRole_ = nullptr;
    CSwcLogicalAxis* itsNeedlePositionYRole_ = nullptr;
    CSwcLogicalAxis* itsDQPAxis_ = nullptr;
    CSwcLogicalAxis* itsFabricFeedXAxis_ = nullptr;
    CSwcLogicalAxis* itsFabricFeedYAxis_ = nullptr;
    CSwcLogicalAxis* itsNeedleBarClutchAxis_ = nullptr;
    CSwcLogicalAxis* itsNeedlePositionXAxis_ = nullptr;
    CSwcLogicalAxis* itsNeedlePositionYAxis_ = nullptr;
    CSwcLogicalAxis* itsPresserFootPressureAxis_ = nullptr;
    CSwcLogicalAxis* itsThreadTensionAxis_ = nullptr;
    CSwcLogicalAxis* itsUpperFeedYAxis_ = nullptr;
    CSwcLogicalAxis* itsDefaultAxis_ = nullptr;
    CSwcLogicalAxis* itsNeedleBarClutchRole_ = nullptr;
    CSwcLogicalAxis* itsFeedXRole_ = nullptr;
    CSwcLogicalAxis* itsFeedYRole_ = nullptr;
};

}  // namespace SWC
