#pragma once
// The characters of the token being parsed, staged 512 at a time.
#include <cstdint>
#include <string>

namespace SERI {

class CXMLENVTokenBuffer {
public:
    void put(char c) {
        staging_[count_++] = c;
        if (count_ == 512) {
            text_.append(staging_, 512);
            count_ = 0;
        }
    }
    bool isEmpty() const { return count_ == 0 && text_.empty(); }
    // Appends the token to target and empties the buffer.
    void flushTo(std::string& target);
    void clear() {
        text_.clear();
        count_ = 0;
    }

private:
    std::string text_;
    char staging_[513];
    int32_t count_ = 0;
};

}  // namespace SERI
