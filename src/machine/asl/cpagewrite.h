#pragma once
// Writes the filled buffer into the boot loader's current page ("m", ACK).
#include "asl/cdqpexchange.h"

namespace ASL {

class CPageWrite : public CDqpExchange {
public:
    CPageWrite(CDQPReader* reader, CDQPWriter* writer) : CDqpExchange(reader, writer, "CPageWrite", 1, 600) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "m";
    }
    bool accept() override;
    void report() override;
};

}  // namespace ASL
