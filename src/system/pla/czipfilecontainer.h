#pragma once
// One ZIP archive: its member table read from the central directory, member
// readers located through their local headers, and listings by pattern.
#include <cstdint>
#include <string>
#include <vector>

#include "fsai/cfileentry.h"
#include "fsai/ifileenumerator.h"
#include "mmu/cgenericrcptr.h"
#include "seri/ifilecontainer.h"

namespace FSAI {
class IReader;
}

namespace PLA {

class CZIPFileContainer : public SERI::IFileContainer {
public:
    static constexpr uint32_t MAX_NAME = 127;
    // Members larger than this, or deflated members larger than 1 MiB that
    // expand more than MAX_RATIO times, are refused.
    static constexpr uint32_t DEFAULT_MAX_MEMBER_SIZE = 256u * 1024u * 1024u;
    static constexpr uint32_t DEFAULT_MAX_RATIO = 500;

    struct CMember {
        std::string name;  // lower case
        uint16_t method = 0;
        uint16_t flags = 0;
        uint32_t compressedSize = 0;
        uint32_t uncompressedSize = 0;
        uint32_t crc = 0;
        uint32_t localHeaderOffset = 0;  // without the prefix
    };

    class CFileEnumerator : public FSAI::IFileEnumerator {
    public:
        explicit CFileEnumerator(std::vector<FSAI::CFileEntry> entries) : entries_(std::move(entries)) {}
        FSAI::CFileEntry next() override;
        bool isValid() override { return cursor_ < entries_.size(); }

    private:
        std::vector<FSAI::CFileEntry> entries_;
        std::size_t cursor_ = 0;
    };

    explicit CZIPFileContainer(const std::string& path);
    ~CZIPFileContainer() override;
    CZIPFileContainer(const CZIPFileContainer&) = delete;
    CZIPFileContainer& operator=(const CZIPFileContainer&) = delete;

    // Frees the member table and lets go of the archive file.
    void close() override;
    // The member's size; 0 when it is not there or the archive cannot be read.
    int32_t getFileSize(const char* member) override;
    // The member's CRC-32 from the directory; false when it is not there.
    bool getChecksum(const char* member, uint32_t& crc) override;
    // Members matching "*", "*suffix", "prefix*" or an exact name; empty when none.
    FSAI::FileEnumeratorPtr enumerate(const std::string& pattern) override;
    // A reader on the member; empty when it is not there or cannot be read safely.
    MMU::CGenericRcPtr<FSAI::IReader> openReader(const char* member) override;
    // Reads the directory once; true when the archive is readable.
    bool open() override;

    bool isOpen() const { return open_; }
    const std::string& getPath() const { return path_; }
    const std::vector<CMember>& getMembers() const { return members_; }

    static void setLimits(uint32_t maxMemberSize, uint32_t maxRatio);

private:
    bool readDirectory();
    const CMember* findMember(const std::string& name) const;
    bool acceptable(const CMember& m) const;
    void refuse(const std::string& why);

    std::string path_;
    MMU::CGenericRcPtr<FSAI::IReader> file_;
    std::vector<CMember> members_;
    bool open_ = false;
    uint32_t endRecord_ = 0;
    uint32_t prefix_ = 0;
    uint32_t directoryOffset_ = 0;
    uint32_t directorySize_ = 0;
    uint32_t fileSize_ = 0;
};

}  // namespace PLA
