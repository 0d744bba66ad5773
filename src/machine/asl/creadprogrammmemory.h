#pragma once
// Reads back the word at the boot loader's current address ("R"; high byte,
// low byte) and compares it with the page's bytes at the index (kept low byte
// first). A mismatch fails at once, without retry.
#include <cstdint>

#include "asl/cdqpexchange.h"

namespace ASL {

class CPage;

class CReadProgrammMemory : public CDqpExchange {
public:
    CReadProgrammMemory(CDQPReader* reader, CDQPWriter* writer)
        : CDqpExchange(reader, writer, "CReadProgrammMemory", 2) {}
    void setByteIndex(uint32_t index) { index_ = index; }
    void setPage(const CPage* page) { page_ = page; }
    void evaluate() override;

protected:
    const char* commandBytes(int32_t& length) override {
        length = 1;
        return "R";
    }
    bool accept() override;

private:
    uint32_t index_ = 0;
    const CPage* page_ = nullptr;
};

}  // namespace ASL
