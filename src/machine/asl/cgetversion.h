#pragma once
// Asks one of the foot's versions: "H" hardware revision, "E" application,
// "B" boot loader; the answer repeats the letter with four digits or letters,
// which go into the identity record.
#include "asl/cdqpexchange.h"

namespace ASL {

class CDqpVersions;

class CGetVersion : public CDqpExchange {
public:
    CGetVersion(CDQPReader* reader, CDQPWriter* writer, CDqpVersions* versions, char letter)
        : CDqpExchange(reader, writer, "CGetVersion", 5), versions_(versions), letter_(letter) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return &letter_;
    }
    bool accept() override;
    void report() override;

private:
    CDqpVersions* versions_;
    char letter_;
};

}  // namespace ASL
