#pragma once
// Asks the boot loader's page size in words ("S"; 'S', words).
#include "asl/cdqpexchange.h"

namespace ASL {

class CGetPageSize : public CDqpExchange {
public:
    CGetPageSize(CDQPReader* reader, CDQPWriter* writer) : CDqpExchange(reader, writer, "CGetPageSize", 2, 100) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "S";
    }
    bool accept() override;
    void report() override;
};

}  // namespace ASL
