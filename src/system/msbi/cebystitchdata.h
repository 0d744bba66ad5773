#pragma once
// Reference-counted embroidery stitch data: stitches of three bytes (x, y, code).
#include <atomic>
#include <cstdint>
#include <vector>

namespace MSBI {

class CEbyStitchData {
public:
    CEbyStitchData();
    // count stitches of (0, 0, 0).
    explicit CEbyStitchData(uint32_t count);
    virtual ~CEbyStitchData();
    CEbyStitchData(const CEbyStitchData&) = delete;
    CEbyStitchData& operator=(const CEbyStitchData&) = delete;

    void append(uint8_t x, uint8_t y, uint8_t code);
    // An index at or beyond the count is a broken precondition.
    uint8_t getX(uint32_t index) const;
    uint8_t getY(uint32_t index) const;
    uint8_t getCode(uint32_t index) const;
    void setX(uint32_t index, uint8_t value);
    void setY(uint32_t index, uint8_t value);
    void setCode(uint32_t index, uint8_t value);
    uint32_t getCount() const { return static_cast<uint32_t>(stitches_.size()); }

    void addRef();
    // Deletes the data when the last reference goes.
    void release();

private:
    struct Stitch {
        uint8_t x;
        uint8_t y;
        uint8_t code;
    };
    const Stitch& at(uint32_t index) const;
    Stitch& at(uint32_t index);

    std::vector<Stitch> stitches_;
    std::atomic<uint32_t> count_{0};
};

}  // namespace MSBI
