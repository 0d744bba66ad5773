/*
 * Stores a place in the tree as numbers and looks up the element when asked, so a pointer can
 * stand on a position that has no element and then yields null. The inline getters serve repeated
 * lookups from two remembered results and leave the walk itself to the source file. The remembered
 * results depend on the tree generation, which has to change whenever a tree does.
 */
#pragma once
// A position in an element tree: the root (the combination, neither owned nor
// counted) and the combination, pattern, segment and action numbers (-1 = not
// set). Resolves, compares and walks the tree in pre-order. Streamed as
// "ElementPointer" (the four numbers only).
#include <cstdint>
#include <vector>

#include "seri/icomplextype.h"
#include "usp/aelement.h"

namespace USP {

class CElementPointer : public SERI::IComplexType {
public:
    CElementPointer() = default;
    CElementPointer(AElement* root, bool cyclic);
    CElementPointer(const CElementPointer& other);
    CElementPointer& operator=(const CElementPointer& other);
    ~CElementPointer() override = default;

    const char* getClassName() override { return "ElementPointer"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return objectId_; }
    void setObjectId(uint16_t id) override { objectId_ = id; }

    // Keeps the numbers, which from now on are looked up in the new tree. Results remembered for
    // the old root no longer match. The tree must outlive its use here.
    void setCombination(AElement* root) { root_ = root; }
    AElement* getCombination() const { return root_; }
    int32_t getCombinationNumber() const { return combinationNumber_; }
    int32_t getPatternNumber() const { return patternNumber_; }
    int32_t getSegmentNumber() const { return segmentNumber_; }
    int32_t getActionNumber() const { return actionNumber_; }
    // The four setters neither check the value nor clear the levels below: setPatternNumber(3) on
    // (1, 2, 0) gives (3, 2, 0).
    void setCombinationNumber(int32_t n) { combinationNumber_ = n; }
    void setPatternNumber(int32_t n) { patternNumber_ = n; }
    void setSegmentNumber(int32_t n) { segmentNumber_ = n; }
    void setActionNumber(int32_t n) { actionNumber_ = n; }
    bool isCyclic() const { return cyclic_; }
    void setCyclic(bool cyclic) { cyclic_ = cyclic; }
    void invalidate();
    AElement* reset();
    AElement* setIndices(int32_t pattern, int32_t segment, int32_t action);
    void setElement(AElement* root, AElement* element);

    // Returns the remembered element if generation, root and all three numbers still fit. A
    // remembered null counts as an answer too, so a missing element is not searched for again
    // until a tree changes.
    AElement* getElementAt(int32_t pattern, int32_t segment, int32_t action) const {
        const CFound& found = found_[action >= 0 ? 0 : 1];
        if (found.generation == AElement::getTreeGeneration() && found.root == root_ && combinationNumber_ >= 0 &&
            found.pattern == pattern && found.segment == segment && found.action == action) {
            return found.element;
        }
        return findElementAt(pattern, segment, action);
    }
    AElement* getElement() const { return getElementAt(patternNumber_, segmentNumber_, actionNumber_); }
    // Asks the root directly and leaves found_ untouched, so the remembered segment survives.
    AElement* getPattern() const {
        if (root_ == nullptr || combinationNumber_ < 0) return nullptr;
        return root_->getChild(patternNumber_);
    }
    // The element above an action, which getElementAt keeps.
    AElement* getSegment() const {
        // Without this test, an unset segment number would make getElementAt() return the pattern
        // or the root.
        if (patternNumber_ < 0 || segmentNumber_ < 0) return nullptr;
        return getElementAt(patternNumber_, segmentNumber_, -1);
    }
    AElement* getAction() const;
    AElement* getParent() const;
    void getPath(std::vector<AElement*>& path, const AElement* stop) const;
    void getPath(std::vector<AElement*>& path, const CElementPointer& stop) const;
    AElement* getCommonAncestor(const CElementPointer& other) const;
    AElement* reduceToCommonAncestor(const CElementPointer& other);

    AElement* goToParent();
    AElement* goToPattern();
    AElement* goToSegment();
    AElement* goUpToLevel(int32_t level);
    AElement* goToFirstChild();
    AElement* goToLastChild();
    AElement* goToLastDescendant();
    AElement* goToLastLeaf();
    AElement* goToLast();
    AElement* nextPattern();
    AElement* nextSegment();
    AElement* nextAction();
    AElement* previousPattern();
    AElement* previousSegment();
    AElement* previousAction();
    AElement* nextSibling();
    AElement* previousSibling();
    AElement* next();
    AElement* previous();

    bool isFirstSibling() const;
    bool isLastSibling() const;
    bool isLastLeaf() const;
    bool isLastBranch() const;
    bool hasNext() const;
    bool contains(const CElementPointer& other) const;
    bool operator==(const CElementPointer& other) const;
    bool operator<(const CElementPointer& other) const;
    bool operator>(const CElementPointer& other) const;
    // Not the negation of operator>: for pointers into different trees both are false. The same
    // holds for operator>= and operator<.
    bool operator<=(const CElementPointer& other) const { return *this == other || *this < other; }
    bool operator>=(const CElementPointer& other) const { return *this == other || *this > other; }

private:
    // True if both pointers have the same non-null root and each resolves to an element.
    bool comparable(const CElementPointer& other) const;
    AElement* findElementAt(int32_t pattern, int32_t segment, int32_t action) const;

    int32_t actionNumber_ = -1;
    // In the lookups this serves as the valid mark: below 0 nothing resolves, not even the root.
    int32_t combinationNumber_ = -1;
    uint16_t objectId_ = 0;
    int32_t patternNumber_ = -1;
    int32_t segmentNumber_ = -1;
    bool cyclic_ = false;
    AElement* root_ = nullptr;
    // The action and the element above an action last found, until any tree
    // changes (the generation is never 0); copies keep them.
    struct CFound {
        // Only compared with root_, never followed, so an entry for another tree is simply passed
        // over.
        const AElement* root = nullptr;
        int32_t pattern = -1;
        int32_t segment = -1;
        int32_t action = -1;
        // 0 marks an entry as empty, since no tree generation has that value.
        uint32_t generation = 0;
        AElement* element = nullptr;
    };
    // Mutable because const lookups write to it. Two threads using the same pointer therefore need
    // a lock, even if both only read.
    mutable CFound found_[2];
};

}  // namespace USP
