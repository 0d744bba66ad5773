#include "sddwin32/cwin32fsnodefactory.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bti/cbytearray.h"
#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pari/paramids.h"
#include "pcc/ccatalogentry.h"
#include "pcc/ccatalogfolder.h"
#include "platform/filesystem.h"
#include "sddi/nodenames.h"
#include "sddwin32/sddwin32trace.h"

namespace SDDWin32 {

namespace {

constexpr uint16_t kColourInformation = PARI::EBY_DESIGN_COLOR_INFORMATION;

bool endsWithNoCase(const std::string& name, const char* suffix) {
    const std::string s(suffix);
    if (name.size() < s.size()) return false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        char c = name[name.size() - s.size() + i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != s[i]) return false;
    }
    return true;
}

// The host path of a card path, relative to the working folder.
std::string hostPath(const std::string& path) { return platform::fs::normalise(path); }

// A link, or anything else but a regular file or a folder, is at the card
// path as the file access facade finds it (without regard to case), or the
// path leads out of the working folder: refused with an Error line.
bool refusedOnDisk(const std::string& path) {
    const auto host = platform::fs::confine(platform::fs::currentDirectory(), hostPath(path));
    const std::string kind = host ? platform::fs::nonRegularKind(*host) : std::string();
    if (host && (kind.empty() || kind == "a folder")) return false;
    std::string line(1, '"');
    line += hostPath(path);
    line += "\" ";
    line += host ? "is " : "leads out of the working folder";
    if (host) line += kind + ", not a regular file";
    line += "; refused";
    trace(TCSI::TL_ERROR, line);
    return true;
}

// The first names offered, by name: a heap with the last of them on top.
class FirstByName {
public:
    struct Named {
        std::string name;
        bool isFolder = false;
        bool operator<(const Named& other) const { return name < other.name; }
    };

    explicit FirstByName(size_t count) : count_(count) {}

    void offer(const std::string& name, bool isFolder) {
        if (count_ == 0) return;
        if (heap_.size() == count_ && !(name < heap_.front().name)) return;
        heap_.push_back({name, isFolder});
        std::push_heap(heap_.begin(), heap_.end());
        if (heap_.size() > count_) {
            std::pop_heap(heap_.begin(), heap_.end());
            heap_.pop_back();
        }
    }
    // The names kept, in name order; the heap is empty afterwards.
    std::vector<Named> take() {
        std::sort_heap(heap_.begin(), heap_.end());
        std::vector<Named> names = std::move(heap_);
        heap_.clear();
        return names;
    }

private:
    size_t count_;
    std::vector<Named> heap_;
};

}  // namespace

CWin32FsNodeFactory::CWin32FsNodeFactory(const std::string& path, SDDI::CNodeProperties* filter, bool designCard)
    : SDDI::CScannedNodeFactory(filter), designCard_(designCard), path_(path) {}

bool CWin32FsNodeFactory::isDesignFile(const std::string& name) {
    return endsWithNoCase(name, ".exp") || endsWithNoCase(name, ".dst");
}

void CWin32FsNodeFactory::readColourInformation(PCC::CCatalogNode& entry, const std::string& path) {
    if (path.size() < 3) return;
    const std::string companion = path.substr(0, path.size() - 3) + "inf";
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) return;
    std::unique_ptr<FSAI::IReader> reader(files->openReader(false, companion));
    if (!reader || !reader->isGood() || !reader->seek(0, 2)) return;
    int32_t size = reader->tell();
    if (size <= 0) return;
    if (static_cast<uint32_t>(size) > BTI::CByteArray::MAX_LENGTH) {
        // The colours of the records within the first bytes are read, as the writer keeps them.
        trace(TCSI::TL_ERROR, "colour information " + companion +
                                  " is larger than 65535 bytes; the colours within its first 65535 bytes are read");
        size = BTI::CByteArray::MAX_LENGTH;
        entry.setFlags(PCC::CCatalogNode::kColoursCut);
    }
    if (!reader->seek(0, 0)) return;
    auto* bytes = new BTI::CByteArray(static_cast<uint32_t>(size));
    if (reader->read(bytes->getData(), static_cast<uint32_t>(size)) != static_cast<uint32_t>(size)) {
        delete bytes;
        return;
    }
    entry.setProperty(
        MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(kColourInformation, new PARI::CVariant(bytes))));
}

