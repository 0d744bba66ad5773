#pragma once
// The process-wide cache of open ZIP archives. Every container operation runs
// under the handler's re-entrant lock; a member reader holds the lock from its
// creation to its deletion.
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "fsai/ifileenumerator.h"
#include "fsai/ireader.h"
#include "mmu/cgenericrcptr.h"
#include "platform/recursivemutex.h"
#include "seri/ifilecontainer.h"

namespace PLA {

class CZIPFileContainer;

class CZIPFileHandler {
public:
    // Distinct archive paths kept at once; further paths are refused.
    static constexpr std::size_t MAX_CONTAINERS = 256;

    class CZIPFileContainerProxy : public SERI::IFileContainer {
    public:
        class CZIPFileReaderProxy : public FSAI::IReader {
        public:
            CZIPFileReaderProxy(CZIPFileHandler& handler, const MMU::CGenericRcPtr<FSAI::IReader>& reader);
            ~CZIPFileReaderProxy() override;
            int32_t tell() override { return reader_->tell(); }
            bool isGood() override { return reader_->isGood(); }
            uint32_t read(void* buffer, uint32_t count) override { return reader_->read(buffer, count); }
            bool seek(int32_t offset, int32_t origin) override { return reader_->seek(offset, origin); }

        private:
            CZIPFileHandler& handler_;
            MMU::CGenericRcPtr<FSAI::IReader> reader_;
        };

        CZIPFileContainerProxy(CZIPFileHandler& handler, CZIPFileContainer& container);
        ~CZIPFileContainerProxy() override;
        void close() override;
        int32_t getFileSize(const char* member) override;
        bool getChecksum(const char* member, uint32_t& crc) override;
        FSAI::FileEnumeratorPtr enumerate(const std::string& pattern) override;
        MMU::CGenericRcPtr<FSAI::IReader> openReader(const char* member) override;
        bool open() override;

    private:
        CZIPFileHandler& handler_;
        CZIPFileContainer& container_;
    };

    CZIPFileHandler();
    ~CZIPFileHandler();
    CZIPFileHandler(const CZIPFileHandler&) = delete;
    CZIPFileHandler& operator=(const CZIPFileHandler&) = delete;

    static CZIPFileHandler* getInstance();
    // A proxy on the cached container of the path; empty without a handler.
    static MMU::CGenericRcPtr<SERI::IFileContainer> openContainer(const std::string& path);
    // The two operations registered for the container kind "zip".
    static MMU::CGenericRcPtr<SERI::IFileContainer> openZipContainer(const char* archivePath);
    static void releaseZipContainers(const char* archivePath);
    // Closes the container of the path, or every container for an empty path.
    static void releaseContainer(const std::string& path);

    void lock() { mutex_.lock(); }
    bool tryLock() { return mutex_.tryLock(); }
    void unlock() { mutex_.unlock(); }

private:
    platform::RecursiveMutex mutex_;
    std::map<std::string, std::unique_ptr<CZIPFileContainer>> containers_;
};

}  // namespace PLA
