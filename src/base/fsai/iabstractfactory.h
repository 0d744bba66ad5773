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

    // The folder of the working folder that holds the authored import files as
    // built: what an object whose stored data is lost starts again from.
    static constexpr const char* FACTORY_FOLDER = "Factory";
    // What the name of a damaged file kept aside ends in: "<name>.damaged",
    // then "<name>.damaged-2" and so on.
    static constexpr const char* KEPT_ASIDE_SUFFIX = ".damaged";

    // The path relative to the working folder as it resolves there: here the
    // path itself with forward slashes; a facade on a file system follows the
    // links of the part that exists and takes the names found without regard
    // to case. Empty when the path leads out of the working folder.
    virtual std::string workingPath(const std::string& path);

    // The path names what nothing from outside may write, rename or delete:
    // by its last name, as given or as it resolves, one of the program's own
    // files of the working folder (the record archives with their "xx"/"yy"
    // companions and the class catalogue (".oba"), the script and resource
    // archives (".zip"), "EEPROM", "ParamEEPromBackup.bin",
    // "ThreadOwnerData.xml", "checkreadwrite.txt", the stored log, the
    // catalogue import files (an existing ".xml" of that name)) or a damaged
    // file kept aside; or, as it resolves, the factory folder or a path in it.
    // Names are compared without regard to case.
    static bool isOwnFile(const std::string& path);
    // The name is one a damaged file is kept aside under.
    static bool isKeptAsideName(const std::string& name);
};

}  // namespace FSAI
