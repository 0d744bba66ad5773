#pragma once
// Asks the chassis number ("C"; the letter, then 8 digits or letters) for the identity record.
#include "asl/cdqpexchange.h"

namespace ASL {

class CDqpVersions;

class CGetChassisNumber : public CDqpExchange {
public:
    CGetChassisNumber(CDQPReader* reader, CDQPWriter* writer, CDqpVersions* versions)
        : CDqpExchange(reader, writer, "CGetChassisNumber", 9, 100), versions_(versions) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "C";
    }
    bool accept() override;
    void report() override;

private:
    CDqpVersions* versions_;
};

}  // namespace ASL
