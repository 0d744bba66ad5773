#pragma once
// Asks whether the foot's LED is on ("L"; 'L', 0 or 1).
#include "asl/cdqpexchange.h"

namespace ASL {

class CGetLed : public CDqpExchange {
public:
    CGetLed(CDQPReader* reader, CDQPWriter* writer) : CDqpExchange(reader, writer, "CGetLed", 2, 100) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "L";
    }
    bool accept() override;
    void report() override;
};

}  // namespace ASL
