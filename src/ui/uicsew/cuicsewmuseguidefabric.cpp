/*
 * Loads one fabric with its techniques and serves them as a value model whose value is the index
 * of the selected technique. The index itself lives on the owner, so value(), setValue() and the
 * technique lookups all go through owner_, which must outlive the fabric. The picture and the text
 * are built on first request and held by a counted reference until destruction.
 */
#include "uicsew/cuicsewmuseguidefabric.h"

#include "fatal/assertionfailed.h"
#include "seri/attributes.h"
#include "seri/isercontext.h"
#include "uicsew/cuicsewmuseguidetechnic.h"
#include "uif/cuifloadablebitmapprovider.h"
#include "uif/cuifsimpletextprovider.h"

namespace UICSew {

CUICSewMuseGuide::CFabric::CFabric(CUICSewMuseGuide* owner) : owner_(owner) { TQX_CHECK(owner != nullptr); }

CUICSewMuseGuide::CFabric::~CFabric() {
    // Each technique is held by the reference taken in create(), and that reference is given back
    // here. Empty slots are skipped.
    for (CTechnic* technic : techniques_)
        if (technic != nullptr) technic->release();
    techniques_.clear();
    if (bitmap_ != nullptr) bitmap_->release();
    if (text_ != nullptr) text_->release();
}

void CUICSewMuseGuide::CFabric::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Label", label_);
    SERI::addAttribute(context, "Image", image_);
    SERI::addAttribute(context, "Help", help_);
    // Passing this as the factory lets the collection have its elements made by create().
    SERI::addCollection(context, "Technics", techniques_, this);
}

SERI::IComplexType* CUICSewMuseGuide::CFabric::create(const std::string&) {
    auto* technic = new CTechnic(owner_);
    technic->retain();
    return technic;
}

UIF::IUIFBitmapProvider* CUICSewMuseGuide::CFabric::bitmap() {
    // Without an image name nothing is built and the result stays null.
    if (bitmap_ == nullptr && !image_.empty()) {
        bitmap_ = UIF::getStreamedBitmap(image_.c_str());
        bitmap_->retain();
    }
    return bitmap_;
}

UIF::IUIFTextProvider* CUICSewMuseGuide::CFabric::textProvider() {
    if (text_ == nullptr) {
        // The image name alone decides, before any picture is loaded. Label "Silk" without an
        // image gives "Silk"; with an image the provider still exists but holds null text.
        const bool shown = !label_.empty() && image_.empty();
        text_ = new UIF::CUIFSimpleTextProvider(shown ? label_.c_str() : nullptr, false);
        text_->retain();
    }
    return text_;
}

const char* CUICSewMuseGuide::CFabric::helpId() { return help_.empty() ? nullptr : help_.c_str(); }

bool CUICSewMuseGuide::CFabric::isActive() {
    // As the owner's model for its value, without the load that asking the owner would try again.
    const int32_t index = owner_->selectedFabric();
    const std::vector<CFabric*>& fabrics = owner_->fabrics();
    // Identity is compared by pointer, after the index has passed the range check.
    return index >= 0 && static_cast<size_t>(index) < fabrics.size() && fabrics[static_cast<size_t>(index)] == this;
}

// Three techniques give 2, the last index; none gives -1, which lies below minimum() and so marks
// an empty range.
float CUICSewMuseGuide::CFabric::maximum() { return static_cast<float>(techniques_.size()) - 1.0f; }

float CUICSewMuseGuide::CFabric::minimum() { return 0.0f; }

UIF::CUIFPresentationModel* CUICSewMuseGuide::CFabric::modelForValue(float value) {
    const int32_t index = museGuideIndex(value);
    if (index < 0 || static_cast<size_t>(index) >= techniques_.size()) return nullptr;
    return techniques_[static_cast<size_t>(index)];
}

float CUICSewMuseGuide::CFabric::value() { return static_cast<float>(owner_->selectedTechnique()); }

void CUICSewMuseGuide::CFabric::setValue(float value) {
    owner_->selectTechnique(museGuideIndex(value));
    // The owner is updated first, so an observer that calls value() reads the new index.
    notifyObservers();
}

MMU::CRcPtrConst<PARI::CParameter> CUICSewMuseGuide::CFabric::techniqueParameter(uint16_t parameterId) {
    const int32_t index = owner_->selectedTechnique();
    // The index comes from the owner and is not tied to the size of this list, hence the range
    // check before use.
    if (index < 0 || static_cast<size_t>(index) >= techniques_.size()) return {};
    CTechnic* technic = techniques_[static_cast<size_t>(index)];
    return technic != nullptr ? technic->parameter(parameterId) : MMU::CRcPtrConst<PARI::CParameter>();
}

void CUICSewMuseGuide::CFabric::applySelectedTechnique() {
    const int32_t index = owner_->selectedTechnique();
    if (index < 0 || static_cast<size_t>(index) >= techniques_.size()) return;
    if (CTechnic* technic = techniques_[static_cast<size_t>(index)]) technic->apply();
}

}  // namespace UICSew
