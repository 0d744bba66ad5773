#pragma once
// A stitch iterator over a list of points that its user fills.
#include <memory>
#include <vector>

#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"

namespace UEPI {

class CSimpleStitchIterator : public IStitchIterator {
public:
    class CStitchCoord : public IStitchCoord {
    public:
        CStitchCoord(int function, float x, float y) : function_(function), x_(x), y_(y) {}
        bool isNotJump() override { return function_ != 1; }
        int getFunction() override { return function_; }
        void getPosition(float* x, float* y) override;
        bool isNotStop() override { return function_ != 2; }
        bool isFunction4or5() override { return function_ == 4; }

    private:
        int function_;
        float x_;
        float y_;
    };

    // Appends a coordinate and moves the position back to the first.
    void addStitch(float x, float y, int function);

    void destroySelf() override { delete this; }
    int getCount() override { return static_cast<int>(stitches_.size()); }
    IStitchCoord* getCurrent() override;
    IStitchCoord* next() override;
    // Not offered: a broken precondition.
    bool nextWithFlags(unsigned char* dx, unsigned char* dy, int* code) override;
    void reset() override { position_ = 0; }

private:
    std::vector<std::unique_ptr<CStitchCoord>> stitches_;
    size_t position_ = 0;
};

}  // namespace UEPI
