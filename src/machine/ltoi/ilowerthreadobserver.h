#pragma once
// The lower-thread observer as published by its manager; the system calls none
// of its operations.
namespace LTOI {

class ILowerThreadObserver {
public:
    virtual ~ILowerThreadObserver() = default;
};

}  // namespace LTOI
