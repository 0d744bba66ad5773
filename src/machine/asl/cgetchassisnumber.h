#pragma once
// Asks the chassis number ("C"; the letter, then 8 characters) for the identity
// record; a character that is no ASCII digit or letter stores "Invalid".
#include "asl/cdqpexchange.h"

namespace ASL {

class CDqpVersions;

class CGetChassisNumber : public CDqpExchange {
public:
    CGetChassisNumber(CDQPReader* reader, CDQPWriter* writer)
        : CDqpExchange(reader, writer, "CGetChassisNumber", 9, 100) {}
    void setDqpVersions(CDqpVersions* versions) { versions_ = versions; }

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "C";
    }
    bool accept() override { return at(0) == 'C'; }
    void report() override;

private:
    CDqpVersions* versions_ = nullptr;
};

}  // namespace ASL
