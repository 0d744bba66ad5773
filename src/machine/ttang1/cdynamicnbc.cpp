#include "ttang1/cdynamicnbc.h"

#include "seri/attributes.h"
#include "tcsi/cpackagetrace.h"

namespace TTANG1 {

namespace {

TCSI::CPackageTrace npxTrace{"TTANG1_DynamicNBCNPX", TCSI::TL_WARNING};
TCSI::CPackageTrace ffxNbcTrace{"TTANG1_DynamicNBCFFX", TCSI::TL_WARNING};

void traceHistory(TCSI::CPackageTrace& source, const char* text, int32_t actual, int32_t next, int32_t last,
                  int32_t old) {
    auto writer = source.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get())
        *w << text << actual << " Next: " << next << " Last: " << last << " Old: " << old;
}

}  // namespace

void CDynamicNBC::describeAttributes(SERI::ISerContext& context) { SERI::addAttribute(context, "Enable", enable_); }

bool CDynamicNBCNPX::adjust(int32_t& actual, int32_t& next, int32_t& last, int32_t& old) {
    if (!enable_ || !declutchEnabled_) return false;
    if (!previousSkip_) savedActual_ = actual;
    if (!nextSkip_) {
        savedNext_ = next;
        last = savedLast_;
        old = savedOld_;
        actual = savedActual_;
        traceHistory(npxTrace, "NBC NPX Set Actual: ", actual, next, last, old);
        savedOld_ = savedLast_;
        savedLast_ = savedActual_;
    } else {
        next = savedNext_;
        last = savedLast_;
        old = savedOld_;
        actual = savedActual_;
        traceHistory(npxTrace, "Next is a SkipStitch: Actual: ", actual, next, last, old);
    }
    return true;
}

bool CDynamicNBCFFX::adjust(int32_t& actual, int32_t& next, int32_t& last, int32_t& old) {
    if (!enable_ || !declutchEnabled_) return false;
    accumulated_ += next;
    next = accumulated_;
    last = savedLast_;
    old = savedOld_;
    if (!nextSkip_) {
        traceHistory(ffxNbcTrace, "NBC FFX Set Actual: ", actual, next, last, old);
        savedOld_ = savedLast_;
        savedLast_ = actual - accumulated_;
        savedOld_ += savedLast_;
        accumulated_ = 0;
    } else {
        traceHistory(ffxNbcTrace, "Next is a SkipStitch: Actual: ", actual, next, last, old);
    }
    return true;
}

}  // namespace TTANG1
