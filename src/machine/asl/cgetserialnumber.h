#pragma once
// Asks the serial number ("N"; the letter, then 10 characters) for the identity
// record; a character that is no ASCII digit or letter stores "Invalid".
#include "asl/cdqpexchange.h"

namespace ASL {

class CDqpVersions;

class CGetSerialNumber : public CDqpExchange {
public:
    CGetSerialNumber(CDQPReader* reader, CDQPWriter* writer)
        : CDqpExchange(reader, writer, "CGetSerialNumber", 11, 2000) {}
    void setDqpVersions(CDqpVersions* versions) { versions_ = versions; }

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "N";
    }
    bool accept() override { return at(0) == 'N'; }
    void report() override;

private:
    CDqpVersions* versions_ = nullptr;
};

}  // namespace ASL
