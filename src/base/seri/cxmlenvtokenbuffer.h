#pragma once
// The characters of the token being parsed, staged 512 at a time. A run of
// characters still in the chunk being parsed is only referred to, and copied
// once, straight to where the token goes, when it is flushed.
#include <cstddef>
#include <cstdint>
#include <string>

namespace SERI {

class CXMLENVTokenBuffer {
public:
    void put(char c) {
        keep();
        stage(c);
    }
    // Like put, for characters that stay where they are until keep().
    void refer(const char* chars, size_t count) {
        if (runLength_ > 0 && run_ + runLength_ != chars) keep();
        if (runLength_ == 0) run_ = chars;
        runLength_ += count;
    }
    // Copies the characters referred to into the buffer.
    void keep() {
        if (runLength_ == 0) return;
        const size_t count = runLength_;
        runLength_ = 0;
        stage(run_, count);
    }
    bool isEmpty() const { return runLength_ == 0 && !staged_; }
    // Whether the token is exactly these characters.
    bool equals(const std::string& text) const {
        if (staged_) return stagedEquals(text);
        if (runLength_ != text.size()) return false;
        for (size_t i = 0; i < runLength_; ++i)
            if (run_[i] != text[i]) return false;
        return true;
    }
    // Appends the token to target and empties the buffer.
    void flushTo(std::string& target) {
        if (!staged_) {
            if (runLength_ > 0) target.append(run_, runLength_);
            runLength_ = 0;
        } else {
            flushStagedTo(target);
        }
    }
    void clear() {
        if (staged_) {
            text_.clear();
            count_ = 0;
            staged_ = false;
        }
        runLength_ = 0;
    }

private:
    void stage(char c) {
        staged_ = true;
        staging_[count_++] = c;
        if (count_ == 512) {
            text_.append(staging_, 512);
            count_ = 0;
        }
    }
    void stage(const char* chars, size_t count);
    void flushStagedTo(std::string& target);
    bool stagedEquals(const std::string& text) const;

    std::string text_;
    char staging_[513];
    int32_t count_ = 0;
    // Whether text_ or staging_ holds characters.
    bool staged_ = false;
    const char* run_ = nullptr;
    size_t runLength_ = 0;
};

}  // namespace SERI
