#pragma once
// The fabric thickness under the foot from the measured foot distance, sampled
// in two windows of the main-shaft angle: while the feed dog is down (the
// steady thickness) and while it is up. The pairs of both give the foot's lift
// and from it a running estimate of the fabric's elasticity.
#include <cstdint>
#include <deque>
#include <memory>

#include "pcs/cbasepcsconfig.h"
#include "pcs/cbasepcsstrategy.h"
#include "pcsi/ipcsfabricthickness.h"

namespace PCS {

class CBaseFabricThickness : public PCSI::IPCSFabricThickness, public CBasePCSStrategy {
public:
    class CBaseConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CBaseFabricThickness_CBaseConfig"; }
        void describeAttributes(SERI::ISerContext& context) override;

        float defaultElasticity = 0.0f;
        int32_t elastAverageCount = 5;
        int32_t elastAverageCountMinimal = 5;
        float feeddogAngleDownBegin = 275.0f;  // degrees
        float feeddogAngleDownEnd = 90.0f;
        float feeddogAngleUpBegin = 140.0f;
        float feeddogAngleUpEnd = 220.0f;
        float feedogTimeDownUnsteady = 15.0f;  // ms after the begin without samples
        float feedoTimegUpUnsteady = 6.0f;
    };

    // Which window an angle lies in; the begins move later with the speed.
    class CFeedDogWindow {
    public:
        explicit CFeedDogWindow(const CBaseConfig& config) : config_(config) {}
        // The window ends unwrapped past 360 where a window wraps.
        void recompute();
        bool check(int32_t speed, float angle, bool steadySample);
        bool isUp() const { return up_; }

    private:
        const CBaseConfig& config_;
        float downEnd_ = 0.0f;
        float upEnd_ = 0.0f;
        bool hit_ = false;
        bool up_ = false;
    };

    // The lift between a down and an up sample, averaged into the elasticity.
    class CFabElastCurrentMsrm {
    public:
        CFabElastCurrentMsrm(const CBaseConfig& config, const CSharedGeneralConfig& shared)
            : config_(config), shared_(shared) {}
        void reset();
        bool addSample(float distance, bool up);
        void update();
        float getExpectedLift() const;
        float getSpread() const;
        float getElasticity() const { return elasticity_; }
        std::size_t getSampleCount() const { return samples_.size(); }
        void trace() const;

    private:
        struct Sample {
            float down;
            float up;
            float lift;
        };
        const CBaseConfig& config_;
        const CSharedGeneralConfig& shared_;
        float meanLift_ = 0.0f;
        float elasticity_ = 0.0f;
        float spreadRatio_ = 0.0f;
        float upperBound_ = 99.9f;
        float lowerBound_ = 99.9f;
        bool haveDown_ = false;
        float downDistance_ = 0.0f;
        bool haveUp_ = false;
        float upDistance_ = 0.0f;
        std::deque<Sample> samples_;
        float standardDeviation_ = 0.0f;
    };

    // The mode's algorithm: the steady and the calculated thickness (mm).
    class CBaseStrategy {
    public:
        virtual ~CBaseStrategy() = default;
        virtual void onDownWindow(int32_t speed, float distance, bool steadySample) = 0;
        virtual void onUpWindow(int32_t speed, float distance, const CFabElastCurrentMsrm& elasticity) = 0;
        void setMeasured(bool measured) { measured_ = measured; }
        bool isMeasured() const { return measured_; }
        float getCalculated() const { return calculated_; }
        float getSteady() const { return steady_; }

    protected:
        float calculated_ = 0.0f;
        float steady_ = 0.0f;
        bool measured_ = false;
    };

    CBaseFabricThickness();
    ~CBaseFabricThickness() override;

    const char* getClassName() override { return "CBaseFabricThickness"; }
    void describeAttributes(SERI::ISerContext& context) override;

    void initialize(SYMI::CConfirmationTokenPtr token) override { CBasePCSStrategy::initialize(token); }
    // An "ElastAverageCountMinimal" below 2 is read as 2 (Error trace).
    bool readConfiguration(PLAI::IPersistenceMGR* persistence) override;
    void start() override;
    bool calculate(const PCSI::CPCSFabricThicknessInput& input, PCSI::CPCSFabricThicknessResult& result) override;
    void trace() override {}

    CBaseConfig& getBaseConfig() const { return *config_; }
    const CFabElastCurrentMsrm& getElasticity() const { return *elasticity_; }
    const CFeedDogWindow& getWindow() const { return *window_; }

protected:
    void install(CBaseStrategy* algorithm, SERI::IComplexType* strategyConfig) {
        algorithm_ = algorithm;
        strategyConfig_ = strategyConfig;
    }

private:
    std::unique_ptr<CBaseConfig> config_;
    std::unique_ptr<CFabElastCurrentMsrm> elasticity_;
    std::unique_ptr<CFeedDogWindow> window_;
    CBaseStrategy* algorithm_ = nullptr;
    SERI::IComplexType* strategyConfig_ = nullptr;
};

}  // namespace PCS
