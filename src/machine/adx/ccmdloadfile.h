#pragma once
// "LoadFile": a file's bytes, after the head record "LoadResult" with its name,
// type, read-only flag and colour information.
#include <memory>

#include "adx/adxlimits.h"
#include "adx/cdesignbytes.h"
#include "adx/cstoragecmd.h"

namespace ADX {

class CCmdLoadFile : public CStorageCmd {
public:
    using CDesignData = CDesignBytes;

    static constexpr int32_t kNoDesignData = 10;

    CCmdLoadFile(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength);

    bool execute() override;
    const char* getName() const override { return "LoadFile"; }
    std::string getDataHead() override { return response_; }
    bool hasData() override { return true; }
    void writeResponseStream(MMU::CGenericRcPtr<BTI::ITypedWriter> writer) override;

    void logicDeviceReceiveReader(const SDDI::ReaderPtr& reader) override;
    using CStorageCmd::visitEntry;
    using CStorageCmd::visitFolder;
    void visitEntry(const PCC::NodePtr& entry) override;
    void visitFolder(const PCC::FolderPtr& folder) override;

private:
    std::string path_;
    std::string entryType_;
    std::string designInfo_;
    bool readOnly_ = true;
    std::unique_ptr<CDesignData> designData_;
};

}  // namespace ADX
