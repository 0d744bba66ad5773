#pragma once
// Starts the foot's telegram stream ("1"); the answer is its first telegram
// ('s', dx, dy), whose counts are not used.
#include "asl/cdqpexchange.h"

namespace ASL {

class CStartMeasurement : public CDqpExchange {
public:
    CStartMeasurement(CDQPReader* reader, CDQPWriter* writer)
        : CDqpExchange(reader, writer, "CStartMeasurement", 3, 400) {}
    void evaluate() override;

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "1";
    }
    bool accept() override { return at(0) == 's'; }
    void report() override;
};

}  // namespace ASL
