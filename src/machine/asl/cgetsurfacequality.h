#pragma once
// Asks the sensor's surface quality ("Q"; 'Q', quality); the quality is not used.
#include "asl/cdqpexchange.h"

namespace ASL {

class CGetSurfaceQuality : public CDqpExchange {
public:
    CGetSurfaceQuality(CDQPReader* reader, CDQPWriter* writer)
        : CDqpExchange(reader, writer, "CGetSurfaceQuality", 2, 100) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "Q";
    }
    bool accept() override;
    void report() override;
};

}  // namespace ASL
