#pragma once
// Reads a firmware file, Intel HEX records in the working folder, into flash
// pages of the class-wide page size. The reading succeeds only when it ends at
// the end-of-file record and every page holds an even number of bytes, at most
// 256 and all of them within the foot's 16-bit word address space; a page with
// no data byte (the end record's own) is dropped. A failed reading leaves no
// page.
#include <string>
#include <vector>

namespace ASL {

class CPage;

class CFirmwareFile {
public:
    static constexpr int32_t kMaxPageWords = 128;
    static constexpr uint32_t kMaxFirmwareBytes = 131072;
    // The longest file read: the largest image in records of two bytes (17
    // characters each), with room to spare; a longer one is not read.
    static constexpr uint32_t kMaxFileBytes = 2 * 1024 * 1024;

    // Appends the pages to the empty list; false when the file could not be read.
    static bool read(const std::string& fileName, std::vector<CPage*>& pages);
};

}  // namespace ASL
