#pragma once
// Asks the production date ("D"; the letter, then 8 digits or letters) for the identity record.
#include "asl/cdqpexchange.h"

namespace ASL {

class CDqpVersions;

class CGetProductionDate : public CDqpExchange {
public:
    CGetProductionDate(CDQPReader* reader, CDQPWriter* writer, CDqpVersions* versions)
        : CDqpExchange(reader, writer, "CGetProductionDate", 9, 100), versions_(versions) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "D";
    }
    bool accept() override;
    void report() override;

private:
    CDqpVersions* versions_;
};

}  // namespace ASL
