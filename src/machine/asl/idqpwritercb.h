#pragma once
// Told that the bytes of a write left.
namespace ASL {

class IDQPWriterCB {
public:
    virtual ~IDQPWriterCB() = default;
    virtual void onStreamWritten() = 0;
};

}  // namespace ASL
