#pragma once
// "CCmdPARVariableToTraceParameter": samples the session variable "Variable"
// from the start of the script (every "SampleTimeMs", or at each change when
// that is 0 or below) and announces the samples as the vector parameter
// "ParamName" at each execute. "Size" above 0 keeps that many of the newest;
// 0 keeps all (at most kMaxSamples); below 0 also empties them after each execute.
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "cmdi/ccmdsession.h"
#include "cmdi/icmd.h"
#include "msgi/cmsgtimer.h"
#include "pari/cmsgparparameterchanged.h"

namespace PARI {

class CCmdPARVariableToTraceParameter : public CMDI::ICmd,
                                        public CMDI::CCmdSession::CVariableContext::IVariableChangedCB,
                                        public CMsgPARParameterChanged::CMsgPARParameterChangedSender {
public:
    static constexpr const char* kClassName = "CCmdPARVariableToTraceParameter";
    static constexpr size_t kMaxSamples = 65535;
    // The longest period the message timer holds.
    static constexpr int32_t kMaxSampleTimeMs = 655359;
    static void registerCreator();

    // The sampling timer, bound to the thread that prepares the command.
    class CSampler : public MSGI::CMsgTimer::CMsgTimerReceiver {
    public:
        explicit CSampler(CCmdPARVariableToTraceParameter* owner);
        // Stopped before this part is gone, as a tick may be running meanwhile.
        ~CSampler() override { stop(); }
        void onMsgTimer(const MSGI::CMsgTimer& message) override;

    private:
        CCmdPARVariableToTraceParameter* owner_;
    };

    CCmdPARVariableToTraceParameter() = default;
    ~CCmdPARVariableToTraceParameter() override;

    const char* getClassName() override { return kClassName; }
    // Reads, then resolves the name.
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override;
    void describeAttributes(SERI::ISerContext& context) override;
    // Starts sampling (again: the earlier sampling stops first).
    void prepare() override;
    void execute() override;

    void onVariableChanged(const std::string& name, double value) override;
    void onMsgTimer();
    void addSample(double value);
    const std::deque<double>& getSamples() const { return samples_; }

private:
    void stopSampling();

    std::string paramName_;
    std::string variable_;
    int32_t size_ = 0;
    int32_t sampleTimeMs_ = 0;
    int32_t paramId_ = -1;
    std::deque<double> samples_;
    CMDI::CCmdSession::CVariableContext* variables_ = nullptr;
    bool observing_ = false;
    std::unique_ptr<CSampler> sampler_;
};

}  // namespace PARI
