#include "usp/celementvector.h"

#include <algorithm>

#include "fatal/assertionfailed.h"
#include "seri/attributes.h"
#include "usp/aelement.h"
#include "usp/usptrace.h"

namespace USP {

SERI::IComplexTypeFactory* CElementVector::elementFactory_ = nullptr;

CElementVector::CElementVector(const CElementVector& other) : SERI::IComplexType() { *this = other; }

CElementVector::~CElementVector() { clear(); }

CElementVector& CElementVector::operator=(const CElementVector& other) {
    TQX_CHECK(&other != this);
    clear();
    for (AElement* element : other.elements_) {
        elements_.push_back(element);
        element->addReference();
    }
    AElement::treeChanged();
    return *this;
}

void CElementVector::describeAttributes(SERI::ISerContext& context) {
    TQX_CHECK(elementFactory_ != nullptr);
    // Reading fills the vector without counting; the owner counts afterwards.
    SERI::addCollection(context, "Child", elements_, elementFactory_);
    AElement::treeChanged();
}

void CElementVector::setObjectId(uint16_t) {
    trace(TCSI::TL_ERROR, "CElementVector::setObjectId()  die ObjectID wird anscheinend nicht benötigt, spart 2 bytes");
    TQX_FATAL();
}

bool CElementVector::add(AElement* element) {
    if (!canAdd(element)) return false;
    elements_.push_back(element);
    element->addReference();
    AElement::treeChanged();
    return true;
}

bool CElementVector::insert(AElement* element, int32_t index) {
    if (element == nullptr || static_cast<uint32_t>(index) > elements_.size() || !canAdd(element)) return false;
    elements_.insert(elements_.begin() + index, element);
    element->addReference();
    AElement::treeChanged();
    return true;
}

bool CElementVector::remove(AElement* element) {
    auto it = std::find(elements_.begin(), elements_.end(), element);
    if (it == elements_.end()) return false;
    elements_.erase(it);
    AElement::treeChanged();
    AElement::release(element);
    return true;
}

void CElementVector::clear() {
    std::vector<AElement*> elements;
    elements.swap(elements_);
    AElement::treeChanged();
    for (AElement* element : elements) AElement::release(element);
}

void CElementVector::toggleElements(const CElementVector& other) {
    for (AElement* element : other.elements_)
        if (!remove(element)) add(element);
}

void CElementVector::reverse() {
    std::reverse(elements_.begin(), elements_.end());
    AElement::treeChanged();
}

AElement* CElementVector::find(AElement* element) const {
    return std::find(elements_.begin(), elements_.end(), element) != elements_.end() ? element : nullptr;
}

int32_t CElementVector::indexOf(const CElementPtr& element) const { return indexOf(element.get()); }

int32_t CElementVector::indexOf(const AElement* element) const {
    if (element == nullptr) return -1;
    auto it = std::find(elements_.begin(), elements_.end(), element);
    return it == elements_.end() ? -1 : static_cast<int32_t>(it - elements_.begin());
}

bool CElementVector::canAdd(AElement* element) const {
    if (element == nullptr) return false;
    return elements_.empty() || element->getType() == elements_.front()->getType();
}

int32_t CElementVector::getType() const { return elements_.empty() ? 0 : elements_.front()->getType(); }

bool CElementVector::isUniform() const {
    if (elements_.empty()) return false;
    const int32_t type = elements_.front()->getType();
    return std::all_of(elements_.begin(), elements_.end(), [type](AElement* e) { return e->getType() == type; });
}

void CElementVector::addReferences() {
    for (AElement* element : elements_) element->addReference();
}

}  // namespace USP
