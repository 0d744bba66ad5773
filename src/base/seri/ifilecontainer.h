#pragma once
// An opened archive whose members can be listed and read, and the registry
// that opens archives by type and members by "archive|member" paths.
#include <cstdint>
#include <map>
#include <string>

#include "fsai/ifileenumerator.h"
#include "mmu/cgenericrcptr.h"

namespace FSAI {
class IReader;
}

namespace SERI {

class IFileContainer {
public:
    using OpenFunction = MMU::CGenericRcPtr<IFileContainer> (*)(const char* archivePath);
    using ReleaseFunction = void (*)(const char* archivePath);

    class CFactory {
    public:
        virtual ~CFactory() = default;
        // An empty path releases every type's archives.
        virtual void release(const std::string& path);
        virtual MMU::CGenericRcPtr<IFileContainer> openContainer(const std::string& archivePath);

        static CFactory& getInstance();
        // Type names compare in lower case; a second registration is a broken precondition.
        void registerContainerType(const std::string& typeName, OpenFunction open, ReleaseFunction release);
        // A reader of the member named by "archive|member", or an empty pointer.
        MMU::CGenericRcPtr<FSAI::IReader> open(const std::string& combinedPath);

    private:
        static std::string typeOf(const std::string& path);

        std::map<std::string, ReleaseFunction> releaseFunctions_;
        std::map<std::string, OpenFunction> openFunctions_;
    };

    virtual ~IFileContainer() = default;
    virtual void close() = 0;
    virtual int32_t getFileSize(const char* memberName) = 0;
    virtual FSAI::FileEnumeratorPtr enumerate(const std::string& pattern) = 0;
    virtual MMU::CGenericRcPtr<FSAI::IReader> openReader(const char* memberName) = 0;
    virtual bool open() = 0;
    // The CRC-32 the archive records for the member's bytes; false when it records none or has no
    // such member.
    virtual bool getChecksum(const char* /*memberName*/, uint32_t& /*crc*/) { return false; }
};

}  // namespace SERI
