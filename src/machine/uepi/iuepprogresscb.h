#pragma once
// Progress of a long engine operation.

namespace UEPI {

class IUepProgressCB {
public:
    virtual ~IUepProgressCB() = default;
    virtual void onProgress(int) {}
    virtual void onFinished(bool) {}
};

}  // namespace UEPI
