#include "pcc/ccatalognode.h"

#include <vector>

#include "fatal/assertionfailed.h"
#include "ossi/iosservicemgr.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "pari/crwparamset.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/ichildnodefactory.h"
#include "seri/attributes.h"

namespace PCC {

CCatalogNode::CCatalogNode(const std::string& name, CCatalogFolder* parent)
    : properties_(new PARI::CRwParamSet()), name_(name) {
    setParent(parent);
}

CCatalogNode::CCatalogNode(CCatalogFolder* parent) : CCatalogNode(std::string(), parent) {}

CCatalogNode::CCatalogNode(const CCatalogNode& other)
    : SERI::IComplexType(), properties_(new PARI::CRwParamSet(*other.properties_)), name_(other.name_) {}

CCatalogNode::~CCatalogNode() {
    TQX_CHECK(count_.load() == 0);
    delete properties_;
    CCatalogFolder* parent = parent_;
    parent_ = nullptr;
    if (parent != nullptr) parent->releaseChildLink();
}

void CCatalogNode::assign(const CCatalogNode& other) {
    if (&other == this) return;
    name_ = other.name_;
    setProperties(new PARI::CRwParamSet(*other.properties_));
}

SERI::IInputStreamer& CCatalogNode::read(SERI::IInputStreamer& streamer) {
    SERI::IComplexType::read(streamer);
    // Ids outside the parameter catalogue never enter a node.
    std::vector<int32_t> foreign;
    PARI::IParameterSet::CIterator it;
    for (properties_->begin(it); properties_->isValid(it);) {
        const int32_t id = properties_->getNextId(it);
        if (id >= kFirstForeignPropertyId) foreign.push_back(id);
    }
    for (int32_t id : foreign) properties_->removeParameter(id);
    return streamer;
}

void CCatalogNode::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addComplexAttribute(context, "Properties", properties_);
}

void CCatalogNode::destroyNode() { delete this; }

MMU::CRcPtrConst<CCatalogFolder> CCatalogNode::getParent() const { return MMU::CRcPtrConst<CCatalogFolder>(parent_); }

void CCatalogNode::setParent(CCatalogFolder* parent) {
    if (parent == parent_) return;
    if (parent != nullptr) parent->addChildLink();
    CCatalogFolder* old = parent_;
    parent_ = parent;
    if (old != nullptr) old->releaseChildLink();
}

void CCatalogNode::getPath(std::string& out) const {
    out.clear();
    if (parent_ == nullptr) return;
    out = parent_->getName();
    for (const CCatalogFolder* p = parent_->getParentFolder(); p != nullptr; p = p->getParentFolder())
        out = p->getName() + "\\" + out;
}

void CCatalogNode::ensureProperty(int32_t id) const {
    if (properties_ == nullptr || (id != -1 && properties_->contains(id))) return;
    if (IChildNodeFactory* factory = getChildNodeFactory())
        factory->loadProperty(const_cast<CCatalogNode*>(this), properties_, id);
}

MMU::CRcPtr<PARI::CParameter> CCatalogNode::getProperty(int32_t id) const {
    ensureProperty(id);
    switch (id) {
        case TQX_CATALOG_NODE_NAME:
            return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(name_)));
        case TQX_CATALOG_NODE_SIZE:
            return MMU::CRcPtr<PARI::CParameter>(
                new PARI::CParameter(id, new PARI::CVariant(static_cast<int32_t>(number_))));
        case TQX_CATALOG_IS_READ_ONLY: {
            MMU::CRcPtr<PARI::CParameter> p = properties_->getParameter(id);
            if (!p.isNull()) return p;
            return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(false)));
        }
        default:
            return properties_->getParameter(id);
    }
}

PARI::CReadParamSet* CCatalogNode::getProperties() const {
    TQX_CHECK(properties_ != nullptr);
    ensureProperty(-1);
    auto* copy = new PARI::CReadParamSet();
    PARI::IParameterSet::CIterator it;
    for (properties_->begin(it); properties_->isValid(it);)
        copy->addParameterObject(PARI::CParameter::clone(properties_->IParameterSet::getNext(it)));
    return copy;
}

bool CCatalogNode::hasProperty(int32_t id) const {
    ensureProperty(id);
    return properties_->contains(id);
}

void CCatalogNode::setProperty(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return;
    properties_->addParameter(parameter);
}

void CCatalogNode::setProperty(const MMU::CRcPtrConst<PARI::CParameter>& parameter) {
    if (parameter.isNull()) return;
    properties_->addParameter(MMU::CRcPtr<PARI::CParameter>(const_cast<PARI::CParameter*>(parameter.get())));
}

void CCatalogNode::setProperties(PARI::CRwParamSet* properties) {
    if (properties == properties_) return;
    delete properties_;
    properties_ = properties;
}

bool CCatalogNode::isReadOnly() const {
    MMU::CRcPtr<PARI::CParameter> p = getProperty(TQX_CATALOG_IS_READ_ONLY);
    const PARI::CVariant* value = p->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && value->asBool();
}

void CCatalogNode::setReadOnly(bool readOnly) {
    if (isReadOnly() == readOnly) return;
    setProperty(
        MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(TQX_CATALOG_IS_READ_ONLY, new PARI::CVariant(readOnly))));
}

bool CCatalogNode::matchesProperties(const PARI::IParameterSet& set) const {
    PARI::IParameterSet::CIterator it;
    for (set.begin(it); set.isValid(it);) {
        const PARI::CParameter* wanted = set.IParameterSet::getNext(it);
        if (wanted == nullptr) continue;
        MMU::CRcPtr<PARI::CParameter> mine = getProperty(wanted->getId());
        if (mine.isNull() || !mine->equals(*wanted)) return false;
    }
    return true;
}

void CCatalogNode::addRef() const { OSSI::IOSServiceMGR::incrementCount16(count_); }

void CCatalogNode::release() const {
    if (OSSI::IOSServiceMGR::decrementCount16(count_) == 0) const_cast<CCatalogNode*>(this)->destroyNode();
}

}  // namespace PCC
