#include "msbi/cebystitchdata.h"

#include "fatal/assertionfailed.h"

namespace MSBI {

namespace {
constexpr uint32_t kReserved = 5000;
}  // namespace

CEbyStitchData::CEbyStitchData() { stitches_.reserve(kReserved); }

CEbyStitchData::CEbyStitchData(uint32_t count) {
    stitches_.reserve(kReserved);
    stitches_.resize(count, Stitch{0, 0, 0});
}

CEbyStitchData::~CEbyStitchData() = default;

void CEbyStitchData::append(uint8_t x, uint8_t y, uint8_t code) { stitches_.push_back(Stitch{x, y, code}); }

const CEbyStitchData::Stitch& CEbyStitchData::at(uint32_t index) const {
    TQX_CHECK(index < stitches_.size());
    return stitches_[index];
}

CEbyStitchData::Stitch& CEbyStitchData::at(uint32_t index) {
    TQX_CHECK(index < stitches_.size());
    return stitches_[index];
}

uint8_t CEbyStitchData::getX(uint32_t index) const { return at(index).x; }
uint8_t CEbyStitchData::getY(uint32_t index) const { return at(index).y; }
uint8_t CEbyStitchData::getCode(uint32_t index) const { return at(index).code; }
void CEbyStitchData::setX(uint32_t index, uint8_t value) { at(index).x = value; }
void CEbyStitchData::setY(uint32_t index, uint8_t value) { at(index).y = value; }
void CEbyStitchData::setCode(uint32_t index, uint8_t value) { at(index).code = value; }

void CEbyStitchData::addRef() { count_.fetch_add(1, std::memory_order_relaxed); }

void CEbyStitchData::release() {
    const uint32_t before = count_.fetch_sub(1, std::memory_order_acq_rel);
    TQX_CHECK(before != 0);
    if (before == 1) delete this;
}

}  // namespace MSBI
