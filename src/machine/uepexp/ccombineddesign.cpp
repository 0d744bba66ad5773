#include "uepexp/ccombineddesign.h"

#include "uepexp/cstitchiterator.h"

namespace UEPExp {

CCombinedDesign::~CCombinedDesign() {
    while (designs_ != nullptr) {
        CDesign* next = designs_->getNext();
        delete designs_;
        designs_ = next;
    }
}

void CCombinedDesign::addDesign(CDesign* design, int position) {
    if (design == nullptr) return;
    CDesign* last = design;
    for (CDesign* d = design; d != nullptr; d = d->getNext()) {
        d->setCombinedDesign(this);
        last = d;
    }
    CDesign* before = nullptr;
    CDesign* at = designs_;
    for (int i = 0; at != nullptr && (position < 0 || i < position); ++i) {
        before = at;
        at = at->getNext();
    }
    last->setNext(at);
    if (before == nullptr) {
        designs_ = design;
    } else {
        before->setNext(design);
    }
}

}  // namespace UEPExp

namespace UEPExp {

void CCombinedDesign::prepareStitches() {
    if (designs_ != nullptr) CStitchIterator(designs_).splitLongMoves(127, true);
}

}  // namespace UEPExp
