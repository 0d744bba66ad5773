#pragma once
// An operation applied to every stored object of one class: each object is
// loaded into the target, changed by apply and stored back from the const target.
#include <atomic>
#include <cstdint>

namespace SERI {
class IComplexType;
}

namespace PLAI {

class IInstanceUpdateOperator {
public:
    IInstanceUpdateOperator() = default;
    virtual ~IInstanceUpdateOperator() = default;
    IInstanceUpdateOperator(const IInstanceUpdateOperator&) = delete;
    IInstanceUpdateOperator& operator=(const IInstanceUpdateOperator&) = delete;

    virtual SERI::IComplexType* getTarget() = 0;
    // The object stored after apply; null: nothing is stored.
    virtual SERI::IComplexType* getTargetConst() = 0;
    virtual bool apply() = 0;

    void addRef();
    void release();  // deletes the operator with its last reference

private:
    std::atomic<uint32_t> count_{0};
};

}  // namespace PLAI
