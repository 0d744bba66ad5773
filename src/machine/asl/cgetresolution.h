#pragma once
// The common part of the two resolution queries: the letter, then an IEEE 754
// single, most significant byte first. A reading is accepted once it has been
// read equal to the previous one as often as the retry limit asks; more
// differing readings than the limit allows clear the counts and count as a
// wrong answer. A wrong letter or a value that is no finite number above 0
// announces the resolution 0 and counts as a wrong answer. The counts run on
// over accepted readings until reset().
#include <cstdint>

#include "asl/cdqpexchange.h"

namespace ASL {

class CDqpVersions;

class CGetResolution : public CDqpExchange {
public:
    void setDqpVersions(CDqpVersions* versions) { versions_ = versions; }
    // "DQP_RESOLUTION_RETRY_MAX" of the regulator's configuration.
    void setRetryMax(uint16_t retryMax) { retryMax_ = retryMax; }
    uint16_t getRetryMax() const { return retryMax_; }
    // Both counts and the previous reading to zero.
    void reset();
    void evaluate() override;

    uint16_t getEqualCount() const { return equalCount_; }
    uint16_t getDifferCount() const { return differCount_; }

protected:
    CGetResolution(CDQPReader* reader, CDQPWriter* writer, const char* name, char letter)
        : CDqpExchange(reader, writer, name, 5, 5000), letter_(letter) {}
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return &letter_;
    }
    bool accept() override { return at(0) == static_cast<uint8_t>(letter_); }
    // Stores the resolution in the identity record.
    virtual void store(float resolution) = 0;

    CDqpVersions* versions_ = nullptr;

private:
    float value() const;
    void refuse();
    void readAgain();
    void acceptReading(float resolution);

    char letter_;
    uint8_t previous_[4] = {};
    uint16_t differCount_ = 0;
    uint16_t equalCount_ = 0;
    uint16_t retryMax_ = 0;
};

}  // namespace ASL
