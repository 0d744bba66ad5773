#pragma once
// Sets the boot loader's current word address ("@", high byte, low byte; ACK).
// The address is shared by every object of the class.
#include <cstdint>

#include "asl/cdqpexchange.h"

namespace ASL {

class CSetAddress : public CDqpExchange {
public:
    CSetAddress(CDQPReader* reader, CDQPWriter* writer) : CDqpExchange(reader, writer, "CSetAddress", 1, 100, true) {}
    static void setAddress(uint16_t address);

protected:
    const char* commandBytes(int32_t& length) override {
        length = 3;
        return bytes_;
    }
    bool accept() override;
    void report() override;

private:
    static inline char bytes_[3] = {'@', 0, 0};
};

}  // namespace ASL
