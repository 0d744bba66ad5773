#pragma once
// The process-wide file access facade: every file and folder operation of the
// program goes through the published instance.
#include <cstdint>
#include <string>

#include "fsai/ifileenumerator.h"

namespace FSAI {

class IReader;
class IWriter;

class IAbstractFactory {
public:
    virtual ~IAbstractFactory() = default;

    virtual bool createDirectory(const std::string& path) = 0;
    virtual bool removeDirectory(const std::string& path) = 0;
    virtual bool exists(const std::string& path);
    virtual bool deleteFile(const std::string& path) = 0;
    virtual bool moveFile(const std::string& from, const std::string& to) = 0;
    virtual bool isReadOnly() { return false; }
    virtual std::string getBootloaderVersion() { return "Undefined Bootloader Version"; }
    virtual uint64_t getFreeSpace(const std::string& path) = 0;
    virtual std::string getMachineId() { return "No Id"; }
    virtual uint64_t getTotalSpace(const std::string& path) = 0;
    virtual bool reservedQueryA() = 0;
    virtual bool reservedQueryB() { return false; }
    virtual MMU::CRcPtr<IFileEnumerator> enumerate(const std::string& pattern) = 0;
    // New reader or writer owned by the caller, who tests isGood() first.
    virtual IReader* openReader(bool outsideFlash, const std::string& path) = 0;
    virtual IWriter* openWriter(bool outsideFlash, const std::string& path, bool truncate) = 0;

    static void setInstance(IAbstractFactory* facade);  // fatal when one is already published
    static IAbstractFactory* getInstance();
    static void deleteInstance();
    static void toForwardSlashes(std::string& path);
    // The path's last name is one of the program's own files of the working
    // folder, which nothing from outside may write, rename or delete: the
    // record archives with their "xx"/"yy" companions and the class catalogue
    // (".oba"), the script and resource archives (".zip"), "EEPROM",
    // "ParamEEPromBackup.bin", "ThreadOwnerData.xml", "checkreadwrite.txt",
    // the stored log, and the catalogue import files (an existing ".xml" of
    // that name). Names are compared without regard to case.
    static bool isOwnFile(const std::string& path);
};

}  // namespace FSAI
