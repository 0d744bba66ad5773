/*
 * Holds the descriptors of one appearance, made when first asked for or handed in by a setter, and
 * retained until replaced or until the aspect is destroyed. Copying goes through copyBitmap and
 * copyText, which give the copy descriptors of its own, so that CUIFWidget can restyle a derived
 * aspect and leave its source as it was.
 */
#include "uif/cuifvisuallook.h"

#include "fatal/assertionfailed.h"
#include "uif/cuifbitmapdescriptor.h"
#include "uif/cuiftextdescriptor.h"
#include "uif/iuifbitmapprovider.h"
#include "uif/iuiftextprovider.h"
#include "uif/tuifownsizepool.h"

namespace UIF {

namespace {

constexpr const char* kAspectSource = "cuifvisuallook";

// The field is passed by reference, so the new descriptor is stored in the aspect itself and is
// made once.
template <class D>
D* created(D*& field) {
    if (!field) exchangeRetained(field, new D());
    return field;
}

void copyBitmap(CUIFBitmapDescriptor*& field, CUIFBitmapDescriptor* other) {
    // A descriptor the source lacks is cleared here too, not left empty, so the IfAny getters
    // answer null for both.
    if (!other) {
        exchangeRetained(field, static_cast<CUIFBitmapDescriptor*>(nullptr));
        return;
    }
    // The style is not handed over: CUIFWidget::visualAspect sets it on the copy's descriptor.
    created(field)->setBitmap(other->provider(), other->alignment());
}

void copyText(CUIFTextDescriptor*& field, CUIFTextDescriptor* other) {
    if (!other) {
        exchangeRetained(field, static_cast<CUIFTextDescriptor*>(nullptr));
        return;
    }
    created(field)->set(other->textProvider(), other->alignment(), other->color(), other->font());
}

}  // namespace

void* CUIFVisualAspect::operator new(size_t size) {
    return TUIFOwnSizePool<CUIFVisualAspect>::allocate(size, kAspectSource);
}

void CUIFVisualAspect::operator delete(void* address) { TUIFOwnSizePool<CUIFVisualAspect>::free(address); }

CUIFVisualAspect::CUIFVisualAspect(int32_t state) : state_(state) {}

CUIFVisualAspect::CUIFVisualAspect(const CUIFVisualAspect& other) : IUIFReferenceCounted(), state_(other.state_) {
    // An aspect copied from itself would be read before its fields are set.
    TQX_CHECK_AS(&other != this, kAspectSource);
    frameKind_ = other.frameKind_;
    frame_ = other.frame_;
    fill_ = other.fill_;
    copyBitmap(bitmap_, other.bitmap_);
    copyBitmap(icon_, other.icon_);
    copyText(text_, other.text_);
    copyText(caption_, other.caption_);
}

CUIFVisualAspect::~CUIFVisualAspect() {
    // The descriptors are fetched together, not one miss after another as each is released.
    for (const void* descriptor : {static_cast<const void*>(bitmap_), static_cast<const void*>(icon_),
                                   static_cast<const void*>(text_), static_cast<const void*>(caption_)})
        __builtin_prefetch(descriptor);
    exchangeRetained(bitmap_, static_cast<CUIFBitmapDescriptor*>(nullptr));
    exchangeRetained(icon_, static_cast<CUIFBitmapDescriptor*>(nullptr));
    exchangeRetained(text_, static_cast<CUIFTextDescriptor*>(nullptr));
    exchangeRetained(caption_, static_cast<CUIFTextDescriptor*>(nullptr));
}

CUIFBitmapDescriptor* CUIFVisualAspect::bitmap() { return created(bitmap_); }
CUIFBitmapDescriptor* CUIFVisualAspect::icon() { return created(icon_); }
CUIFTextDescriptor* CUIFVisualAspect::text() { return created(text_); }
CUIFTextDescriptor* CUIFVisualAspect::caption() { return created(caption_); }
// The descriptor itself is shared with the caller: a later change to it shows here too.
void CUIFVisualAspect::setBitmap(CUIFBitmapDescriptor* descriptor) { exchangeRetained(bitmap_, descriptor); }
void CUIFVisualAspect::setIcon(CUIFBitmapDescriptor* descriptor) { exchangeRetained(icon_, descriptor); }
void CUIFVisualAspect::setTextDescriptor(CUIFTextDescriptor* descriptor) { exchangeRetained(text_, descriptor); }
void CUIFVisualAspect::setCaptionDescriptor(CUIFTextDescriptor* descriptor) { exchangeRetained(caption_, descriptor); }

void CUIFVisualAspect::freeBitmaps() {
    if (bitmap_) bitmap_->freeResources();
    if (icon_) icon_->freeResources();
}

// Looks at the aspect's own contents, not at the model's: a text or caption needs a colour and a
// provider of its own to count. CUIFWidget::isEmpty asks the model about the caption on top of
// this.
bool CUIFVisualAspect::drawsNothing() const {
    if (fill_.isSet() || frame_.isSet()) return false;
    if ((bitmap_ && bitmap_->provider()) || (icon_ && icon_->provider())) return false;
    if (text_ && text_->color().isSet() && text_->textProvider()) return false;
    if (caption_ && caption_->color().isSet() && caption_->textProvider()) return false;
    return true;
}

}  // namespace UIF
