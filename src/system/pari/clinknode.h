#pragma once
// A pooled node of an observer chain.
#include <cstddef>
#include <cstdint>

#include "mmu/crcptrconst.h"

namespace PARI {

class CParameter;
class IParamObserver;

class CLinkNode {
public:
    static constexpr int16_t NO_INDEX = -1;

    // A null observer is fatal; with a previous node the new one is linked right after it.
    CLinkNode(CLinkNode* previous, IParamObserver* observer);

    CLinkNode* getNext() const { return next_; }
    // This node's next becomes the next node's next.
    void unlinkNext();
    bool holds(const IParamObserver* observer) const { return observer_ == observer; }
    IParamObserver* getObserver() const { return observer_; }
    void callChanged(const MMU::CRcPtrConst<CParameter>& parameter) const;
    void callChangedRelative(const MMU::CRcPtrConst<CParameter>& parameter) const;

    int16_t toIndex() const;
    static CLinkNode* fromIndex(int16_t index);

    static void* operator new(std::size_t size);
    static void operator delete(void* block);

private:
    CLinkNode* next_ = nullptr;
    IParamObserver* observer_;
};

}  // namespace PARI
