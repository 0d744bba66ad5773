#pragma once
// The trace controller: records go to the console while no host is connected,
// to the host's trace port 80 while one is, and into the stored log for failed
// checks and lost connections. Serves the host's monitor on port 81.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bti/itypedreader.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "platform/eventflag.h"
#include "tcs/ctracesourceadmin.h"
#include "tcsi/itracecontroller.h"
#include "ver/cversioninfo.h"

namespace SPDI {
class IProtokollPort;
class ISerialProtokollMGR;
}  // namespace SPDI

namespace TCS {

class CLogController;
class CLogToFileController;
class evTCSAssertionFailed;

class CTraceController : public OMReactive, public TCSI::ITraceController {
public:
    static constexpr int32_t kWaitMs = 2000;
    static constexpr int32_t kStartingMs = 2000;
    static constexpr int32_t kMaxPendingFailures = 10;

    // Creates the stored log on the thread given and starts it.
    explicit CTraceController(OMThread* thread);
    // Closes the two ports through the manager that opened them.
    ~CTraceController() override;

    // The ports opened for the controller (monitor 81, trace 80) and their manager.
    void setPorts(SPDI::ISerialProtokollMGR* protocol, SPDI::IProtokollPort* monitor, SPDI::IProtokollPort* trace);

    bool drain() override;
    void getLogSnapshot(std::vector<TCSI::CTraceLogEntry>& entries) override;
    MMU::CGenericRcPtr<BTI::ITypedWriter> createLogToFileWriter(const char* fileName) override;
    MMU::CGenericRcPtr<BTI::ITypedWriter> createLogWriter() override;
    MMU::CGenericRcPtr<BTI::ITypedWriter> getTraceSink() override;
    void getUptime(uint32_t& seconds, uint32_t& milliseconds) override;
    bool isLogToFileEnabled() override;
    bool isConnected() override { return connected_.load(); }
    void reportAssertion(uint32_t threadId, const char* file, int32_t line) override;
    bool waitForSync() override;

    // From the port callbacks, on the serial protocol's threads.
    virtual void onConnectionFailed();
    virtual void onMonitorReceived();
    virtual void onMonitorSent();

    CLogController* getLogController() const { return log_.get(); }
    CLogToFileController* getLogToFileController() const { return logToFile_.load(); }
    const char* getStateName() const;

private:
    void enterDisconnected();
    void enterConnected();
    void initLogToFile();
    void logAssertion(evTCSAssertionFailed& event);
    void sendAssertion(evTCSAssertionFailed& event);
    // Takes every record waiting at the monitor port and carries out its command.
    void handleMonitorCommand();
    void handleCommand(BTI::ITypedReader& reader);
    // The stored log on the trace port between its two framing records.
    void sendStoredLog();
    void sendFrame(const char* line);
    bool isOwnThread() const;

    platform::EventFlag assertionDone_;
    platform::EventFlag drainDone_;
    platform::EventFlag sync_;
    platform::EventFlag snapshotDone_;
    std::atomic<bool> connected_{false};
    int64_t startTime_ = 0;
    VER::CVersionInfo version_;
    CTraceSourceAdmin admin_;
    std::unique_ptr<CLogController> log_;
    std::atomic<CLogToFileController*> logToFile_{nullptr};
    SPDI::ISerialProtokollMGR* protocol_ = nullptr;
    SPDI::IProtokollPort* monitorPort_ = nullptr;
    SPDI::IProtokollPort* tracePort_ = nullptr;

    OMStatechartOf<CTraceController> chart_{this, "CTraceController"};
    OMChartState* newStarting_;
    OMChartState* disconnected_;
    OMChartState* connected_state_;
    OMChartState* assertionFailed_;
};

}  // namespace TCS
