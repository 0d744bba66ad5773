#pragma once
// Asks the sensor's X resolution ("K"; the letter, then an IEEE 754 single,
// most significant byte first) for the identity record.
#include "asl/cdqpexchange.h"

namespace ASL {

class CDqpVersions;

class CGetResolutionX : public CDqpExchange {
public:
    CGetResolutionX(CDQPReader* reader, CDQPWriter* writer, CDqpVersions* versions)
        : CDqpExchange(reader, writer, "CGetResolutionX", 5, 5000), versions_(versions) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "K";
    }
    bool accept() override { return at(0) == 'K'; }
    void report() override;

private:
    CDqpVersions* versions_;
};

}  // namespace ASL
