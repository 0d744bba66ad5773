#pragma once
// Sends a page into the boot loader's buffer ("M", word count, the words'
// bytes); the answer repeats the count with the start and end word address.
// A page of 0, of an odd number or of more than 256 bytes cannot be sent and
// is refused to the requester. Wrong answers and line errors fail at once.
#include <cstdint>
#include <vector>

#include "asl/cdqpexchange.h"

namespace ASL {

class CPage;

class CFillBuffer : public CDqpExchange {
public:
    static constexpr size_t kMaxPageBytes = 256;

    CFillBuffer(CDQPReader* reader, CDQPWriter* writer) : CDqpExchange(reader, writer, "CFillBuffer", 5, 2000) {}
    void setPage(const CPage* page) { page_ = page; }
    void execute(IDQPFootCB* callback, IDqpCommandExecutor* executor) override;
    void evaluate() override;
    void onStreamError(bool retry) override;

protected:
    const char* commandBytes(int32_t& length) override {
        length = static_cast<int32_t>(bytes_.size());
        return reinterpret_cast<const char*>(bytes_.data());
    }
    bool accept() override;

private:
    const CPage* page_ = nullptr;
    std::vector<uint8_t> bytes_;
    uint8_t words_ = 0;
};

}  // namespace ASL
