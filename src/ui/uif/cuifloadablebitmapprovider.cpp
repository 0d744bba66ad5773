#include "uif/cuifloadablebitmapprovider.h"

#include "fatal/assertionfailed.h"
#include "peg/pegbitmappool.h"
#include "peg/pegkit.h"
#include "peg/pegpresentationmanager.h"
#include "uif/cuifwidget.h"
#include "uif/iuifbitmapstreamfactory.h"
#include "uif/uiftrace.h"

namespace UIF {

namespace {

CUIFLoadableBitmapProvider* listFront = nullptr;
CUIFLoadableBitmapProvider* listBack = nullptr;

void traceImage(const char* what, const std::string& name, uint32_t size) {
    auto writer = trace.writer(TCSI::TL_INFO, TCSI::TC_DEFAULT);
    if (BTI::ITypedWriter* w = writer.get()) *w << what << name << " Size: " << size;
}

}  // namespace

CUIFLoadableBitmapProvider::CUIFLoadableBitmapProvider(const char* name, IUIFBitmapProvider* fallback) {
    if (name) name_ = name;
    exchangeRetained(fallback_, fallback);
    peg::setReleaseBitmapMemory(releaseBitmapMemory);
    peg::setBitmapPoolTrace(bitmapPoolTrace);
}

CUIFLoadableBitmapProvider::~CUIFLoadableBitmapProvider() {
    exchangeRetained(fallback_, static_cast<IUIFBitmapProvider*>(nullptr));
    unlink();
    freeBitmap();
}

CUIFLoadableBitmapProvider* CUIFLoadableBitmapProvider::front() { return listFront; }
CUIFLoadableBitmapProvider* CUIFLoadableBitmapProvider::back() { return listBack; }

void CUIFLoadableBitmapProvider::unlink() {
    if (!listed_) return;
    if (previous_)
        previous_->next_ = next_;
    else
        listFront = next_;
    if (next_)
        next_->previous_ = previous_;
    else
        listBack = previous_;
    next_ = previous_ = nullptr;
    listed_ = false;
}

void CUIFLoadableBitmapProvider::touch() {
    unlink();
    next_ = listFront;
    previous_ = nullptr;
    if (listFront) listFront->previous_ = this;
    listFront = this;
    if (!listBack) listBack = this;
    listed_ = true;
}

peg::PegBitmap* CUIFLoadableBitmapProvider::pegBitmap() {
    if (peg::PegBitmap* own = CUIFStreamedBitmapProvider::pegBitmap()) {
        touch();
        return own;
    }
    for (CUIFLoadableBitmapProvider* p = listFront; p; p = p->next_) {
        if (p == this || p->name_ != name_) continue;
        if (peg::PegBitmap* shared = p->decodedBitmap()) {
            p->touch();
            return shared;
        }
    }
    IUIFBitmapStreamFactory* factory = getBitmapStreamFactory();
    if (factory && !failed_) {
        if (initFromReader(factory->openStream(name_.c_str()))) {
            traceImage("Load Image: ", name_, bitmapByteSize(decodedBitmap()));
        } else {
            size_t length = 0;
            const uint8_t* bytes = factory->openBitmap(name_.c_str(), length);
            if (bytes) initFromStream(bytes, length);
        }
        touch();
        if (peg::PegBitmap* decoded = decodedBitmap()) return decoded;
    }
    return fallback_ ? fallback_->pegBitmap() : nullptr;
}

void CUIFLoadableBitmapProvider::freeResources() {
    deleteBitmap();
    if (fallback_) fallback_->freeResources();
}

CUIFLoadableBitmapProvider* getStreamedBitmap(const char* name) {
    const std::string wanted = name ? name : "";
    for (CUIFLoadableBitmapProvider* p = listFront; p; p = p->next())
        if (p->name() == wanted) return p;
    auto* provider = new CUIFLoadableBitmapProvider(name, nullptr);
    provider->touch();
    return provider;
}

void freeAllStreamedBitmaps() {
    for (CUIFLoadableBitmapProvider* p = listFront; p; p = p->next()) p->deleteBitmap();
    if (peg::PegPresentationManager* manager = peg::getPresentationManager())
        CUIFWidget::invalidateArea(manager->realRect());
}

bool releaseBitmapMemory(uint32_t needed) {
    TQX_CHECK(needed != 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (CUIFLoadableBitmapProvider* p = listBack; p;) {
            CUIFLoadableBitmapProvider* toward = p->previous();
            const peg::PegBitmap* bitmap = p->decodedBitmap();
            const uint32_t size = CUIFStreamedBitmapProvider::bitmapByteSize(bitmap);
            if (bitmap && (pass == 1 || size >= needed)) {
                traceImage("Free Image: ", p->name(), size);
                if (p->deleteBitmap()) return true;
            }
            p = toward;
        }
    }
    return false;
}

void bitmapPoolTrace(int32_t event, uint32_t bytes) {
    const int32_t level =
        event == peg::kPoolHeapAllocated || event == peg::kPoolHeapFreed ? TCSI::TL_WARNING : TCSI::TL_INFO;
    auto writer = trace.writer(level, TCSI::TC_DEFAULT);
    BTI::ITypedWriter* w = writer.get();
    if (!w) return;
    switch (event) {
        case peg::kPoolHeapAllocated:
            *w << "BitmapPool: Allocated in heap: " << bytes;
            break;
        case peg::kPoolAllocated:
            *w << "BitmapPool: Allocated in pool: " << bytes;
            break;
        case peg::kPoolHeapFreed:
            *w << "BitmapPool: Deallocated from heap";
            break;
        case peg::kPoolFreed:
            *w << "BitmapPool: Deallocated from pool: " << bytes;
            break;
        default:
            break;
    }
}

}  // namespace UIF
