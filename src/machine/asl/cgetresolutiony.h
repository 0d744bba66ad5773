#pragma once
// Asks the sensor's Y resolution ("Y"; the letter, then an IEEE 754 single,
// most significant byte first) for the identity record.
#include "asl/cdqpexchange.h"

namespace ASL {

class CDqpVersions;

class CGetResolutionY : public CDqpExchange {
public:
    CGetResolutionY(CDQPReader* reader, CDQPWriter* writer, CDqpVersions* versions)
        : CDqpExchange(reader, writer, "CGetResolutionY", 5, 5000), versions_(versions) {}

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "Y";
    }
    bool accept() override { return at(0) == 'Y'; }
    void report() override;

private:
    CDqpVersions* versions_;
};

}  // namespace ASL
