#include "pari/iparameterset.h"

#include <algorithm>

#include "pari/creadparamset.h"
#include "pari/cvariant.h"
#include "pari/paritrace.h"
#include "seri/attributes.h"
#include "seri/cobj2xmlstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PARI {

IParameterSet::~IParameterSet() { clear(); }

void IParameterSet::describeAttributes(SERI::ISerContext& context) {
    SERI::addCollection(context, CMapStreamer("Content", this));
    if (!callbacks_.empty()) registerOnAll();
}

void IParameterSet::onParameterChanged(CParameter* parameter) {
    const std::vector<CParameter::CParameterCB*> callbacks = callbacks_;
    for (CParameter::CParameterCB* cb : callbacks) cb->onParameterChanged(parameter);
}

void IParameterSet::addParameter(CParameter* parameter) {
    if (parameter == nullptr) return;
    parameter->addRef();
    auto it = map_.find(parameter->getId());
    if (it != map_.end()) {
        CParameter* old = it->second;
        TQX_CHECK(old != nullptr);
        it->second = parameter;
        old->removeObserver(this);
        old->release();
    } else {
        map_.emplace(parameter->getId(), parameter);
    }
    if (!callbacks_.empty()) parameter->addObserver(this);
}

void IParameterSet::removeParameter(int32_t id) {
    if (id < 0 || id > 0xFFFF) return;
    auto it = map_.find(static_cast<uint16_t>(id));
    if (it == map_.end()) return;
    CParameter* p = it->second;
    map_.erase(it);
    p->removeObserver(this);
    p->release();
}

MMU::CRcPtr<CParameter> IParameterSet::takeParameter(int32_t id) {
    MMU::CRcPtr<CParameter> result(getParameter(id));
    removeParameter(id);
    return result;
}

void IParameterSet::clear() {
    CMap old;
    old.swap(map_);
    for (auto& entry : old) {
        entry.second->removeObserver(this);
        entry.second->release();
    }
}

bool IParameterSet::contains(int32_t id) const {
    return id >= 0 && id <= 0xFFFF && map_.count(static_cast<uint16_t>(id)) != 0;
}

CParameter* IParameterSet::getParameter(int32_t id) const {
    if (id < 0 || id > 0xFFFF) return nullptr;
    auto it = map_.find(static_cast<uint16_t>(id));
    return it != map_.end() ? it->second : nullptr;
}

CParameter* IParameterSet::getNext(CIterator& it) const {
    if (it.position == map_.end()) return nullptr;
    CParameter* p = it.position->second;
    ++it.position;
    return p;
}

int32_t IParameterSet::getNextId(CIterator& it) const {
    if (it.position == map_.end()) return -1;
    const int32_t id = it.position->first;
    ++it.position;
    return id;
}

void IParameterSet::copyTo(IParameterSet& target) const {
    if (&target == this) return;
    target.clear();
    for (const auto& entry : map_) {
        CParameter* copy = CParameter::clone(entry.second);
        target.addParameter(copy);
    }
}

void IParameterSet::shareInto(IParameterSet& target) const {
    if (&target == this) return;
    target.clear();
    for (const auto& entry : map_) target.addParameter(entry.second);
}

IParameterSet& IParameterSet::assignFrom(const IParameterSet& other) {
    if (&other != this) other.copyTo(*this);
    return *this;
}

int32_t IParameterSet::countValues(int32_t layer) const {
    int32_t n = 0;
    for (const auto& entry : map_) {
        if (entry.second->getValue(layer, false) != nullptr) ++n;
    }
    return n;
}

void IParameterSet::addObserver(CParameter::CParameterCB* callback) {
    if (callback == nullptr) return;
    if (std::find(callbacks_.begin(), callbacks_.end(), callback) == callbacks_.end()) callbacks_.push_back(callback);
    registerOnAll();
}

