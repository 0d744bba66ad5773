/*
 * Streams one parameter layer of an element tree as a row of equally named items, matched to
 * elements by position alone. Counting, writing and reading therefore share one walk and one type
 * filter, and must change together. The constructor sets the collection size from the count, and
 * both loops stop at that size or when the stream goes bad.
 */
#include "usp/cpropertylayerstreamer.h"

#include "fatal/assertionfailed.h"
#include "pari/cparametersetvaluestreamer.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"
#include "usp/aelement.h"
#include "usp/celementpointer.h"
#include "usp/uspparamids.h"

namespace USP {

namespace {

AElement* firstOfWalk(CElementPointer& pointer, AElement* root) {
    pointer.setCombination(root);
    // The callers' loops end on null, so the walk must not wrap round to the root.
    pointer.setCyclic(false);
    return pointer.reset();
}

void streamItem(SERI::IStreamer& streamer, PARI::IParameterSet* set, int32_t layer) {
    PARI::CParameterSetValueStreamer item("dummy", set, layer);
    SERI::ISerContext* context = streamer.getContext();
    if (context != nullptr) context->addCollection(item);
    streamer.endObject();
}

}  // namespace

CPropertyLayerStreamer::CPropertyLayerStreamer(const std::string& name, const MMU::CRcPtr<AElement>& combination,
                                               int32_t layer)
    : SERI::ICollectionAttribute(name, 0), combination_(combination), layer_(layer) {
    TQX_CHECK(!combination_.isNull());
    // A combination with one pattern of two segments gives 1 + 1 + 2 = 4, however many actions the
    // segments hold.
    setSize(countLayerElements(combination_.get()));
}

int32_t CPropertyLayerStreamer::countLayerElements(AElement* root) {
    int32_t count = 0;
    CElementPointer pointer;
    for (AElement* e = firstOfWalk(pointer, root); e != nullptr; e = pointer.next())
        if (e->getType() <= AElement::SEGMENT) ++count;
    return count;
}

SERI::IOutputStreamer& CPropertyLayerStreamer::write(SERI::IOutputStreamer& streamer) {
    int32_t written = 0;
    PARI::CRwParamSet empty;
    CElementPointer pointer;
    for (AElement* e = firstOfWalk(pointer, combination_.get());
         e != nullptr && written < getSize() && streamer.isGood(); e = pointer.next()) {
        if (e->getType() > AElement::SEGMENT) continue;
        PARI::IParameterSet* set = e->getPropertySet();
        // An element without a property set still writes an item; skipping it would shift every
        // later item onto the wrong element on reading.
        streamItem(streamer, set != nullptr ? set : &empty, layer_);
        ++written;
    }
    return streamer;
}

SERI::IInputStreamer& CPropertyLayerStreamer::read(SERI::IInputStreamer& streamer) {
    int32_t read = 0;
    CElementPointer pointer;
    for (AElement* e = firstOfWalk(pointer, combination_.get()); e != nullptr && read < getSize() && streamer.isGood();
         e = pointer.next()) {
        if (e->getType() > AElement::SEGMENT) continue;
        // A new scratch set on each pass keeps values read for one element without properties from
        // reaching the next.
        PARI::CRwParamSet scratch;
        PARI::IParameterSet* set = e->getPropertySet();
        streamItem(streamer, set != nullptr ? set : &scratch, layer_);
        ++read;
        if (set == nullptr) continue;
        // Whichever layer was read, an existing repeat count has its temporary value set to 0
        // afterwards.
        if (PARI::CParameter* repeat = set->getParameter(SEW_COMBINATION_REPEAT_COUNT); repeat != nullptr)
            repeat->setTempValue(new PARI::CVariant(static_cast<int32_t>(0)));
    }
    // Items for elements this tree does not have are consumed and dropped.
    for (; read < getSize() && streamer.isGood(); ++read) {
        // With a size of 5 and 3 matching elements, this loop runs for the last 2 items.
        PARI::CRwParamSet scratch;
        streamItem(streamer, &scratch, layer_);
    }
    return streamer;
}

}  // namespace USP
