#pragma once
// Reads the sensor's X and Y counts ("Z"; 'Z', X high, X low, Y high, Y low).
// The first answer after reset() only primes it and is reported as 0, 0.
#include "asl/cdqpexchange.h"

namespace ASL {

class CGetXYData : public CDqpExchange {
public:
    CGetXYData(CDQPReader* reader, CDQPWriter* writer) : CDqpExchange(reader, writer, "CGetXYData", 5) {}
    void reset() { primed_ = false; }

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "Z";
    }
    bool accept() override { return at(0) == 'Z'; }
    void report() override;

private:
    bool primed_ = false;
};

}  // namespace ASL