void IParameterSet::removeObserver(CParameter::CParameterCB* callback) {
    if (callback == nullptr) return;
    callbacks_.erase(std::remove(callbacks_.begin(), callbacks_.end(), callback), callbacks_.end());
}

void IParameterSet::registerOnAll() {
    for (auto& entry : map_) entry.second->addObserver(this);
}

// --------------------------------------------------------------- set algebra

void IParameterSet::symmetricDifference(const IParameterSet& other, IParameterSet& result) const {
    TQX_CHECK(&result != this && &result != &other);
    result.clear();
    for (const auto& e : map_) {
        if (!other.contains(e.first)) result.addParameter(MMU::CRcPtr<CParameter>(e.second));
    }
    for (const auto& e : other.map_) {
        if (!contains(e.first)) result.addParameter(MMU::CRcPtr<CParameter>(e.second));
    }
}

void IParameterSet::intersection(const IParameterSet& other, IParameterSet& result) const {
    TQX_CHECK(&result != this && &result != &other);
    result.clear();
    for (const auto& e : map_) {
        if (other.contains(e.first)) result.addParameter(MMU::CRcPtr<CParameter>(e.second));
    }
}

void IParameterSet::unite(const IParameterSet& other, IParameterSet& result) const {
    TQX_CHECK(&result != this && &result != &other);
    result.clear();
    for (const auto& e : map_) result.addParameter(MMU::CRcPtr<CParameter>(e.second));
    for (const auto& e : other.map_) {
        if (!result.contains(e.first)) result.addParameter(MMU::CRcPtr<CParameter>(e.second));
    }
}

void IParameterSet::selectUserValues(IParameterSet& result) const {
    TQX_CHECK(&result != this);
    result.clear();
    for (const auto& e : map_) {
        if (e.second->isLayerSet(CParameter::USER)) result.addParameter(MMU::CRcPtr<CParameter>(e.second));
    }
}

// ------------------------------------------------------------------- content

IParameterSet::CMapStreamer::CMapStreamer(const std::string& name, IParameterSet* set)
    : SERI::ICollectionAttribute(name, set != nullptr ? set->getSize() : 0), set_(set) {
    TQX_CHECK(set != nullptr);
}

SERI::IInputStreamer& IParameterSet::CMapStreamer::read(SERI::IInputStreamer& streamer) {
    // Dropped parameters are unregistered first: the set keeps observing only
    // what it holds.
    set_->clear();
    const int32_t size = getSize();
    for (int32_t i = 0; i < size && streamer.isGood(); ++i) {
        CParameter* parameter = nullptr;
        CParameter::CStreamer element(&parameter);
        SERI::ISerContext* context = streamer.getContext();
        if (context == nullptr) break;
        SERI::addComplexAttribute(*context, "Element", &element);
        streamer.endObject();
        if (parameter == nullptr) continue;
        if (set_->contains(parameter->getId())) {
            // A duplicate id: the first one read stays.
            trace(TCSI::TL_WARNING, std::string("Duplicate parameter in set: ") + parameter->getName());
            parameter->release();
            continue;
        }
        set_->map_.emplace(parameter->getId(), parameter);  // takes over the reference read
    }
    return streamer;
}

SERI::IOutputStreamer& IParameterSet::CMapStreamer::write(SERI::IOutputStreamer& streamer) {
    for (auto& entry : set_->map_) {
        CParameter* parameter = entry.second;
        CParameter::CStreamer element(&parameter);
        SERI::ISerContext* context = streamer.getContext();
        if (context == nullptr) break;
        SERI::addComplexAttribute(*context, "Element", &element);
        streamer.endObject();
    }
    return streamer;
}

void IParameterSet::toXml(std::string& text) {
    SERI::CStringBufferWriter writer(&text, nullptr, 0);
    SERI::CObj2XMLStreamer out(&writer, nullptr);
    out.writeComplexType(this);
    writer.flush();
}

}  // namespace PARI
