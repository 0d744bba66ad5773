#pragma once
// The reader through which the embroidery side takes a stitched-out design
// straight from the host's request: reading it, or dropping the reader unread,
// tells the storing command (through its link, so a command already deleted is
// told nothing and its request is no longer read).
#include <memory>

#include "adx/cstoragecmd.h"
#include "bti/itypedreader.h"
#include "mmu/cgenericrcptr.h"
#include "sddi/cdevicecatalogreader.h"

namespace SERI {
class CTextFileInput;
}

namespace ADX {

class CAdxEmmReader : public SDDI::CDeviceCatalogReader {
public:
    // Takes over one expected answer of the link (CStorageCmd::client), which
    // it gives back when it goes.
    CAdxEmmReader(const MMU::CGenericRcPtr<BTI::ITypedReader>& request, CStorageCmd::CLink* doneCallback);
    ~CAdxEmmReader() override;
    CAdxEmmReader(const CAdxEmmReader&) = delete;
    CAdxEmmReader& operator=(const CAdxEmmReader&) = delete;

    const char* getClassName() override { return "CAdxEmmReader"; }
    SERI::IInputStreamer& read(SERI::IInputStreamer& streamer) override { return streamer; }
    SERI::IOutputStreamer& write(SERI::IOutputStreamer& streamer) override { return streamer; }
    // The object reads itself from the bytes after the request's fields.
    bool readObject(SERI::ISerializable& object) override;

private:
    CStorageCmd::CLink* link_;
    bool told_ = false;
    std::unique_ptr<SERI::CTextFileInput> input_;
};

}  // namespace ADX
