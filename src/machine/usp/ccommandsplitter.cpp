/*
 * Turns one pending command into the pieces the feed limits allow, one piece per call of split.
 * The pending command keeps its full feed throughout, while the accumulator holds how much of it
 * earlier pieces have moved, so split has to be called again with the same pending command until
 * that becomes null. FFX and FFY advance independently, and the last piece comes when both are
 * done.
 */
#include "usp/ccommandsplitter.h"

#include <cmath>

#include "usp/usptrace.h"

namespace USP {

void CCommandSplitter::setLimits(double xLow, double xHigh, double ffxLow, double ffxHigh, double ffyLow,
                                 double ffyHigh) {
    myXLow = xLow;
    myXHigh = xHigh;
    myFFXLow = ffxLow;
    myFFXHigh = ffxHigh;
    myFFYLow = ffyLow;
    myFFYHigh = ffyHigh;
    // Created once only, so setting new limits later keeps the feed already accumulated. Until
    // then splitStep passes a command through whole.
    if (myAccumulator.isNull()) myAccumulator = CCommand::create(eSewDualLayered, 0.0, 0.0, 0.0, xLow, xHigh, 0.0);
    myLimitsSet = true;
}

void CCommandSplitter::resetAccumulator() {
    if (myAccumulator.isNull()) return;
    // A split's last piece resets it already, then the next fetch: the second finds it at +0.
    auto cleared = [](double v) { return v == 0.0 && !std::signbit(v); };
    if (cleared(myAccumulator->getMyFFX()) && cleared(myAccumulator->getMyFFY())) return;
    myAccumulator->setMyFFX(0.0);
    myAccumulator->setMyFFY(0.0);
}

inline bool CCommandSplitter::stepAxis(const char* axis, double value, double low, double high, double tolerance,
                                       double& pieceValue, double& accumulated, bool& fits) const {
    if (std::fabs(value) < 0.01) return true;
    // Judged on the whole value, not the piece, so even the last piece of a split counts as not
    // fitting.
    if (value < low || value > high) fits = false;
    const double limit = value < 0.0 ? low : high;
    const double goal = value < 0.0 ? value + tolerance : value - tolerance;
    auto reached = [&] { return value < 0.0 ? goal > accumulated : goal < accumulated; };
    // This axis finished in an earlier piece while the other still moves, so it adds nothing more.
    if (reached()) {
        pieceValue = 0.0;
        return true;
    }
    // A machine without this axis publishes a limit of 0: nothing can move.
    if (limit == 0.0) {
        auto writer = trace.writer(TCSI::TL_WARNING, TCSI::TC_PROCESSING);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "CommandSplitter  limit of " << axis << " is 0: " << axis << " = " << value << " not moved";
        }
        pieceValue = 0.0;
        return true;
    }
    // With a value of 2.5 and a limit of 1.08, 2.5 / 1.08 truncates to 2, giving 3 pieces of about
    // 0.833. The tolerance absorbs rounding in the sum, which might otherwise call for an extra
    // piece.
    const int32_t pieces = std::fabs(value) > std::fabs(limit) ? static_cast<int32_t>(value / limit) + 1 : 1;
    pieceValue = value / pieces;
    accumulated += pieceValue;
    return reached();
}

inline bool CCommandSplitter::splitStep(const RcCommandPtr& piece, int32_t pendingType, bool& fits) {
    if (piece.isNull() || myAccumulator.isNull()) return true;
    double ffx = piece->getMyFFX();
    double ffy = piece->getMyFFY();
    double accumulatedX = myAccumulator->getMyFFX();
    double accumulatedY = myAccumulator->getMyFFY();
    const bool xDone = stepAxis("FFX", piece->getMyFFX(), myFFXLow, myFFXHigh, 0.01, ffx, accumulatedX, fits);
    const bool yDone = stepAxis("FFY", piece->getMyFFY(), myFFYLow, myFFYHigh, 0.05, ffy, accumulatedY, fits);
    piece->setMyFFX(ffx);
    piece->setMyFFY(ffy);
    myAccumulator->setMyFFX(accumulatedX);
    myAccumulator->setMyFFY(accumulatedY);
    if (xDone && yDone) {
        piece->setMyType(pendingType);
        resetAccumulator();
        return true;
    }
    piece->setMyXDistanceToNextAbsX(0.0);
    piece->setMyType(eMoveDualLayered);
    return false;
}

void CCommandSplitter::split(RcCommandPtr& pending, RcCommandPtr& piece) {
    if (pending.isNull()) return;
    CCommand::cloneInto(piece, *pending);
    bool fits = true;
    if (splitStep(piece, pending->getMyType(), fits)) pending = nullptr;
    // The history moves on with every piece; a command within the limits leaves null as its
    // current entry.
    myCommandPrevPrev = myCommandPrev;
    myCommandPrev = myCommandCurrent;
    if (fits) {
        myCommandCurrent = nullptr;
        trace(TCSI::TL_INFO, "coord  fitCommandInRanges(...)   OFF-------");
    } else {
        myCommandCurrent = piece->clone();
        trace(TCSI::TL_INFO, "coord  fitCommandInRanges(...)   ON--iiiiii");
    }
}

}  // namespace USP
