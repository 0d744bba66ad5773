/*
 * Derives the required pressure from the nominal pressure, the fabric thickness and the speed.
 * calculate() lets the installed algorithm form a value, adds a correction interpolated from the
 * stored thickness table, limits the sum and smooths it over the latest steps. Pressures are
 * integers in thousandths of a newton, as the scaling in trace() shows. The smoothing window and
 * the algorithm carry state between steps, and start() resets both.
 */
#include "pcs/cbasepressuresetting.h"

#include "fatal/assertionfailed.h"
#include "pcs/pcstrace.h"
#include "seri/attributes.h"

namespace PCS {

void CBasePressureSetting::CBaseConfig::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "PressureMin", pressureMin);
    SERI::addAttribute(context, "PressureMax", pressureMax);
    SERI::addAttribute(context, "SmoothingCount", smoothingCount);
}

void CBasePressureSetting::CThicknessCorrection::CThicknToPressurePoint::describeAttributes(
    SERI::ISerContext& context) {
    SERI::addAttribute(context, "FabThickn", fabThickn);
    SERI::addAttribute(context, "PressureCorr", pressureCorr);
}

CBasePressureSetting::CThicknessCorrection::~CThicknessCorrection() {
    // The list owns its points: create() allocates them and they are released here.
    for (CThicknToPressurePoint* point : points_) delete point;
}

void CBasePressureSetting::CThicknessCorrection::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, "ThicknessCorrList", points_, this);
}

SERI::IComplexType* CBasePressureSetting::CThicknessCorrection::create(const std::string&) {
    return new CThicknToPressurePoint();
}

// Interpolates linearly between the neighbouring points and holds the end values outside the
// table. With 1.0 mm at 1000 and 2.0 mm at 3000, 1.5 mm gives 2000, 0.5 mm gives 1000 and 4 mm
// gives 3000. A table with fewer than two points gives no correction.
int32_t CBasePressureSetting::CThicknessCorrection::getCorrection(float x) const {
    if (points_.size() < 2) return 0;
    const CThicknToPressurePoint* lower = nullptr;
    const CThicknToPressurePoint* upper = nullptr;
    for (const CThicknToPressurePoint* point : points_) {
        // The last point not above x and the first point above it are taken, which are the true
        // neighbours only if the list is stored in ascending thickness; nothing here sorts it.
        if (point->fabThickn <= x) lower = point;
        if (upper == nullptr && point->fabThickn > x) upper = point;
    }
    if (lower == nullptr) return upper != nullptr ? upper->pressureCorr : 0;
    if (upper == nullptr) return lower->pressureCorr;
    const float span = upper->fabThickn - lower->fabThickn;
    if (span == 0.0f) return lower->pressureCorr;
    const float t = (x - lower->fabThickn) / span;
    return lower->pressureCorr +
           static_cast<int32_t>(static_cast<float>(upper->pressureCorr - lower->pressureCorr) * t);
}

CBasePressureSetting::CBasePressureSetting()
    : config_(std::make_unique<CBaseConfig>()), correction_(std::make_unique<CThicknessCorrection>()) {}

CBasePressureSetting::~CBasePressureSetting() = default;

void CBasePressureSetting::describeAttributes(SERI::ISerContext& context) {
    CBasePCSStrategy::describeAttributes(context);
    SERI::addComplexAttribute(context, "BaseConfig", config_.get());
    SERI::addComplexAttribute(context, "ThicknessCorrection", correction_.get());
    if (strategyConfig_ != nullptr) SERI::addComplexAttribute(context, "Strategy", strategyConfig_);
}

void CBasePressureSetting::initialize(SYMI::CConfirmationTokenPtr token) {
    CBasePCSStrategy::initialize(token);
    if (algorithm_ != nullptr) algorithm_->reset();
}

bool CBasePressureSetting::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    const bool loaded = loadFrom(persistence);
    if (config_->smoothingCount < 1) {
        // A stored count that averages nothing.
        PCS::trace(TCSI::TL_ERROR, std::string(getClassName()) + ": SmoothingCount " +
                                       std::to_string(config_->smoothingCount) + " below 1, read as 1");
        config_->smoothingCount = 1;
    }
    return loaded;
}

void CBasePressureSetting::start() {
    CBasePCSStrategy::start();
    // Pressures from an earlier run must not enter the first averages of the new one.
    window_.clear();
    if (algorithm_ != nullptr) algorithm_->reset();
}

int32_t CBasePressureSetting::smoothed(int32_t newest) {
    // Until the window is full, the mean covers the values present, so the first step returns its
    // own value. With a count of 3, the values 1000, 2000 and 4000 give 2333. The count must be at
    // least 1, or the loop would empty the window and the division would fail; readConfiguration()
    // raises a smaller stored value.
    window_.push_back(newest);
    while (static_cast<int32_t>(window_.size()) > config_->smoothingCount) window_.pop_front();
    // The 64-bit sum keeps several large 32-bit pressures from overflowing.
    int64_t sum = 0;
    for (int32_t value : window_) sum += value;
    return static_cast<int32_t>(sum / static_cast<int64_t>(window_.size()));
}

bool CBasePressureSetting::calculate(const PCSI::CPCSPressureSettingInput& input,
                                     PCSI::CPCSPressureSettingResult& result) {
    TQX_CHECK(algorithm_ != nullptr);
    algorithm_->setNominal(input.nominalPressure);
    algorithm_->begin();
    algorithm_->update(input.calculatedThickness, input.speed);
    // The table is read with the steady thickness, whereas update() above works with the
    // calculated one. The correction comes before limit(), so it cannot push the value past the
    // limits.
    algorithm_->addCorrection(correction_->getCorrection(input.steadyThickness));
    algorithm_->limit();
    // Smoothing comes last, so the window holds limited values and one outlier cannot enter the
    // mean at its unlimited size.
    algorithm_->setCalculated(smoothed(algorithm_->getCalculated()));
    result.requiredPressure = algorithm_->getCalculated();
    trace();
    return true;
}

void CBasePressureSetting::trace() {
    if (!isTraceStep() || algorithm_ == nullptr) return;
    auto writer = PCS::trace.writer(TCSI::TL_INFO, TCSI::TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "    CBasePressureSetting:: nominal " << static_cast<float>(algorithm_->getNominal()) * 0.001f << " N"
           << " / calculated " << static_cast<float>(algorithm_->getCalculated()) * 0.001f << " N";
    }
}

}  // namespace PCS
