/*
 * Links observers into a singly linked chain whose nodes come from a fixed pool, so that a node
 * can also be named by a 16-bit index. The chain passes parameter changes on one node at a time;
 * walking it is left to the caller.
 */
#include "pari/clinknode.h"

#include "mmu/cuntypedmempool.h"
#include "pari/iparamobserver.h"
#include "pari/recordpools.h"
#include "fatal/assertionfailed.h"

namespace PARI {

CLinkNode::CLinkNode(CLinkNode* previous, IParamObserver* observer) : observer_(observer) {
    TQX_CHECK(observer != nullptr);
    if (previous != nullptr) {
        // The new node takes over the rest of the chain first: inserting B after A in A, C gives
        // A, B, C. In the reverse order, C would be lost.
        next_ = previous->next_;
        previous->next_ = this;
    }
}

void CLinkNode::unlinkNext() {
    // The node taken out is not deleted and keeps its own next_; a caller that wants to delete it
    // must fetch it with getNext first.
    if (next_ != nullptr) next_ = next_->next_;
}

void CLinkNode::callChanged(const MMU::CRcPtrConst<CParameter>& parameter) const {
    observer_->onParamChanged(parameter);
}

void CLinkNode::callChangedRelative(const MMU::CRcPtrConst<CParameter>& parameter) const {
    observer_->onParamChangedRelative(parameter);
}

int16_t CLinkNode::toIndex() const {
    const uint16_t index = linkNodePool().getIndex(this);
    // The pool's 0xFFFF becomes NO_INDEX, which fromIndex turns back into null.
    return index == 0xFFFF ? NO_INDEX : static_cast<int16_t>(index);
}

CLinkNode* CLinkNode::fromIndex(int16_t index) {
    if (index < 0) return nullptr;
    return static_cast<CLinkNode*>(linkNodePool().getBlock(static_cast<uint16_t>(index)));
}

void* CLinkNode::operator new(std::size_t size) {
    // The pool serves blocks for this exact type, so a larger derived class must not be allocated
    // through it.
    TQX_CHECK(size == sizeof(CLinkNode));
    return linkNodePool().allocate();
}

void CLinkNode::operator delete(void* block) { linkNodePool().free(block); }

}  // namespace PARI
