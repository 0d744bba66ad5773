/*
 * Streams a range message and keeps one pair of bounds for the whole class. admit() copies a
 * message's bounds into that pair, and getCurrentBounds() reads them back; both hold the same
 * lock, so a reader gets the two bounds of one message and not a mixture.
 */
#include "ufyi/cmsgufysetmaxtraversingrangemm.h"

#include <mutex>

namespace UFYI {

namespace {

std::mutex gCurrentLock;
float gCurrentLower = 0.0f;  // under gCurrentLock, except while a message is streamed
float gCurrentUpper = 0.0f;

}  // namespace

void CMsgUFYSetMaxTraversingRangeMm::describeAttributes(SERI::ISerContext& context) {
    MSGI::addAttribute(context, "MaxTraversingRangeMmLowerBound", lower_);
    MSGI::addAttribute(context, "MaxTraversingRangeMmUpperBound", upper_);
    MSGI::addAttribute(context, "MaxStroke", maxStroke_);
    // Bound to the class-wide bounds: written as they are, overwritten when read.
    MSGI::addAttribute(context, "CurrentMaxTraversingRangeMmLowerBound", gCurrentLower);
    MSGI::addAttribute(context, "CurrentMaxTraversingRangeMmUpperBound", gCurrentUpper);
}

// Admits the message whatever its values are; the bounds are not compared or limited here, and the
// largest stroke is not kept.
MSGI::Admission CMsgUFYSetMaxTraversingRangeMm::admit() {
    std::lock_guard<std::mutex> guard(gCurrentLock);
    gCurrentLower = lower_;
    gCurrentUpper = upper_;
    return MSGI::Admission::Deliver;
}

void CMsgUFYSetMaxTraversingRangeMm::getCurrentBounds(float& lower, float& upper) {
    std::lock_guard<std::mutex> guard(gCurrentLock);
    lower = gCurrentLower;
    upper = gCurrentUpper;
}

void CMsgUFYSetMaxTraversingRangeMm::resetCurrentForTest() {
    std::lock_guard<std::mutex> guard(gCurrentLock);
    gCurrentLower = 0.0f;
    gCurrentUpper = 0.0f;
}

}  // namespace UFYI
