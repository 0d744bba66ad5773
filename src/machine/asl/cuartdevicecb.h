#pragma once
// Turns the callbacks of the "uartDqp" line into events of the reader and the
// writer; called from any thread, it only posts their preallocated events.
#include <cstdint>

#include "iopi/iuartdevicecb.h"

namespace ASL {

class CDQPReader;
class CDQPWriter;

class CUartDeviceCB : public IOPI::IUartDeviceCB {
public:
    CUartDeviceCB(CDQPReader* reader, CDQPWriter* writer) : reader_(reader), writer_(writer) {}
    void onError(int32_t code) override;
    void onDataReceived() override;
    void onDataSent() override;

private:
    CDQPReader* reader_;
    CDQPWriter* writer_;
};

}  // namespace ASL
