#include "tcsi/cnullwriter.h"

#include "mmu/cpagedpool.h"
#include "fatal/assertionfailed.h"

namespace TCSI {

namespace {
MMU::CPagedPool& nullWriterPool() {
    static auto* writers = new MMU::CPagedPool(sizeof(CNullWriter));  // kept to the end of the run
    return *writers;
}
}  // namespace

void* CNullWriter::operator new(std::size_t size) {
    TQX_CHECK(size == sizeof(CNullWriter));
    return nullWriterPool().allocate();
}

void CNullWriter::operator delete(void* address) { nullWriterPool().free(address); }

}  // namespace TCSI
