#pragma once
// Sends the bytes of one command on "uartDqp"; one write at a time.
#include <cstdint>

#include "asl/idqpwritercb.h"
#include "framework/omreactive.h"
#include "framework/omstatechart.h"
#include "symi/cconfirmationtoken.h"

namespace IOPI {
class IStreamWriter;
class IUartDevice;
}  // namespace IOPI

namespace ASL {

class evASLOnStreamSent;

class CDQPWriter : public OMReactive {
public:
    enum EState { None, idle, writing, terminationPrepared };
    static constexpr const char* kPoint = "uartDqp";

    // Not on the framework's main thread (fatal).
    explicit CDQPWriter(OMThread* thread);
    ~CDQPWriter() override;

    // Takes the stream writer of "uartDqp"; false without manager, point or UART.
    bool connect();
    bool isStreamReady();
    // Sends length bytes, which stay valid until the callback runs. A write while
    // one is pending or without a callback is fatal.
    void write(const char* data, int32_t length, IDQPWriterCB* callback);
    // The bytes left (from the line), or a command releases the writer.
    void onStreamSent();
    void doPrepareTerminate(SYMI::CConfirmationTokenPtr token);
    void start(SYMI::CConfirmationTokenPtr token);

    EState getState() const { return static_cast<EState>(chart_.getCurrentTag(None)); }
    IOPI::IUartDevice* getUartDevice() const { return uart_; }

private:
    evASLOnStreamSent* sent_;
    IDQPWriterCB* pending_ = nullptr;
    IOPI::IStreamWriter* stream_ = nullptr;
    IOPI::IUartDevice* uart_ = nullptr;
    OMStatechartOf<CDQPWriter> chart_{this, "CDQPWriter"};
};

}  // namespace ASL
