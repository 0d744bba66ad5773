/*
 * Computes a symmetric ramp step by step, from the longest step time down towards the shortest and
 * back, with a stretch of constant speed once the shortest is reached. resolveReferences has to
 * run before generate for the two named strategies to be played around that stretch. The same
 * calculation serves dry runs, where a null callback only counts down steps and time. The time
 * budget does not limit the ramp: an overrun shows as a negative rest.
 */
#include "iopi/cstepperrampstrategycalculatedramp.h"

#include <algorithm>

#include "seri/attributes.h"

namespace IOPI {

void CStepperRampStrategyCalculatedRamp::describeAttributes(SERI::ISerContext& context) {
    IStepperRampStrategy::describeAttributes(context);
    SERI::addAttribute(context, "MinStepUs", minStepUs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "MaxStepUs", maxStepUs_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "StrategyNameAfterAcceleration", afterAccelerationName_, SERI::kMayBeLeftOut);
    SERI::addAttribute(context, "StrategyNameBeforeDecceleration", beforeDecelerationName_, SERI::kMayBeLeftOut);
}

void CStepperRampStrategyCalculatedRamp::resolveReferences(IStepperRampStrategy* root) {
    // An empty name refers to nothing (it would find any unnamed node, the root say).
    if (root == nullptr) return;
    if (afterAcceleration_.isNull() && !afterAccelerationName_.empty())
        afterAcceleration_ = root->findByName(afterAccelerationName_);
    if (beforeDeceleration_.isNull() && !beforeDecelerationName_.empty())
        beforeDeceleration_ = root->findByName(beforeDecelerationName_);
}

void CStepperRampStrategyCalculatedRamp::runBetween(const CStepperRampStrategyPtr& strategy, IStepperRampCB* cb) {
    // A name of this ramp itself would recurse.
    if (strategy.isNull() || strategy.get() == this) return;
    // Works on its own zero budget, so the inserted strategy does not change the step and time
    // counts of this ramp.
    int32_t steps = 0;
    int32_t timeUs = 0;
    strategy->generate(steps, timeUs, cb);
}

void CStepperRampStrategyCalculatedRamp::generate(int32_t& steps, int32_t& timeUs, IStepperRampCB* cb) {
    enum EPhase { ACCELERATING, CONSTANT, DECELERATING, FINISHED };
    const int32_t n = steps;
    if (n < 1) return;
    if (cb != nullptr) cb->beginBlock(1);
    const int32_t half = (n - 1) / 2;
    // f is the step time with 8 fractional bits, so that rounding errors do not build up in c.
    int64_t f = static_cast<int64_t>(maxStepUs_) * 256;
    int64_t c = maxStepUs_;
    int64_t d = 1;
    int64_t time = timeUs;
    EPhase phase = ACCELERATING;
    int32_t constEnd = 0;
    for (int32_t i = 0; i != n; ++i) {
        if (phase == ACCELERATING || phase == DECELERATING) {
            steps -= 1;
            time -= c;
            if (cb != nullptr) cb->addStepTimeUs(static_cast<uint16_t>(c));
        }
        if (phase == ACCELERATING && i == half) {
            phase = DECELERATING;
            // A negative d makes the update below lengthen the steps, mirroring the acceleration:
            // 5 steps from 1000 us take 1000, 600, 467, 600, 1000. An even count plays its fastest
            // step twice, so 4 steps take 1000, 600, 600, 1000.
            d = 4 * static_cast<int64_t>(i - n) + 1;
            if (n % 2 == 0) {
                d += 4;
                continue;
            }
        } else if (phase == CONSTANT) {
            if (i == constEnd) {
                phase = DECELERATING;
                if (cb != nullptr) {
                    cb->endBlock();
                    runBetween(beforeDeceleration_, cb);
                    cb->beginBlock(1);
                }
                d = 4 * static_cast<int64_t>(i - n) + 5;
            }
            continue;
        } else if (phase == FINISHED) {
            continue;
        }
        // Another update after the last step would bring d to 1 and make f negative, which the
        // test below would take for constant speed.
        if (i == n - 1) {
            phase = FINISHED;
            continue;
        }
        d += 4;
        f = f - (2 * f) / d;
        c = (f + 128) >> 8;
        if (c <= minStepUs_) {
            phase = CONSTANT;
            // Reached at i = 10 of 100 steps, 11 are done, k = 80 follow at constant speed, and
            // the loop resumes at 90. That pass only switches to deceleration, leaving 91 to 99
            // for the last 9 steps.
            constEnd = n - i;
            c = minStepUs_;
            // Reached at the first update, the step at "MaxStepUs" is one of the n.
            const int32_t k = i == 0 ? n - 1 : n - 2 * i;
            if (cb != nullptr) {
                cb->endBlock();
                runBetween(afterAcceleration_, cb);
                // Splits the stretch into blocks of at most 255 repeats, so 600 steps become 255,
                // 255 and 90. The last block stays open for the endBlock that follows the stretch
                // or ends the ramp.
                for (int32_t r = k; r > 0;) {
                    const int32_t b = std::min(r, 255);
                    cb->beginBlock(b);
                    cb->addStepTimeUs(static_cast<uint16_t>(c));
                    r -= b;
                    if (r > 0) cb->endBlock();
                }
            }
            steps -= k;
            time -= static_cast<int64_t>(k) * c;
            i = constEnd - 1;
        }
    }
    if (cb != nullptr) cb->endBlock();
    timeUs = static_cast<int32_t>(std::clamp<int64_t>(time, INT32_MIN, INT32_MAX));
}

}  // namespace IOPI
