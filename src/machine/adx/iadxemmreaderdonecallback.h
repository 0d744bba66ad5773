#pragma once
// Told by the reader of a stitched-out design whether the design was read.
namespace ADX {

class IAdxEmmReaderDoneCallback {
public:
    virtual ~IAdxEmmReaderDoneCallback() = default;
    // The reader went unread.
    virtual void onCancel() = 0;
    virtual void onReadDone() = 0;
};

}  // namespace ADX
