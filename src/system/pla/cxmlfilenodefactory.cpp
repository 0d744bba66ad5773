#include "pla/cxmlfilenodefactory.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "pari/crwparamset.h"
#include "pcc/ccatalogentry.h"
#include "pla/platrace.h"
#include "sddi/nodenames.h"
#include "sddwin32/cwin32fsnodefactory.h"
#include "seri/attributes.h"
#include "seri/cxmlenv2objstreamer.h"
#include "seri/cxmlenvelement.h"
#include "seri/cxmlenvparser.h"

namespace PLA {

namespace {

// The element whose child is named "MetaParams", depth-first.
SERI::CXMLENVElement* metaParamsHolder(SERI::CXMLENVElement* root) {
    std::vector<SERI::CXMLENVElement*> pending{root};
    while (!pending.empty()) {
        SERI::CXMLENVElement* element = pending.back();
        pending.pop_back();
        for (int32_t i = element->getChildCount() - 1; i >= 0; --i) {
            SERI::CXMLENVElement* child = element->getChild(i);
            if (child == nullptr) continue;
            if (child->getName() == "MetaParams") return element;
            pending.push_back(child);
        }
    }
    return nullptr;
}

// The meta parameters read of each archive's members, by archive and member name, with the CRC-32
// and size the archive recorded for the member when they were read.
struct ReadMetaParams {
    uint32_t crc = 0;
    int32_t size = 0;
    std::unique_ptr<PARI::CRwParamSet> params;
};

struct MetaParamsCache {
    std::mutex mutex;
    std::map<std::string, std::map<std::string, ReadMetaParams>> archives;
};

MetaParamsCache& metaParamsCache() {
    static auto* cache = new MetaParamsCache();  // never destroyed: factories may read while the process ends
    return *cache;
}

// What was read of members the archive no longer lists goes.
void forgetMetaParamsBut(const std::string& archive, const std::vector<std::string>& listed) {
    MetaParamsCache& cache = metaParamsCache();
    std::lock_guard<std::mutex> guard(cache.mutex);
    auto found = cache.archives.find(archive);
    if (found == cache.archives.end()) return;
    std::erase_if(found->second, [&](const auto& kept) {
        return std::find(listed.begin(), listed.end(), kept.first) == listed.end();
    });
    if (found->second.empty()) cache.archives.erase(found);
}

}  // namespace

CXMLFileNodeFactory::CXMLFileNodeFactory(const std::string& path, SDDI::CNodeProperties* filter)
    : SDDI::CScannedNodeFactory(filter), path_(path) {}

std::string CXMLFileNodeFactory::archiveName() const {
    const auto slash = path_.find_last_of('/');
    return (slash == std::string::npos ? path_ : path_.substr(slash + 1)) + ".zip";
}

PARI::CRwParamSet* CXMLFileNodeFactory::readMetaParams(const MMU::CGenericRcPtr<FSAI::IReader>& member) {
    if (member.isNull()) return nullptr;
    SERI::CXMLENVParser parser;
    SERI::CXMLENVElement* document = parser.parse(member);
    if (document == nullptr) return nullptr;
    SERI::CXMLENVElement* holder = metaParamsHolder(document);
    if (holder == nullptr) return nullptr;
    auto* set = new PARI::CRwParamSet();
    SERI::CXMLENV2ObjStreamer streamer(holder, nullptr);
    SERI::addComplexAttribute(streamer, "MetaParams", set);
    // Ids outside the parameter catalogue never enter a node.
    std::vector<int32_t> foreign;
    PARI::IParameterSet::CIterator it;
    for (set->begin(it); set->isValid(it);) {
        const int32_t id = set->getNextId(it);
        if (id >= PCC::CCatalogNode::kFirstForeignPropertyId) foreign.push_back(id);
    }
    for (int32_t id : foreign) set->removeParameter(id);
    return set;
}

PARI::CRwParamSet* CXMLFileNodeFactory::metaParamsOf(SERI::IFileContainer& container, const std::string& archive,
                                                     const std::string& member) {
    uint32_t crc = 0;
    if (!container.getChecksum(member.c_str(), crc)) return readMetaParams(container.openReader(member.c_str()));
    const int32_t size = container.getFileSize(member.c_str());
    MetaParamsCache& cache = metaParamsCache();
    {
        std::lock_guard<std::mutex> guard(cache.mutex);
        auto& members = cache.archives[archive];
        if (auto it = members.find(member); it != members.end() && it->second.crc == crc && it->second.size == size)
            return new PARI::CRwParamSet(*it->second.params);
    }
    // A member without them, or one that could not be read, is read again the next time.
    PARI::CRwParamSet* read = readMetaParams(container.openReader(member.c_str()));
    if (read == nullptr) return nullptr;
    ReadMetaParams kept{crc, size, std::make_unique<PARI::CRwParamSet>(*read)};
    std::lock_guard<std::mutex> guard(cache.mutex);
    cache.archives[archive][member] = std::move(kept);
    return read;
}

void CXMLFileNodeFactory::forgetMetaParams(const std::string& archive) {
    MetaParamsCache& cache = metaParamsCache();
    std::lock_guard<std::mutex> guard(cache.mutex);
    if (archive.empty())
        cache.archives.clear();
    else
        cache.archives.erase(archive);
}

PCC::IChildNodeFactory::Children& CXMLFileNodeFactory::loadChildren() {
    if (!reload_ && !container_.isNull()) return children();
    const std::string archive = archiveName();
    MMU::CGenericRcPtr<SERI::IFileContainer> container =
        SERI::IFileContainer::CFactory::getInstance().openContainer(archive);
    if (container.isNull() || !container->open()) return children();
    container_ = container;
    FSAI::FileEnumeratorPtr listing = container_->enumerate("*");
    unloadChildren();
    std::vector<std::string> listed;
    // An archive without members is an empty folder.
    while (!listing.isNull() && listing->isValid()) {
        FSAI::CFileEntry member = listing->next();
        // The archive lists a folder as a member whose name ends in "/".
        if (!member.name.empty() && member.name.back() == '/') {
            member.name.pop_back();
            member.attributes |= FSAI::CFileEntry::eDirectory;
        }
        if (member.name.empty() || member.name == "." || member.name == "..") continue;
        if ((member.attributes & FSAI::CFileEntry::eDirectory) != 0) {
            addScanned(new PCC::CCatalogFolder(member.name, folder(),
                                               new CXMLFileNodeFactory(path_ + "\\" + member.name, filter())));
        } else if (!SDDWin32::CWin32FsNodeFactory::isDesignFile(member.name)) {
            auto* entry = new PCC::CCatalogEntry(archive + "|" + member.name, folder());
            addScanned(entry);
            listed.push_back(member.name);
            if (PARI::CRwParamSet* properties = metaParamsOf(*container_, archive, member.name))
                entry->setProperties(properties);
        } else {
            auto* entry = new PCC::CCatalogEntry(member.name, folder());
            addScanned(entry);
            SDDWin32::CWin32FsNodeFactory::readColourInformation(*entry, path_ + "\\" + member.name);
        }
    }
    forgetMetaParamsBut(archive, listed);
    publishChildren();
    reload_ = false;
    return children();
}

PCC::NodePtr CXMLFileNodeFactory::createEntryWithProperties(const std::string& name, const PARI::IParameterSet&) {
    trace(TCSI::TL_INFO, "properties are ignored");
    return createEntry(name);
}

PCC::FolderPtr CXMLFileNodeFactory::createFolder(const std::string&) { return {}; }

bool CXMLFileNodeFactory::deleteEntry(const std::string& name) {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    TQX_CHECK(files != nullptr);
    const std::string path = path_ + "\\" + name;
    reload_ = SDDI::isValidNodeName(name) && !FSAI::IAbstractFactory::isOwnFile(path) && files->deleteFile(path);
    return reload_;
}

bool CXMLFileNodeFactory::deleteFolder(const std::string&) {
    reload_ = false;
    return false;
}

}  // namespace PLA
