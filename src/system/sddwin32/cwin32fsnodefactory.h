#pragma once
// The child-node factory of one folder of a card device: it scans the folder
// on disk whenever its children are asked for, until a deletion in it fails.
// Sub-folders become folders; files, or on a design card the design files
// ".exp" and ".dst" with their colour companions, become entries (at most
// kMaxDesignFiles of them), in name order. Links are never shown.
#include <cstddef>
#include <string>

#include "sddi/cscannednodefactory.h"

namespace SDDWin32 {

class CWin32FsNodeFactory : public SDDI::CScannedNodeFactory {
public:
    // The design files one folder of a design card lists (each one a picture in the
    // design browser, with a colour companion of up to 64 KiB): further ones, in
    // name order, are left out with one Error line.
    static constexpr size_t kMaxDesignFiles = 500;
    // The entries one folder lists at most (its folders and the files the card
    // shows): further ones, in name order, are left out with one Error line.
    static constexpr size_t kMaxFolderEntries = 10000;
    // The names of one folder read at most: only names are read, so that a
    // listing of a huge folder still costs little. Beyond them the folder is
    // listed from those read, with one Error line.
    static constexpr size_t kMaxFolderNames = 1000000;

    CWin32FsNodeFactory(const std::string& path, SDDI::CNodeProperties* filter, bool designCard);

    // No entry or folder where the card holds a link, or anything else but a
    // regular file or a folder, under that name (one Error line).
    PCC::NodePtr createEntry(const std::string& name) override;
    PCC::NodePtr createEntryWithProperties(const std::string& name, const PARI::IParameterSet& properties) override;
    PCC::FolderPtr createFolder(const std::string& name) override;
    Children& loadChildren() override;
    bool deleteEntry(const std::string& name) override;
    bool deleteFolder(const std::string& name) override;

    // A design file's name, compared without regard to case.
    static bool isDesignFile(const std::string& name);
    // Sets the colour information of the companion ".inf" of the design file
    // at path (a facade path) on the entry; a missing, empty, short or
    // oversized companion leaves it without.
    static void readColourInformation(PCC::CCatalogNode& entry, const std::string& path);

private:
    std::string childPath(const std::string& name) const { return path_ + "\\" + name; }

    bool designCard_;
    std::string path_;
    bool rescan_ = true;
};

}  // namespace SDDWin32
