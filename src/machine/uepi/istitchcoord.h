#pragma once
// One stitch as an iterator shows it.

namespace UEPI {

class IStitchCoord {
public:
    virtual ~IStitchCoord() = default;
    virtual bool isNotJump() = 0;
    virtual int getFunction() = 0;
    virtual void getPosition(float* x, float* y) = 0;
    virtual bool isNotStop() = 0;
    virtual bool isFunction4or5() = 0;
};

}  // namespace UEPI
