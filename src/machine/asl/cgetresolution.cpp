/*
 * Confirms a sensor resolution by repetition: evaluate() checks the letter and the value, compares
 * the four raw bytes with the previous reading, then asks again, accepts the value or reports a
 * wrong answer. Previous bytes and counts stay in the object between answers, so a fresh
 * confirmation needs reset() first.
 */
#include "asl/cgetresolution.h"

#include <cmath>
#include <cstring>

#include "asl/asltrace.h"
#include "asl/cdqpwriter.h"
#include "asl/idqpcommandexecutor.h"
#include "asl/idqpfootcb.h"

namespace ASL {

void CGetResolution::reset() {
    differCount_ = 0;
    equalCount_ = 0;
    std::memset(previous_, 0, sizeof previous_);
}

// Shifts make the result independent of the host's byte order: 3F 80 00 00 gives 1.0.
float CGetResolution::value() const {
    const uint32_t raw = static_cast<uint32_t>(at(1)) << 24 | static_cast<uint32_t>(at(2)) << 16 |
                         static_cast<uint32_t>(at(3)) << 8 | at(4);
    float resolution = 0.0f;
    std::memcpy(&resolution, &raw, sizeof resolution);
    return resolution;
}

void CGetResolution::refuse() {
    store(0.0f);
    onWrongAnswer(getName(), static_cast<char>(at(0)));
}

void CGetResolution::readAgain() {
    writer_->onStreamSent();
    executor_->onCommandFailed(this, callback_);
}

void CGetResolution::acceptReading(float resolution) {
    store(resolution);
    callback_->resolutionIs(resolution);
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get())
        *w << (letter_ == 'K' ? "DQP-ResolutionX =" : "DQP-ResolutionY =") << resolution;
    finish();
}

void CGetResolution::evaluate() {
    const float resolution = value();
    if (!accept() || !std::isfinite(resolution) || resolution <= 0.0f) {
        refuse();
        return;
    }
    // With a limit of 3 and identical answers after reset(), the first counts as differing and the
    // next three as equal, so the fourth is accepted.
    const bool equal = std::memcmp(previous_, answer_ + 1, sizeof previous_) == 0;
    if (equal) {
        ++equalCount_;
        std::memcpy(previous_, answer_ + 1, sizeof previous_);
        if (retryMax_ > equalCount_) {
            readAgain();
        } else {
            acceptReading(resolution);
        }
        return;
    }
    ++differCount_;
    if (differCount_ == retryMax_ + 1) {
        // reset() also clears previous_, hence the copy after it: the next answer can match this
        // one.
        reset();
        std::memcpy(previous_, answer_ + 1, sizeof previous_);
        onWrongAnswer(getName(), static_cast<char>(at(0)));
        return;
    }
    std::memcpy(previous_, answer_ + 1, sizeof previous_);
    readAgain();
}

}  // namespace ASL
