#pragma once
// Receives the outcome of one asynchronous life-cycle operation.
namespace SYMI {

class IManagerCB {
public:
    virtual ~IManagerCB() = default;
    virtual void confirmDone() = 0;
    virtual void confirmFailed() = 0;
};

}  // namespace SYMI
