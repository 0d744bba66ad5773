#pragma once
// The pressure setting's step: the mode's start value (the nominal pressure,
// or for "Floating" a pressure just above the spring's preload), plus the
// correction of the thickness table over the steady thickness, limited by the
// mode and averaged over the last "SmoothingCount" steps.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "pcs/cbasepcsconfig.h"
#include "pcs/cbasepcsstrategy.h"
#include "pcsi/ipcspressuresetting.h"
#include "seri/icomplextypefactory.h"

namespace PCS {

class CBasePressureSetting : public PCSI::IPCSPressureSetting, public CBasePCSStrategy {
public:
    class CBaseConfig : public CBasePCSConfig {
    public:
        const char* getClassName() override { return "PCS_CBasePressureSetting_CBaseConfig"; }
        void describeAttributes(SERI::ISerContext& context) override;

        int32_t pressureMin = 5000;   // mN, what the calculated pressure is reset to
        int32_t pressureMax = 22000;  // mN
        int32_t smoothingCount = 1;
    };

    // The pressure correction over the fabric thickness: linear between the
    // stored points, held at the end points.
    class CThicknessCorrection : public CBasePCSConfig, public SERI::IComplexTypeFactory {
    public:
        class CThicknToPressurePoint : public CBasePCSConfig {
        public:
            CThicknToPressurePoint() = default;
            CThicknToPressurePoint(float thickness, int32_t correction)
                : fabThickn(thickness), pressureCorr(correction) {}
            const char* getClassName() override { return "PCS_CThickToPressurePoint"; }
            void describeAttributes(SERI::ISerContext& context) override;

            float fabThickn = 0.0f;    // mm
            int32_t pressureCorr = 0;  // mN
        };

        ~CThicknessCorrection() override;
        const char* getClassName() override { return "PCS_CThicknessCorrection"; }
        void describeAttributes(SERI::ISerContext& context) override;
        // Every item of the list becomes a point, whatever its class name.
        SERI::IComplexType* create(const std::string& className) override;

        int32_t getCorrection(float thicknessMm) const;
        void add(float thickness, int32_t correction) {
            points_.push_back(new CThicknToPressurePoint(thickness, correction));
        }

    private:
        std::vector<CThicknToPressurePoint*> points_;
    };

    // The mode's algorithm over the nominal and the calculated pressure (mN).
    class CBaseStrategy {
    public:
        virtual ~CBaseStrategy() = default;
        virtual void limit() = 0;
        virtual void update(float calculatedThickness, int32_t speed) = 0;
        virtual void addCorrection(int32_t correction) = 0;
        virtual int32_t getCalculated() const { return calculated_; }
        virtual void reset() = 0;
        virtual void begin() = 0;
        virtual void setNominal(int32_t nominal) { nominal_ = nominal; }
        virtual void setCalculated(int32_t calculated) { calculated_ = calculated; }
        int32_t getNominal() const { return nominal_; }

    protected:
        int32_t nominal_ = 0;
        int32_t calculated_ = 0;
    };

    // The steps every mode shares: the speed changes nothing, a correction adds to the calculated
    // pressure, a reset sets it to "PressureMin".
    class CModeStrategy : public CBaseStrategy {
    public:
        CModeStrategy(CBaseConfig& base, const CSharedGeneralConfig& shared) : base_(base), shared_(shared) {}
        void update(float, int32_t) override {}
        void addCorrection(int32_t correction) override { calculated_ += correction; }
        void reset() override { calculated_ = base_.pressureMin; }

    protected:
        CBaseConfig& base_;
        const CSharedGeneralConfig& shared_;
    };

    CBasePressureSetting();
    ~CBasePressureSetting() override;

    const char* getClassName() override { return "CBasePressureSetting"; }
    void describeAttributes(SERI::ISerContext& context) override;

    void initialize(SYMI::CConfirmationTokenPtr token) override;
    // A "SmoothingCount" below 1 is read as 1 (Error trace).
    bool readConfiguration(PLAI::IPersistenceMGR* persistence) override;
    void start() override;
    bool calculate(const PCSI::CPCSPressureSettingInput& input, PCSI::CPCSPressureSettingResult& result) override;
    void trace() override;

    CBaseConfig& getBaseConfig() const { return *config_; }
    CThicknessCorrection& getThicknessCorrection() const { return *correction_; }

protected:
    void install(CBaseStrategy* algorithm, SERI::IComplexType* strategyConfig) {
        algorithm_ = algorithm;
        strategyConfig_ = strategyConfig;
    }

private:
    int32_t smoothed(int32_t newest);

    std::unique_ptr<CBaseConfig> config_;
    std::deque<int32_t> window_;
    std::unique_ptr<CThicknessCorrection> correction_;
    CBaseStrategy* algorithm_ = nullptr;
    SERI::IComplexType* strategyConfig_ = nullptr;
};

}  // namespace PCS
