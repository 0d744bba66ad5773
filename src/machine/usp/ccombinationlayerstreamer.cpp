#include "usp/ccombinationlayerstreamer.h"

#include "fatal/assertionfailed.h"
#include "pari/cparameter.h"
#include "pari/cparametersetvaluestreamer.h"
#include "pari/crwparamset.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"

namespace USP {

namespace {

void streamSet(SERI::IStreamer& streamer, PARI::IParameterSet* set) {
    PARI::CParameterSetValueStreamer item("dummy", set, PARI::CParameter::DEFAULT);
    SERI::ISerContext* context = streamer.getContext();
    if (context != nullptr) context->addCollection(item);
    streamer.endObject();
}

}  // namespace

CCombinationLayerStreamer::CCombinationLayerStreamer(int32_t removedParameterId)
    : SERI::ICollectionAttribute("Properties", 0), removedParameterId_(removedParameterId) {}

CCombinationLayerStreamer::~CCombinationLayerStreamer() { deleteSets(); }

void CCombinationLayerStreamer::deleteSets() {
    for (PARI::IParameterSet* set : sets_) delete set;
    sets_.clear();
}

SERI::IInputStreamer& CCombinationLayerStreamer::read(SERI::IInputStreamer& streamer) {
    deleteSets();
    for (int32_t i = 0; i < getSize() && streamer.isGood(); ++i) {
        auto* set = new PARI::CRwParamSet();
        sets_.push_back(set);
        streamSet(streamer, set);
    }
    return streamer;
}

SERI::IOutputStreamer& CCombinationLayerStreamer::write(SERI::IOutputStreamer& streamer) {
    TQX_CHECK(getSize() == static_cast<int32_t>(sets_.size()));
    for (PARI::IParameterSet* set : sets_) {
        TQX_CHECK(set != nullptr);
        set->removeParameter(removedParameterId_);
        streamSet(streamer, set);
    }
    return streamer;
}

}  // namespace USP
