#pragma once
// Told how a read ended: the answer is in the caller's buffer, it did not come
// in time, or the line failed (retry: the budget allows another attempt).
namespace ASL {

class IDQPReaderCB {
public:
    virtual ~IDQPReaderCB() = default;
    virtual void onStreamRead() = 0;
    virtual void onTimeout() = 0;
    virtual void onStreamError(bool retry) = 0;
};

}  // namespace ASL
