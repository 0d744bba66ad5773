#pragma once
// Told by the frame reader that a record arrived at port 4 (on the serial
// protocol's thread).
namespace ADX {

class IDataReceivedCB {
public:
    virtual ~IDataReceivedCB() = default;
    virtual void onDataReceived() = 0;
};

}  // namespace ADX
