/*
 * Gathers text in a 512-byte staging array and moves it to a string only in full blocks, so that
 * short pieces seldom touch the string.
 */
#include "seri/cxmlenvtokenbuffer.h"

#include <cstring>

namespace SERI {

void CXMLENVTokenBuffer::put(const char* chars, size_t count) {
    while (count > 0) {
        const size_t room = static_cast<size_t>(512 - count_);
        const size_t n = count < room ? count : room;
        std::memcpy(staging_ + count_, chars, n);
        count_ += static_cast<int32_t>(n);
        chars += n;
        count -= n;
        // Emptying at exactly 512 keeps room above zero, so the loop always advances: with 500
        // staged, 30 new bytes go in as 12 and 18.
        if (count_ == 512) {
            text_.append(staging_, 512);
            count_ = 0;
        }
    }
}

void CXMLENVTokenBuffer::flushTo(std::string& target) {
    target += text_;
    target.append(staging_, static_cast<size_t>(count_));
    clear();
}

}  // namespace SERI
