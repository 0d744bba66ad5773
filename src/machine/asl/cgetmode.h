#pragma once
// Asks the foot which program runs ("J"; 'a' application, 'p' boot loader),
// after a reset of the line. A time-out is retried twice without a trace.
#include "asl/cdqpexchange.h"

namespace ASL {

class CGetMode : public CDqpExchange {
public:
    CGetMode(CDQPReader* reader, CDQPWriter* writer) : CDqpExchange(reader, writer, "CGetMode", 1, 100, true) {}
    void onTimeout() override;

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "J";
    }
    bool accept() override;
    void report() override;
};

}  // namespace ASL
