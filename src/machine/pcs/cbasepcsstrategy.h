#pragma once
// Base of every strategy: the lifecycle flags (configured by reading,
// initialised, started), the time since the previous step, the trace divider
// and the shared configuration. A strategy is stored as one object: its
// class name is "PCS_" and the strategy class.
#include <cstdint>
#include <memory>

#include "pcs/cbasepcsconfig.h"
#include "pcs/csharedgeneralconfig.h"
#include "symi/cconfirmationtoken.h"

namespace PLAI {
class IPersistenceMGR;
}

namespace PCS {

class CBasePCSStrategy : public CBasePCSConfig {
public:
    CBasePCSStrategy();
    ~CBasePCSStrategy() override;

    const char* getClassName() override { return "CBasePCSStrategy"; }
    // Marks the strategy configured and describes "SharedConfig"; the derived
    // classes call it first and add their own attributes.
    void describeAttributes(SERI::ISerContext& context) override;

    virtual void initialize(SYMI::CConfirmationTokenPtr token);
    // Fatal unless initialised and configured.
    virtual void start();
    virtual const char* getStrategyName() const { return "-"; }
    virtual void trace() = 0;

    bool isConfigured() const { return configured_; }
    bool isInitialized() const { return initialized_; }
    bool isStarted() const { return started_; }
    CSharedGeneralConfig& getSharedConfig() const { return *shared_; }

protected:
    bool loadFrom(PLAI::IPersistenceMGR* persistence);
    // Fatal unless initialised, configured and started.
    void checkReady() const;
    void updateElapsedTime(int64_t timeStamp);
    int32_t getElapsedUs() const { return elapsedUs_; }
    // True on the first step after start with a positive period, then every period-th step.
    bool isTraceStep();

private:
    bool initialized_ = false;
    bool configured_ = false;
    bool started_ = false;
    int32_t elapsedUs_ = 0;
    int64_t previousStamp_ = 0;
    int32_t traceCountdown_ = 0;
    int32_t tracePeriod_ = 0;
    std::unique_ptr<CSharedGeneralConfig> shared_;
};

}  // namespace PCS