PCC::IChildNodeFactory::Children& CWin32FsNodeFactory::loadChildren() {
    if (!rescan_) return children();
    unloadChildren();
    // The first names by name of what the folder lists: its folders and shown files, and on a
    // design card its first design files.
    FirstByName designs(designCard_ ? kMaxDesignFiles : 0);
    FirstByName entries(kMaxFolderEntries);
    size_t designCount = 0;
    size_t entryCount = 0;
    bool complete = true;
    platform::fs::forEachName(
        hostPath(path_), kMaxFolderNames,
        [&](const std::string& name, platform::fs::EntryKind kind) {
            // A link could lead out of the card.
            if (kind == platform::fs::EntryKind::Link) return;
            const bool isFolder = kind == platform::fs::EntryKind::Folder;
            if (designCard_ && !isFolder) {
                if (!isDesignFile(name)) return;
                ++designCount;
                ++entryCount;
                designs.offer(name, false);
                return;
            }
            ++entryCount;
            entries.offer(name, isFolder);
        },
        &complete);
    std::vector<FirstByName::Named> listed = entries.take();
    std::vector<FirstByName::Named> firstDesigns = designs.take();
    listed.insert(listed.end(), firstDesigns.begin(), firstDesigns.end());
    std::sort(listed.begin(), listed.end());
    // The entries the listing would show without its limit of entries.
    const size_t shown = entryCount - (designCount - std::min(designCount, kMaxDesignFiles));
    if (listed.size() > kMaxFolderEntries) listed.resize(kMaxFolderEntries);
    const std::string folderName = hostPath(path_);
    if (PCC::CCatalogFolder* listing = folder()) {
        listing->clearFlags(PCC::CCatalogNode::kFirstEntriesOnly);
        if (!complete || designCount > kMaxDesignFiles || shown > kMaxFolderEntries)
            listing->setFlags(PCC::CCatalogNode::kFirstEntriesOnly);
    }
    if (!complete) {
        trace(TCSI::TL_ERROR, "folder " + folderName + " holds more than " + std::to_string(kMaxFolderNames) +
                                  " names; the first entries by name of the first " + std::to_string(kMaxFolderNames) +
                                  " read are listed");
    } else {
        if (designCount > kMaxDesignFiles) {
            trace(TCSI::TL_ERROR, "folder " + folderName + " holds " + std::to_string(designCount) +
                                      " design files; the first " + std::to_string(kMaxDesignFiles) +
                                      " by name are listed");
        }
        if (shown > kMaxFolderEntries) {
            trace(TCSI::TL_ERROR, "folder " + folderName + " holds " + std::to_string(entryCount) +
                                      " entries; the first " + std::to_string(kMaxFolderEntries) +
                                      " by name are listed");
        }
    }
    for (const FirstByName::Named& item : listed) {
        const std::string path = childPath(item.name);
        if (item.isFolder) {
            addScanned(
                new PCC::CCatalogFolder(item.name, folder(), new CWin32FsNodeFactory(path, filter(), designCard_)));
            continue;
        }
        auto* entry = new PCC::CCatalogEntry(item.name, folder());
        addScanned(entry);
        if (designCard_) readColourInformation(*entry, path);
    }
    publishChildren();
    return children();
}

PCC::NodePtr CWin32FsNodeFactory::createEntry(const std::string& name) {
    if (!SDDI::isValidNodeName(name) || refusedOnDisk(childPath(name))) return {};
    return SDDI::CScannedNodeFactory::createEntry(name);
}

PCC::NodePtr CWin32FsNodeFactory::createEntryWithProperties(const std::string& name, const PARI::IParameterSet&) {
    trace(TCSI::TL_INFO, "properties are ignored");
    return createEntry(name);
}

PCC::FolderPtr CWin32FsNodeFactory::createFolder(const std::string& name) {
    if (!SDDI::isValidNodeName(name) || refusedOnDisk(childPath(name))) return {};
    const std::string path = childPath(name);
    if (!platform::fs::createDirectory(hostPath(path))) return {};
    auto* child = new PCC::CCatalogFolder(name, folder(), new CWin32FsNodeFactory(path, filter(), designCard_));
    addScanned(child);
    return PCC::FolderPtr(child);
}

bool CWin32FsNodeFactory::deleteEntry(const std::string& name) {
    rescan_ = SDDI::isValidNodeName(name) && platform::fs::removeFile(hostPath(childPath(name)));
    return rescan_;
}

bool CWin32FsNodeFactory::deleteFolder(const std::string& name) {
    rescan_ = SDDI::isValidNodeName(name) && platform::fs::removeDirectory(hostPath(childPath(name)));
    return rescan_;
}

}  // namespace SDDWin32
