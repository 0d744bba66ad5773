#include "pari/cparamsetpacker.h"

#include "pari/cparametersetvaluestreamer.h"
#include "pari/creadparamset.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "seri/attributes.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PARI {

// ---------------------------------------------------------------- reference

CParamSetPacker::CParameterRef::CParameterRef(CParamSetPacker* packer)
    : SERI::IReference("ParameterRef", "ParameterSet"), packer_(packer) {
    TQX_CHECK(packer != nullptr);
}

SERI::IComplexType* CParamSetPacker::CParameterRef::getReferencedObject() { return &packer_->getParameterSet(); }

SERI::IComplexType* CParamSetPacker::CParameterRef::resolve() { return &packer_->getParameterSet(); }

void CParamSetPacker::CParameterRef::setReferencedObject(SERI::IComplexType* object) {
    TQX_CHECK(object == &packer_->getParameterSet());
}

// ------------------------------------------------------------------- packer

CParamSetPacker::CParamSetPacker(const std::string& name)
    : name_(name), parameterSet_(new CRwParamSet()), parameterRef_(nullptr) {
    parameterSet_->addObserver(this);
    parameterRef_ = new CParameterRef(this);
}

CParamSetPacker::CParamSetPacker(const IParameterSet& set) : parameterSet_(new CRwParamSet(set)) {
    parameterSet_->addObserver(this);
    parameterRef_ = new CParameterRef(this);
}

CParamSetPacker::CParamSetPacker() = default;

CParamSetPacker::~CParamSetPacker() {
    delete parameterRef_;
    if (parameterSet_ != nullptr) {
        parameterSet_->removeObserver(this);
        delete parameterSet_;
    }
}

void CParamSetPacker::onParameterChanged(CParameter*) { dirty_ = true; }

CRwParamSet& CParamSetPacker::getParameterSet() const {
    TQX_CHECK(parameterSet_ != nullptr);
    return *parameterSet_;
}

MMU::CRcPtr<CParameter> CParamSetPacker::getParameter(int32_t id) const { return getParameterSet().getParameter(id); }

MMU::CRcPtrConst<CParameter> CParamSetPacker::getParameterConst(int32_t id) const {
    return MMU::CRcPtrConst<CParameter>(getParameterSet().IParameterSet::getParameter(id));
}

void CParamSetPacker::describeAttributes(SERI::ISerContext& context) {
    SERI::addComplexAttribute(context, "ParameterSetRef", parameterRef_);
}

void CParamSetPacker::streamPacked(SERI::IStreamer& streamer, SERI::ISerContext& context) {
    describeAttributes(context);
    streamer.streamReferences();
    SERI::addCollection(context, CParameterSetValueStreamer("Temp", parameterSet_, CParameter::TEMP));
    SERI::addCollection(context, CParameterSetValueStreamer("User", parameterSet_, CParameter::USER));
}

SERI::IInputStreamer& CParamSetPacker::read(SERI::IInputStreamer& streamer) {
    getParameterSet();
    SERI::ISerContext* context = streamer.getContext();
    if (context != nullptr) {
        if (context->getUserData() == 1) {
            streamer.readComplexType(parameterSet_);
        } else {
            streamPacked(streamer, *context);
        }
    }
    streamer.endObject();
    dirty_ = false;
    return streamer;
}

SERI::IOutputStreamer& CParamSetPacker::write(SERI::IOutputStreamer& streamer) {
    getParameterSet();
    SERI::ISerContext* context = streamer.getContext();
    if (context != nullptr) {
        if (context->getUserData() == 2) {
            streamer.writeComplexType(parameterSet_);
        } else {
            streamPacked(streamer, *context);
        }
    }
    streamer.endObject();
    dirty_ = false;
    return streamer;
}

// ----------------------------------------------------------------- changes

MMU::CRcPtrConst<CParameter> CParamSetPacker::changeParameter(const MMU::CRcPtrConst<CParameter>& request) {
    return getParameterSet().setTempValueFrom(request);
}

void CParamSetPacker::changeParameters(const CReadParamSet& requests, CReadParamSet& changed) {
    getParameterSet().setTempValuesFrom(requests, changed);
}

void CParamSetPacker::addToParameter(const MMU::CRcPtrConst<CParameter>& request, CReadParamSet& changed) {
    MMU::CRcPtrConst<CParameter> p = getParameterSet().addToValue(request);
    if (!p.isNull()) changed.addParameterRef(p);
}

void CParamSetPacker::addToParameters(const CReadParamSet& requests, CReadParamSet& changed) {
    IParameterSet::CIterator it;
    requests.begin(it);
    while (requests.isValid(it)) {
        MMU::CRcPtrConst<CParameter> request = requests.getNext(it);
        if (!request.isNull()) addToParameter(request, changed);
    }
}

void CParamSetPacker::clearLayer(int32_t layer, CReadParamSet& changed) {
    getParameterSet().clearLayerOfId(layer, changed, -1);
}

MMU::CRcPtrConst<CParameter> CParamSetPacker::clearParameterLayer(int32_t id, int32_t layer) {
    CParameter* p = getParameterSet().IParameterSet::getParameter(id);
    if (p == nullptr) return {};
    p->clearLayer(layer);
    return MMU::CRcPtrConst<CParameter>(p);
}

void CParamSetPacker::resetToFactory(CReadParamSet& changed, uint32_t scopeMask) {
    getParameterSet().clearLayerByFlags(CParameter::TEMP, changed, scopeMask);
    getParameterSet().clearLayerByFlags(CParameter::USER, changed, scopeMask);
}

void CParamSetPacker::commitTempValues(CReadParamSet& changed) { getParameterSet().commitTempToUser(changed); }

void CParamSetPacker::addParameterCallback(CParameter::CParameterCB* callback) {
    getParameterSet().addObserver(callback);
}

void CParamSetPacker::removeParameterCallback(CParameter::CParameterCB* callback) {
    getParameterSet().removeObserver(callback);
}

}  // namespace PARI
