#pragma once
// Switches the foot from its application to the boot loader ("P", ACK).
#include "asl/cdqpexchange.h"

namespace ASL {

class CStartBootloaderMode : public CDqpExchange {
public:
    CStartBootloaderMode(CDQPReader* reader, CDQPWriter* writer)
        : CDqpExchange(reader, writer, "CStartBootloaderMode", 1, 100) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "P";
    }
    bool accept() override;
    void report() override;
};

}  // namespace ASL
