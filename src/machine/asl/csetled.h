#pragma once
// Switches the foot's LED ("l", 1 or 0; ACK). The request is shared by every
// object of the class.
#include "asl/cdqpexchange.h"

namespace ASL {

class CSetLed : public CDqpExchange {
public:
    CSetLed(CDQPReader* reader, CDQPWriter* writer) : CDqpExchange(reader, writer, "CSetLed", 1) {}
    static void setLed(bool on) { bytes_[1] = on ? 1 : 0; }

protected:
    const char* commandBytes(int32_t& length) override {
        length = 2;
        return bytes_;
    }
    bool accept() override;
    void report() override;

private:
    static inline char bytes_[2] = {'l', 0};
};

}  // namespace ASL
