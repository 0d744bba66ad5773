#pragma once
// A one-byte boot-loader command answered by ACK (the download sets "e", chip
// erase). The byte is shared by every object of the class.
#include "asl/cdqpexchange.h"

namespace ASL {

class CCommand : public CDqpExchange {
public:
    CCommand(CDQPReader* reader, CDQPWriter* writer) : CDqpExchange(reader, writer, "CCommand", 1, 500) {}
    static void setCommandByte(char byte) { byte_ = byte; }

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return &byte_;
    }
    bool accept() override;
    void report() override;

private:
    static inline char byte_ = 'e';
};

}  // namespace ASL
