#pragma once
// Asks the production date ("D"; the letter, then 8 characters) for the identity
// record; a character that is no ASCII digit or letter stores "Invalid".
#include "asl/cdqpexchange.h"

namespace ASL {

class CDqpVersions;

class CGetProductionDate : public CDqpExchange {
public:
    CGetProductionDate(CDQPReader* reader, CDQPWriter* writer)
        : CDqpExchange(reader, writer, "CGetProductionDate", 9, 100) {}
    void setDqpVersions(CDqpVersions* versions) { versions_ = versions; }

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "D";
    }
    bool accept() override { return at(0) == 'D'; }
    void report() override;

private:
    CDqpVersions* versions_ = nullptr;
};

}  // namespace ASL
