#pragma once
// Receives one answer of a known length on "uartDqp" within a time-out, resets
// the UART after trouble and reports line errors ("Error: DQP Serial
// Interface: ..." to the exception manager and the trace).
#include <cstdint>

#include "asl/idqpreadercb.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "msgi/cmsgtimer.h"
#include "symi/cconfirmationtoken.h"

namespace IOPI {
class IStreamReader;
class IUartDevice;
}  // namespace IOPI

namespace ASL {

class evASLOnStreamReceived;
class evASLStreamErrorOccurred;

class CDQPReader : public OMReactive, public MSGI::CMsgTimer::CMsgTimerReceiver {
public:
    enum EState { None, idle, reading, terminationPrepared };
    static constexpr const char* kPoint = "uartDqp";
    static constexpr int32_t kDefaultTimeoutMs = 100;

    // Not on the framework's main thread (fatal).
    explicit CDQPReader(OMThread* thread);
    ~CDQPReader() override;

    bool connect();
    bool isStreamReady();
    // "ON_STREAM_ERROR_RETRY_COUNTER_MAX" of the regulator's configuration (2 until set).
    void setRetryBudget(uint16_t budget) { retryBudget_ = budget; }
    // Reads length bytes into buffer; no callback is fatal.
    void read(char* buffer, int32_t length, IDQPReaderCB* callback, int32_t timeoutMs = kDefaultTimeoutMs);
    void resetUartDevice();
    // From the line: the read is complete, or an error of a kind (1-5; others count as 0).
    void onStreamReceived();
    void onStreamError(int32_t kind);
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token);
    void start(SYMI::CConfirmationTokenPtr token);

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    static const char* errorText(int32_t kind);

    void onMsgTimer(const MSGI::CMsgTimer& message) override;

private:
    void streamRead();
    void timedOut();
    void streamError(int32_t kind);
    void doResetUartDevice();

    int32_t lastPosition_ = 0;
    evASLOnStreamReceived* received_;
    evASLStreamErrorOccurred* errors_[6];  // by kind
    uint16_t errorRetryCount_ = 0;
    int32_t timeoutMs_ = kDefaultTimeoutMs;
    uint16_t retryBudget_ = 2;
    IDQPReaderCB* pending_ = nullptr;
    IOPI::IStreamReader* stream_ = nullptr;
    IOPI::IUartDevice* uart_ = nullptr;
    OMStatechartOf<CDQPReader> chart_{this, "CDQPReader"};
};

}  // namespace ASL
