#pragma once
// Starts the foot's application from its boot loader ("Z", ACK).
#include "asl/cdqpexchange.h"

namespace ASL {

class CStartApplication : public CDqpExchange {
public:
    CStartApplication(CDQPReader* reader, CDQPWriter* writer)
        : CDqpExchange(reader, writer, "CStartApplication", 1, 500) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "Z";
    }
    bool accept() override;
    void report() override;
};

}  // namespace ASL
