#pragma once
// Asks the serial number ("N"; the letter, then 10 digits or letters) for the identity record.
#include "asl/cdqpexchange.h"

namespace ASL {

class CDqpVersions;

class CGetSerialNumber : public CDqpExchange {
public:
    CGetSerialNumber(CDQPReader* reader, CDQPWriter* writer, CDqpVersions* versions)
        : CDqpExchange(reader, writer, "CGetSerialNumber", 11, 2000), versions_(versions) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "N";
    }
    bool accept() override;
    void report() override;

private:
    CDqpVersions* versions_;
};

}  // namespace ASL
