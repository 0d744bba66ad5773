#pragma once
// Cuts a command whose fabric feed is larger than one stitch may move into
// equal pieces; every piece but the last is a move without needle step.
#include "usp/ccommand.h"

namespace USP {

class CCommandSplitter {
public:
    void setLimits(double xLow, double xHigh, double ffxLow, double ffxHigh, double ffyLow, double ffyHigh);
    bool areLimitsSet() const { return myLimitsSet; }
    void resetAccumulator();
    // The next piece of pending into piece; pending becomes null with the last one.
    void split(RcCommandPtr& pending, RcCommandPtr& piece);

    const RcCommandPtr& getAccumulator() const { return myAccumulator; }
    const RcCommandPtr& getMyCommandCurrent() const { return myCommandCurrent; }
    const RcCommandPtr& getMyCommandPrev() const { return myCommandPrev; }

private:
    // One axis of the split step; answers whether the axis is finished.
    bool stepAxis(const char* axis, double value, double low, double high, double tolerance, double& pieceValue,
                  double& accumulated, bool& fits) const;
    bool splitStep(const RcCommandPtr& piece, int32_t pendingType, bool& fits);

    double myXLow = -4.5;
    double myXHigh = 4.5;
    RcCommandPtr myAccumulator;
    RcCommandPtr myCommandCurrent;
    RcCommandPtr myCommandPrev;
    RcCommandPtr myCommandPrevPrev;
    double myFFXHigh = 1.08;
    double myFFXLow = -1.08;
    double myFFYHigh = 6.0;
    double myFFYLow = -6.0;
    bool myLimitsSet = false;
};

}  // namespace USP
