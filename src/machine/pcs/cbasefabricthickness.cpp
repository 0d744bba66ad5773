/*
 * Turns each foot distance into a steady and a calculated fabric thickness by sorting it into a
 * shaft-angle window and handing it to the installed strategy algorithm. calculate() runs the
 * chain: CFeedDogWindow decides whether the sample counts and on which side, CFabElastCurrentMsrm
 * pairs down and up samples into lifts, and the algorithm receives the distance last. Both helpers
 * read the same CBaseConfig by reference, so a loaded value reaches them without copying, except
 * the window ends, which recompute() must refresh. A derived mode has to install its algorithm
 * before calculate(), and start() must run first because it sets the limits for accepted lifts.
 */
#include "pcs/cbasefabricthickness.h"

#include <cmath>
#include <string>

#include "fatal/assertionfailed.h"
#include "pcs/pcstrace.h"
#include "seri/attributes.h"

namespace PCS {

void CBaseFabricThickness::CBaseConfig::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "DefaultElasticity", defaultElasticity);
    SERI::addAttribute(context, "ElastAverageCount", elastAverageCount);
    SERI::addAttribute(context, "ElastAverageCountMinimal", elastAverageCountMinimal);
    SERI::addAttribute(context, "FeeddogAngleDownBegin", feeddogAngleDownBegin);
    SERI::addAttribute(context, "FeeddogAngleDownEnd", feeddogAngleDownEnd);
    SERI::addAttribute(context, "FeeddogAngleUpBegin", feeddogAngleUpBegin);
    SERI::addAttribute(context, "FeeddogAngleUpEnd", feeddogAngleUpEnd);
    SERI::addAttribute(context, "FeedogTimeDownUnsteady", feedogTimeDownUnsteady);
    SERI::addAttribute(context, "FeedoTimegUpUnsteady", feedoTimegUpUnsteady);
}

// A window whose begin lies above its end passes through 0 degrees, so its end is moved up one
// turn. The defaults 275 to 90 give downEnd_ = 450, while 140 to 220 stays at 220. Call this after
// each change of the configured angles, as check() uses the stored ends.
void CBaseFabricThickness::CFeedDogWindow::recompute() {
    downEnd_ =
        config_.feeddogAngleDownEnd + (config_.feeddogAngleDownBegin > config_.feeddogAngleDownEnd ? 360.0f : 0.0f);
    upEnd_ = config_.feeddogAngleUpEnd + (config_.feeddogAngleUpBegin > config_.feeddogAngleUpEnd ? 360.0f : 0.0f);
}

namespace {

bool insideWindow(float angle, float begin, float end) {
    // An angle before the begin is taken as belonging to the next turn: with a window of 275 to
    // 450, angle 10 becomes 370 and lies inside, while 100 becomes 460 and lies outside.
    const float a = begin > angle ? angle + 360.0f : angle;
    return begin <= a && a <= end;
}

}  // namespace

bool CBaseFabricThickness::CFeedDogWindow::check(int32_t speed, float angle, bool steadySample) {
    hit_ = false;
    up_ = false;
    // A steady sample counts at any angle and is treated as a down sample, since up_ stays false.
    if (steadySample) {
        hit_ = true;
        return hit_;
    }
    // rpm x ms x 0.006 = degrees
    const float downBegin =
        static_cast<float>(speed) * 0.006f * config_.feedogTimeDownUnsteady + config_.feeddogAngleDownBegin;
    const float upBegin =
        static_cast<float>(speed) * 0.006f * config_.feedoTimegUpUnsteady + config_.feeddogAngleUpBegin;
    if (insideWindow(angle, downBegin, downEnd_)) {
        hit_ = true;
    } else if (insideWindow(angle, upBegin, upEnd_)) {
        hit_ = true;
        up_ = true;
    }
    return hit_;
}

void CBaseFabricThickness::CFabElastCurrentMsrm::reset() {
    haveDown_ = false;
    haveUp_ = false;
    samples_.clear();
    // A plausible lift lies between zero and the feed dog height, widened by one encoder step on
    // both sides. Until this runs both bounds are 99.9, and no lift can lie strictly between them.
    upperBound_ = shared_.getFeedDogHub() + shared_.getResolutionPosEncoder();
    lowerBound_ = -shared_.getResolutionPosEncoder();
}

bool CBaseFabricThickness::CFabElastCurrentMsrm::addSample(float x, bool up) {
    // The first up sample of a pair is kept, whereas a later down sample replaces an earlier one.
    // Down 2.0, down 2.1, up 3.0 therefore gives a lift of 0.9.
    if (up && !haveUp_) {
        upDistance_ = x;
        haveUp_ = true;
    }
    if (!up) {
        downDistance_ = x;
        haveDown_ = true;
    }
    if (!(haveDown_ && haveUp_)) return false;
    bool appended = false;
    const float lift = upDistance_ - downDistance_;
    if (lowerBound_ < lift && lift < upperBound_) {
        samples_.push_back({downDistance_, upDistance_, lift});
        while (static_cast<int32_t>(samples_.size()) > config_.elastAverageCount) samples_.pop_front();
        appended = true;
    }
    // Both halves are used up even when the lift was rejected, so a bad sample cannot join the
    // next pair.
    haveDown_ = false;
    haveUp_ = false;
    return appended;
}

