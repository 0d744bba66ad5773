#include "sddwin32/cwin32fsnodefactory.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bti/cbytearray.h"
#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogentry.h"
#include "pcc/ccatalogfolder.h"
#include "platform/filesystem.h"
#include "sddi/nodenames.h"
#include "sddwin32/sddwin32trace.h"

namespace SDDWin32 {

namespace {

constexpr uint16_t kColourInformation = 79;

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
    std::vector<platform::fs::DirEntry> items = platform::fs::list(hostPath(path_ + "\\*"), nullptr, kMaxFolderEntries);
    if (items.size() > kMaxFolderEntries) {
        items.resize(kMaxFolderEntries);
        trace(TCSI::TL_ERROR, "folder " + hostPath(path_) + " holds more than " + std::to_string(kMaxFolderEntries) +
                                  " entries; the first " + std::to_string(kMaxFolderEntries) + " read are listed");
    }
    // The design files beyond the limit are the last ones by name.
    if (designCard_) {
        std::sort(items.begin(), items.end(),
                  [](const platform::fs::DirEntry& a, const platform::fs::DirEntry& b) { return a.name < b.name; });
    }
    size_t designs = 0;
    for (const platform::fs::DirEntry& item : items) {
        if (item.name == "." || item.name == "..") continue;
        const std::string path = childPath(item.name);
        // A link could lead out of the card.
        const auto attributes = platform::fs::attributes(hostPath(path));
        if (!attributes || attributes->isSymlink) continue;
        if (item.isDirectory) {
            addScanned(
                new PCC::CCatalogFolder(item.name, folder(), new CWin32FsNodeFactory(path, filter(), designCard_)));
        } else if (!designCard_) {
            addScanned(new PCC::CCatalogEntry(item.name, folder()));
        } else if (isDesignFile(item.name) && ++designs <= kMaxDesignFiles) {
            auto* entry = new PCC::CCatalogEntry(item.name, folder());
            addScanned(entry);
            readColourInformation(*entry, path);
        }
    }
    if (designs > kMaxDesignFiles) {
        trace(TCSI::TL_ERROR, "folder " + hostPath(path_) + " holds " + std::to_string(designs) +
                                  " design files; the first " + std::to_string(kMaxDesignFiles) +
                                  " by name are listed");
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
