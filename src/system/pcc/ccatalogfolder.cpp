#include "pcc/ccatalogfolder.h"

#include <algorithm>

#include "bti/cmutexlock.h"
#include "fatal/assertionfailed.h"
#include "mmu/cpagedpool.h"
#include "ossi/iosservicemgr.h"
#include "pari/cparameter.h"
#include "pcc/icatalogvisitor.h"
#include "pcc/ichildnodefactory.h"
#include "pcc/iconstcatalogvisitor.h"
#include "seri/attributes.h"

namespace PCC {

namespace {

MMU::CPagedPool& folderPool() {
    static MMU::CPagedPool* const folders = new MMU::CPagedPool(sizeof(CCatalogFolder));
    return *folders;
}

std::string upperName(const std::string& text) {
    std::string out = text;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace

CCatalogFolder::CCatalogFolder(CCatalogFolder* parent, IChildNodeFactory* factory)
    : CCatalogFolder(std::string(), parent, factory) {}

CCatalogFolder::CCatalogFolder(const std::string& name, CCatalogFolder* parent, IChildNodeFactory* factory)
    : CCatalogNode(name, parent), factory_(factory) {
    TQX_CHECK(factory_ != nullptr);
    factory_->setFolder(this);
}

CCatalogFolder::~CCatalogFolder() { delete factory_; }

void* CCatalogFolder::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CCatalogFolder));
    return folderPool().allocate();
}

void CCatalogFolder::operator delete(void* block) { folderPool().free(block); }

void CCatalogFolder::describeAttributes(SERI::ISerContext& context) {
    CCatalogNode::describeAttributes(context);
    SERI::addAttribute(context, "FolderId", idField());
}

void CCatalogFolder::accept(ICatalogVisitor* visitor) {
    TQX_CHECK(visitor != nullptr && count_.load() != 0);
    visitor->visitFolder(FolderPtr(this));
}

void CCatalogFolder::acceptConst(IConstCatalogVisitor* visitor) const {
    TQX_CHECK(visitor != nullptr);
    visitor->visitFolder(FolderConstPtr(this));
}

NodeConstPtr CCatalogFolder::findByNameConst(const std::string& path) const {
    return NodeConstPtr(const_cast<CCatalogFolder*>(this)->findByName(path).get());
}

NodePtr CCatalogFolder::findByName(const std::string& path) {
    BTI::CMutexLock lock(getChildNodeFactory()->getMutex());
    const auto slash = path.find('/');
    if (slash == std::string::npos) return findChild(path);
    NodePtr child = findChild(path.substr(0, slash));
    if (child.isNull() || child->isEntry()) return child;
    return child->findByName(path.substr(slash + 1));
}

IChildNodeFactory* CCatalogFolder::getChildNodeFactory() const {
    TQX_CHECK(factory_ != nullptr);
    return factory_;
}

void CCatalogFolder::addChildLink() { OSSI::IOSServiceMGR::incrementCount16(childLinks_); }

void CCatalogFolder::destroyNode() {
    if (childLinks_.load() == 0) {
        delete this;
        return;
    }
    // Children still held elsewhere keep the folder: it drops its own
    // references to them and goes with the last link.
    addChildLink();
    factory_->unloadChildren();
    releaseChildLink();
}

void CCatalogFolder::releaseChildLink() {
    if (OSSI::IOSServiceMGR::decrementCount16(childLinks_) == 0 && count_.load() == 0) delete this;
}

NodePtr CCatalogFolder::findChild(const std::string& name) {
    BTI::CMutexLock lock(getChildNodeFactory()->getMutex());
    for (CCatalogNode* child : factory_->loadChildren())
        if (child != nullptr && child->getName() == name) return NodePtr(child);
    return NodePtr();
}

NodeConstPtr CCatalogFolder::findChildConst(const std::string& name) const {
    return NodeConstPtr(const_cast<CCatalogFolder*>(this)->findChild(name).get());
}

bool CCatalogFolder::less(const CCatalogNode* x, const CCatalogNode* y, int32_t property) {
    if (property == TQX_CATALOG_NODE_NAME) return upperName(x->getName()) < upperName(y->getName());
    MMU::CRcPtr<PARI::CParameter> px = x->getProperty(property);
    MMU::CRcPtr<PARI::CParameter> py = y->getProperty(property);
    if (py.isNull()) return false;
    if (px.isNull()) return true;
    return px->lessThan(*py);
}

void CCatalogFolder::sortNodes(std::vector<NodeConstPtr>& nodes, int32_t property, bool ascending) {
    std::stable_sort(nodes.begin(), nodes.end(), [property, ascending](const NodeConstPtr& a, const NodeConstPtr& b) {
        return ascending ? less(a.get(), b.get(), property) : less(b.get(), a.get(), property);
    });
}

CCatalogFolder::CCatalogConstIterator CCatalogFolder::getIterator(int32_t sortProperty, bool ascending) const {
    CCatalogConstIterator it;
    {
        BTI::CMutexLock lock(getChildNodeFactory()->getMutex());
        for (CCatalogNode* child : factory_->loadChildren())
            if (child != nullptr) it.nodes_.emplace_back(child);
    }
    if (sortProperty != -1 && !(sortProperty == TQX_CATALOG_NODE_INDEX && ascending))
        sortNodes(it.nodes_, sortProperty, ascending);
    return it;
}

NodeConstPtr CCatalogFolder::next(CCatalogConstIterator& it) const {
    BTI::CMutexLock lock(getChildNodeFactory()->getMutex());
    if (it.position_ >= it.nodes_.size()) return NodeConstPtr();
    return it.nodes_[it.position_++];
}

void CCatalogFolder::getChildren(int32_t sortProperty, bool ascending, std::vector<NodeConstPtr>& out) const {
    out = getIterator(sortProperty, ascending).nodes_;
}

std::size_t CCatalogFolder::getChildCount() const { return getChildNodeFactory()->loadChildren().size(); }

bool CCatalogFolder::hasSubFolders() const {
    BTI::CMutexLock lock(getChildNodeFactory()->getMutex());
    for (CCatalogNode* child : factory_->loadChildren())
        if (child != nullptr && !child->isEntry()) return true;
    return false;
}

void CCatalogFolder::sortChildren(int32_t sortProperty, bool ascending) {
    BTI::CMutexLock lock(getChildNodeFactory()->getMutex());
    if (sortProperty == -1 || (sortProperty == sortProperty_ && ascending == (sortAscending_ != 0))) return;
    sortProperty_ = sortProperty;
    sortAscending_ = ascending ? 1 : 0;
    IChildNodeFactory::Children& children = factory_->loadChildren();
    std::stable_sort(children.begin(), children.end(), [sortProperty, ascending](CCatalogNode* a, CCatalogNode* b) {
        if (a == nullptr || b == nullptr) return false;
        return ascending ? less(a, b, sortProperty) : less(b, a, sortProperty);
    });
}

}  // namespace PCC