void CBaseFabricThickness::CFabElastCurrentMsrm::update() {
    const int32_t n = static_cast<int32_t>(samples_.size());
    // Too few lifts give the default elasticity and a spread of one whole feed dog height. An
    // ElastAverageCount below the minimum keeps it that way, because addSample() trims the queue
    // before the minimum is reached.
    if (n < config_.elastAverageCountMinimal || n < 2) {
        elasticity_ = config_.defaultElasticity;
        spreadRatio_ = 1.0f;
        return;
    }
    float sum = 0.0f;
    for (const Sample& s : samples_) sum += s.lift;
    meanLift_ = sum / static_cast<float>(n);
    float squares = 0.0f;
    for (const Sample& s : samples_) squares += (s.lift - meanLift_) * (s.lift - meanLift_);
    standardDeviation_ = std::sqrt(squares / static_cast<float>(n - 1));
    // Fabric that lifts the foot by the full feed dog height has elasticity 0. With a height of
    // 1.0 and lifts 0.8 and 0.6, the mean 0.7 gives elasticity 0.3 and a spread ratio of about
    // 0.14.
    elasticity_ = 1.0f - meanLift_ / shared_.getFeedDogHub();
    spreadRatio_ = standardDeviation_ / shared_.getFeedDogHub();
}

float CBaseFabricThickness::CFabElastCurrentMsrm::getExpectedLift() const {
    // Accepted lifts may exceed the range by an encoder step, so the share is clamped to keep the
    // expected lift between zero and the feed dog height.
    float share = 1.0f - elasticity_;
    if (share < 0.0f) share = 0.0f;
    if (share > 1.0f) share = 1.0f;
    return share * shared_.getFeedDogHub();
}

float CBaseFabricThickness::CFabElastCurrentMsrm::getSpread() const {
    return std::fabs(spreadRatio_) * shared_.getFeedDogHub();
}

void CBaseFabricThickness::CFabElastCurrentMsrm::trace() const {
    auto writer = PCS::trace.writer(TCSI::TL_INFO, TCSI::TC_PROCESSING);
    if (BTI::ITypedWriter* w = writer.get()) {
        *w << "    - CFabElastCurrentMsrm:: Elasticity Abs" << elasticity_ << "/ Standardabweichung: " << spreadRatio_;
    }
}

CBaseFabricThickness::CBaseFabricThickness()
    : config_(std::make_unique<CBaseConfig>()),
      elasticity_(std::make_unique<CFabElastCurrentMsrm>(*config_, getSharedConfig())),
      window_(std::make_unique<CFeedDogWindow>(*config_)) {
    window_->recompute();
}

CBaseFabricThickness::~CBaseFabricThickness() = default;

void CBaseFabricThickness::describeAttributes(SERI::ISerContext& context) {
    CBasePCSStrategy::describeAttributes(context);
    SERI::addComplexAttribute(context, "BaseConfig", config_.get());
    // The ends derive from the angles described just above, which a load may have changed.
    window_->recompute();
    if (strategyConfig_ != nullptr) SERI::addComplexAttribute(context, "Strategy", strategyConfig_);
}

bool CBaseFabricThickness::readConfiguration(PLAI::IPersistenceMGR* persistence) {
    const bool loaded = loadFrom(persistence);
    window_->recompute();
    if (config_->elastAverageCountMinimal < 2) {
        // The spread of fewer than two lifts divides by zero.
        PCS::trace(TCSI::TL_ERROR, std::string(getClassName()) + ": ElastAverageCountMinimal " +
                                       std::to_string(config_->elastAverageCountMinimal) + " below 2, read as 2");
        config_->elastAverageCountMinimal = 2;
    }
    return loaded;
}

void CBaseFabricThickness::start() {
    CBasePCSStrategy::start();
    elasticity_->reset();
}

bool CBaseFabricThickness::calculate(const PCSI::CPCSFabricThicknessInput& input,
                                     PCSI::CPCSFabricThicknessResult& result) {
    TQX_CHECK(algorithm_ != nullptr);
    // Outside both windows the result repeats the algorithm's last thicknesses, marked as not
    // measured.
    algorithm_->setMeasured(false);
    if (window_->check(input.speed, input.angle, input.steadySample)) {
        algorithm_->setMeasured(true);
        elasticity_->addSample(input.distance, window_->isUp());
        // Updating before the algorithm is called lets onUpWindow() see an elasticity that
        // includes the lift this sample has just completed.
        elasticity_->update();
        if (window_->isUp()) {
            algorithm_->onUpWindow(input.speed, input.distance, *elasticity_);
        } else {
            algorithm_->onDownWindow(input.speed, input.distance, input.steadySample);
        }
    }
    result.fill(input, algorithm_->getSteady(), algorithm_->getCalculated(), algorithm_->isMeasured());
    if (isTraceStep()) {
        auto writer = PCS::trace.writer(TCSI::TL_INFO, TCSI::TC_PROCESSING);
        if (BTI::ITypedWriter* w = writer.get()) {
            *w << "CBaseFabricThickness(" << getStrategyName() << ")::"
               << " Distance:" << input.distance << " mm"
               << " / Speed; Angle:" << input.speed << "; " << input.angle
               << " / calculated: " << algorithm_->getCalculated() << " mm"
               << " / steady: " << algorithm_->getSteady() << " mm";
        }
        elasticity_->trace();
    }
    return true;
}

}  // namespace PCS
