#pragma once
// Ordered elements of one level, each held by one counted reference (except
// right after reading, until the owner counts them). Streamed as "Child".
#include <cstdint>
#include <vector>

#include "mmu/crcptr.h"
#include "seri/icomplextype.h"

namespace SERI {
class IComplexTypeFactory;
}

namespace USP {

class AElement;

class CElementVector : public SERI::IComplexType {
public:
    using CElementPtr = MMU::CRcPtr<AElement>;
    using const_iterator = std::vector<AElement*>::const_iterator;

    CElementVector() = default;
    CElementVector(const CElementVector& other);
    ~CElementVector() override;
    // Levels are not tested; assigning a vector to itself is fatal.
    CElementVector& operator=(const CElementVector& other);

    const char* getClassName() override { return "ElementVector"; }
    void describeAttributes(SERI::ISerContext& context) override;
    uint16_t getObjectId() override { return 0; }
    void setObjectId(uint16_t id) override;

    bool add(AElement* element);
    bool add(CElementPtr element) { return add(element.get()); }
    bool insert(AElement* element, int32_t index);
    bool insert(CElementPtr element, int32_t index) { return insert(element.get(), index); }
    bool remove(AElement* element);
    bool remove(CElementPtr element) { return remove(element.get()); }
    void clear();
    void toggleElements(const CElementVector& other);
    void reverse();
    AElement* find(AElement* element) const;
    AElement* find(CElementPtr element) const { return find(element.get()); }
    int32_t indexOf(const CElementPtr& element) const;
    int32_t indexOf(const AElement* element) const;
    bool canAdd(AElement* element) const;
    bool canAdd(CElementPtr element) const { return canAdd(element.get()); }
    int32_t getType() const;
    bool isUniform() const;
    bool isEmpty() const { return elements_.empty(); }
    AElement* getAt(int32_t index) const {
        return static_cast<uint32_t>(index) < elements_.size() ? elements_[static_cast<size_t>(index)] : nullptr;
    }
    int32_t size() const { return static_cast<int32_t>(elements_.size()); }
    const_iterator begin() const { return elements_.begin(); }
    const_iterator end() const { return elements_.end(); }

    // Adds one counted reference to every element (after reading).
    void addReferences();

    static void setElementFactory(SERI::IComplexTypeFactory* factory) { elementFactory_ = factory; }

private:
    std::vector<AElement*> elements_;

    static SERI::IComplexTypeFactory* elementFactory_;
};

}  // namespace USP
