#include "emmcmd/cdrivespeedutility.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "emmcmd/cebyparametervalue.h"
#include "emmcmd/emmcmdtrace.h"
#include "seri/attributes.h"

namespace EMMCmd {

namespace {

// Integer part of sqrt(v * v + 2 * a), the radicand in 32-bit integers.
int32_t utilityRampRoot(int32_t v, int32_t a) {
    const int32_t radicand = v * v + 2 * a;
    return static_cast<int32_t>(std::sqrt(static_cast<double>(radicand)));
}

}  // namespace

void CDriveSpeedUtility::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "MaxAcceleration", maxAcceleration);
    SERI::addAttribute(context, "MaxAccelerationPerRotation", maxAccelerationPerRotation);
    SERI::addAttribute(context, "MaxDecceleration", maxDecceleration);
    SERI::addAttribute(context, "MaxDeccelerationPerRotation", maxDeccelerationPerRotation);
}

int32_t CDriveSpeedUtility::getAccelerationLimit(int32_t rpm) const {
    int32_t s = utilityRampRoot(rpm, maxAcceleration);
    if (s - rpm > maxAccelerationPerRotation) s = rpm + maxAccelerationPerRotation;
    return std::min(s, CEbyParameterValue::getMaxSpeed());
}

int32_t CDriveSpeedUtility::getDecelerationLimit(int32_t rpm) const {
    int32_t s = utilityRampRoot(rpm, maxDecceleration);
    if (s - rpm > maxDeccelerationPerRotation) s = rpm + maxDeccelerationPerRotation;
    return s;
}

void CDriveSpeedUtility::limitDeceleration(CDriveSpeedItemQueue& queue) const {
    if (queue.empty()) return;
    int32_t v = std::max(queue.back()->driveSpeed, CEbyParameterValue::getMinSpeed());
    int32_t limit = getDecelerationLimit(v);
    if (queue.size() < 2) return;
    int32_t calc = 0;
    CDriveSpeedItem* beforeLast = queue[queue.size() - 2];
    if (beforeLast->driveSpeed > v) {
        beforeLast->driveSpeed = v;
        calc = 2;
    }
    const bool traced = trace.isEnabled(TCSI::TL_INFO);
    for (auto it = queue.rbegin() + 1; it != queue.rend(); ++it) {
        const int32_t e = (*it)->driveSpeed;
        if (e > limit) {
            v = limit;
            calc = 1;
        } else {
            v = e;
        }
        limit = getDecelerationLimit(v);
        if (traced) {
            trace(TCSI::TL_INFO, "new Rpm: " + std::to_string(v) + " Elem Rpm: " + std::to_string(e) +
                                     " calc: " + std::to_string(calc));
        }
        calc = 0;
        (*it)->driveSpeed = v;
    }
}

void CDriveSpeedUtility::smoothPeak(CDriveSpeedItemQueue& queue, int32_t i) const {
    if (i < 3 || static_cast<std::size_t>(i) + 3 >= queue.size()) return;
    auto speed = [&queue](int32_t at) { return queue[static_cast<std::size_t>(at)]->driveSpeed; };
    int32_t b = speed(i);
    int32_t c = speed(i - 1);
    bool done = false;
    auto cut = [&](int32_t at) {
        const int32_t d = speed(at);
        if (b > d) {
            b = std::max(c, d);
            done = true;
        }
    };
    if (b > c) cut(i + 1);
    if (!done && b > c) cut(i + 2);
    if (!done && b > c) {
        cut(i + 3);
        if (!done) c = speed(i - 2);
    }
    if (!done && b > c) {
        cut(i + 2);
        if (!done) c = speed(i - 3);
    }
    if (!done && b > c) cut(i + 1);
    if (done) queue[static_cast<std::size_t>(i)]->driveSpeed = b;
}

}  // namespace EMMCmd
