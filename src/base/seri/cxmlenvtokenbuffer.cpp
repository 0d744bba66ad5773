#include "seri/cxmlenvtokenbuffer.h"

#include <cstring>

namespace SERI {

void CXMLENVTokenBuffer::stage(const char* chars, size_t count) {
    if (count > 0) staged_ = true;
    while (count > 0) {
        const size_t room = static_cast<size_t>(512 - count_);
        const size_t n = count < room ? count : room;
        std::memcpy(staging_ + count_, chars, n);
        count_ += static_cast<int32_t>(n);
        chars += n;
        count -= n;
        if (count_ == 512) {
            text_.append(staging_, 512);
            count_ = 0;
        }
    }
}

bool CXMLENVTokenBuffer::stagedEquals(const std::string& text) const {
    const size_t staged = static_cast<size_t>(count_);
    if (text.size() != text_.size() + staged + runLength_) return false;
    const char* at = text.data();
    if (text_.compare(0, text_.size(), at, text_.size()) != 0) return false;
    at += text_.size();
    if (staged > 0 && std::memcmp(at, staging_, staged) != 0) return false;
    at += staged;
    return runLength_ == 0 || std::memcmp(at, run_, runLength_) == 0;
}

void CXMLENVTokenBuffer::flushStagedTo(std::string& target) {
    if (!text_.empty()) target += text_;
    if (count_ > 0) target.append(staging_, static_cast<size_t>(count_));
    if (runLength_ > 0) target.append(run_, runLength_);
    clear();
}

}  // namespace SERI
