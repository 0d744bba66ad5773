#pragma once
// The manual increment encoders' subsystem manager ("MIE", priority 11): the
// encoders with the codes 1 and 2.
#include <cstdint>
#include <memory>
#include <vector>

#include "miei/imanualincrementencodermgr.h"

namespace MIES {

class CManualIncrementEncoder;

class CManualIncrementEncoderMGR : public MIEI::IManualIncrementEncoderMGR {
public:
    CManualIncrementEncoderMGR();
    ~CManualIncrementEncoderMGR() override;

    MIEI::IManualIncrementEncoder* getManualIncrementEncoder(uint16_t code) override;
    const std::vector<std::unique_ptr<CManualIncrementEncoder>>& getEncoders() const { return encoders_; }

    void doCreateSubSystem() override;
    // True when the message bus's manager exists with its bus.
    bool doResolveRelations() override;
    bool doReadConfiguration() override { return true; }
    // Starts every encoder; each failed start fails the token.
    void doInitialize(SYMI::CConfirmationTokenPtr token) override;
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token) override;
    void doTerminate() override;

private:
    std::vector<std::unique_ptr<CManualIncrementEncoder>> encoders_;
};

}  // namespace MIES
