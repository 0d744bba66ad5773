/*
 * Collects samples of a session variable in a queue and publishes the whole queue as one vector
 * parameter at each execute. prepare picks one of two sources: an observer on the variable context
 * or a periodic timer. Both feed addSample, which bounds the queue. Sampling runs independently of
 * execute, and goes on until the next prepare or the destructor stops it.
 */
#include "pari/ccmdparvariabletotraceparameter.h"

#include <vector>

#include "cmdi/icmdfactory.h"
#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/parcmdsupport.h"
#include "seri/attributes.h"
#include "tcsi/ctracesource.h"

namespace PARI {

void CCmdPARVariableToTraceParameter::registerCreator() {
    CMDI::ICmdFactory::getInstance().registerCreator(
        kClassName, []() -> CMDI::ICmd* { return new CCmdPARVariableToTraceParameter(); });
}

CCmdPARVariableToTraceParameter::CSampler::CSampler(CCmdPARVariableToTraceParameter* owner) : owner_(owner) {
    TQX_CHECK(owner != nullptr);
}

void CCmdPARVariableToTraceParameter::CSampler::onMsgTimer(const MSGI::CMsgTimer&) { owner_->onMsgTimer(); }

// The context and the sampler hold pointers to this command, so both are detached before its
// members go.
CCmdPARVariableToTraceParameter::~CCmdPARVariableToTraceParameter() { stopSampling(); }

void CCmdPARVariableToTraceParameter::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "ParamName", paramName_);
    SERI::addAttribute(context, "Variable", variable_);
    SERI::addAttribute(context, "Size", size_);
    SERI::addAttribute(context, "SampleTimeMs", sampleTimeMs_);
}

SERI::IInputStreamer& CCmdPARVariableToTraceParameter::read(SERI::IInputStreamer& streamer) {
    ICmd::read(streamer);
    paramId_ = findParamId(paramName_);
    return streamer;
}

void CCmdPARVariableToTraceParameter::stopSampling() {
    sampler_.reset();
    // The observer is removed only if it was added, which makes a repeated call harmless.
    if (observing_ && variables_ != nullptr) variables_->removeObserver(this);
    observing_ = false;
}

void CCmdPARVariableToTraceParameter::prepare() {
    // Has to run before variables_ is overwritten, as the observer must be removed from the
    // context it was added to.
    stopSampling();
    variables_ = getSession()->getVariableContext(true);
    if (sampleTimeMs_ <= 0) {
        variables_->addObserver(this);
        observing_ = true;
        return;
    }
    int32_t periodMs = sampleTimeMs_;
    // A SampleTimeMs of 700000 is logged and lowered to 655359, the sampling still starts.
    if (periodMs > kMaxSampleTimeMs) {
        logError("SampleTimeMs " + std::to_string(periodMs) + " held at " + std::to_string(kMaxSampleTimeMs),
                 TCSI::TL_WARNING);
        periodMs = kMaxSampleTimeMs;
    }
    sampler_ = std::make_unique<CSampler>(this);
    sampler_->startPeriodic(static_cast<uint32_t>(periodMs));
}

void CCmdPARVariableToTraceParameter::onVariableChanged(const std::string& name, double value) {
    // The callback carries the name of the changed variable, so changes of other variables are
    // filtered out here.
    if (name == variable_) addSample(value);
}

void CCmdPARVariableToTraceParameter::onMsgTimer() {
    double value = 0;
    // A tick without a readable variable still adds a sample, with the value 0, so the samples
    // stay evenly spaced in time.
    if (variables_ == nullptr || !variables_->getVariable(variable_, value)) value = 0;
    addSample(value);
}

void CCmdPARVariableToTraceParameter::addSample(double value) {
    samples_.push_back(value);
    // With Size 3, a fourth sample pushes out the first. Size 0 and negative sizes both use
    // kMaxSamples.
    const size_t limit = size_ > 0 ? static_cast<size_t>(size_) : kMaxSamples;
    while (samples_.size() > limit) samples_.pop_front();
}

void CCmdPARVariableToTraceParameter::execute() {
    bool published = false;
    if (paramId_ == -1) {
        logError("Invalid ParamName: " + paramName_, TCSI::TL_ERROR);
    } else if (paramTypeOf(paramId_) == CVariant::TYPE_DOUBLE_VECTOR) {
        // The queue is copied into a vector for the variant; with no samples yet, an empty vector
        // is published.
        const std::vector<double> values(samples_.begin(), samples_.end());
        send(MMU::CRcPtrConst<CParameter>(new CParameter(static_cast<uint16_t>(paramId_), new CVariant(values))));
        published = true;
    } else {
        logError("Not a VECT_DOUBLE Parameter: " + paramName_, TCSI::TL_ERROR);
    }
    // Runs after a failed execute too, which is why the result is held in published and reported
    // last.
    if (size_ < 0) samples_.clear();
    if (published) {
        succeed();
    } else {
        fail();
    }
}

}  // namespace PARI
