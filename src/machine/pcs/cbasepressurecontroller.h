#pragma once
// The pressure controller's step: the spring model gives the pressure on the
// fabric (preload + rate x (calculated thickness - stepper position)), its
// difference to the required pressure becomes a distance, and the mode's
// algorithm turns that into a position correction. A correction is computed
// only while the main drive stands or the shaft is inside "FFY_Enable".
#include <cmath>
#include <cstdint>
#include <memory>

#include "pcs/cbasepcsconfig.h"
#include "pcs/cbasepcsstrategy.h"
#include "pcsi/ipcspressurecontroller.h"
#include "tcsi/cobservablefloat.h"
#include "umsi/cmsgumspositionwindowreached.h"

namespace PCS {

class CBasePressureController : public PCSI::IPCSPressureController, public CBasePCSStrategy {
public:
    class CBaseConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CBasePressureController_CBaseConfig"; }
        void describeAttributes(SERI::ISerContext& context) override;

        float defActuatorLimit = 2.99f;  // mm, largest correction of a PID step
        float controlFactor = 1.0f;
        float minPressureOffset = 5.0f;  // N
        float minPressureFactor = 0.6f;  // N/mm
    };

    // The mode's algorithm: a deviation in mm and the time since the last
    // control step in us to a correction in mm.
    class CBaseStrategy {
    public:
        virtual ~CBaseStrategy() = default;
        virtual float calculate(float deviationMm, int32_t elapsedUs) = 0;
        virtual void reset() = 0;
    };

    // The gains of a PID algorithm and its state between control steps.
    struct CPid {
        float p = 0.0f;
        float d = 0.0f;  // s
        float i = 0.0f;  // 1/s
        float antiWindUp = 0.0f;
        float deadZone = 0.0f;
        float deadBand = 0.0f;  // the integral holds only beyond it (0: everywhere)
        float integral = 0.0f;
        float previous = kNoPrevious;

        static constexpr float kNoPrevious = 10000.0f;
        float step(float deviationMm, int32_t elapsedUs, float limit);
        void reset() {
            integral = 0.0f;
            previous = kNoPrevious;
        }
    };

    // The stored gains of a PID mode, with the mode's defaults.
    class CPidConfig : public CBasePCSConfig {
    public:
        CPidConfig(float deadZoneDefault, float pDefault, float dDefault, float iDefault)
            : deadZone(deadZoneDefault), p(pDefault), d(dDefault), i(iDefault) {}
        void describeAttributes(SERI::ISerContext& context) override;

        float deadZone;
        float antiWindUp = 0.99f;
        float p;
        float d;
        float i;
    };

    // A PID mode's algorithm: the stored gains, and the mode's dead band of the integral.
    class CPidStrategy : public CBaseStrategy {
    public:
        CPidStrategy(CPidConfig& config, CBaseConfig& base, float deadBand)
            : config_(config), base_(base), deadBand_(deadBand) {}
        float calculate(float deviationMm, int32_t elapsedUs) override;
        void reset() override { pid_.reset(); }
        const CPid& getPid() const { return pid_; }

    private:
        CPidConfig& config_;
        CBaseConfig& base_;
        const float deadBand_;
        CPid pid_;
    };

    // Follows "FFY_Enable" for the thread that builds it.
    class CWindowObserver : public UMSI::CMsgUMSPositionWindowReached::CMsgUMSPositionWindowReachedReceiver {
    public:
        CWindowObserver();
        ~CWindowObserver() override;
        void onMsgUMSPositionWindowReached(const UMSI::CMsgUMSPositionWindowReached& message) override;
        // The drive stands, or the shaft is inside the window.
        bool isControlEnabled() const;

    private:
        bool inWindow_ = false;
    };

    CBasePressureController();
    ~CBasePressureController() override;

    const char* getClassName() override { return "CBasePressureController"; }
    void describeAttributes(SERI::ISerContext& context) override;

    void initialize(SYMI::CConfirmationTokenPtr token) override;
    bool readConfiguration(PLAI::IPersistenceMGR* persistence) override { return loadFrom(persistence); }
    void start() override;
    bool calculate(const PCSI::CPCSPressureControllerInput& input, PCSI::CPCSPressureControllerResult& result) override;
    void trace() override;

    CBaseConfig& getBaseConfig() const { return *config_; }
    float getPressureOnFabric() const { return pressureOnFabric_; }
    float getRequiredPressure() const { return requiredPressure_; }
    float getDeviationDistance() const { return deviationDistance_; }
    float getDistanceCorrection() const { return distanceCorrection_; }

protected:
    // The mode installs its algorithm and its stored configuration.
    void install(CBaseStrategy* algorithm, SERI::IComplexType* strategyConfig) {
        algorithm_ = algorithm;
        strategyConfig_ = strategyConfig;
    }

private:
    bool hasUsableSpringRate(float rate);

    float deviationDistance_ = 0.0f;
    float deviationPressure_ = 0.0f;
    float distanceCorrection_ = 0.0f;
    float pressureOnFabric_ = 0.0f;
    float requiredPressure_ = 0.0f;
    float refusedRate_ = std::nanf("");
    std::unique_ptr<CBaseConfig> config_;
    std::unique_ptr<CWindowObserver> window_;
    CBaseStrategy* algorithm_ = nullptr;
    SERI::IComplexType* strategyConfig_ = nullptr;
    std::unique_ptr<TCSI::CObservableFloat> observables_[5];
};

}  // namespace PCS
