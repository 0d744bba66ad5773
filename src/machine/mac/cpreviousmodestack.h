#pragma once
// The modes left by earlier changes, oldest first; each mode at most once.
#include <cstdint>
#include <deque>

namespace MAC {

struct CSystemMode {
    int32_t runMode = 0;
    int32_t subMode = 0;
    bool operator==(const CSystemMode& other) const = default;
};

class CPreviousModeStack {
public:
    static constexpr std::size_t kLimit = 30;

    // Removes an equal entry, appends the mode; drops the oldest at 30 entries.
    void push(const CSystemMode& mode);
    CSystemMode pop();  // fatal when empty
    bool isEmpty() const { return modes_.empty(); }
    std::size_t size() const { return modes_.size(); }

private:
    std::deque<CSystemMode> modes_;
};

}  // namespace MAC
