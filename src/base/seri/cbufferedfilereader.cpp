/*
 * Opens a file by trying several ways to find it, checks its size, and then picks one inner reader
 * to which the typed operations are forwarded. The constructor does all the deciding; afterwards
 * inner_ is either set or null, and isValid() reports which. In text mode the inner reader works
 * on memory held by buffer_, so the two have to be created and released in a fixed order. Callers
 * test isValid() before reading, because inner() checks for a missing reader.
 */
#include "seri/cbufferedfilereader.h"

#include <algorithm>

#include "bti/cbytearray.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "seri/cbinaryreader.h"
#include "seri/cstringbufferreader.h"
#include "seri/ifilecontainer.h"
#include "seri/seritrace.h"
#include "fatal/assertionfailed.h"

namespace SERI {

namespace {
MMU::CGenericRcPtr<FSAI::IReader> openFile(bool location, const std::string& path) {
    FSAI::IAbstractFactory* factory = FSAI::IAbstractFactory::getInstance();
    if (factory == nullptr) return MMU::CGenericRcPtr<FSAI::IReader>();
    return MMU::CGenericRcPtr<FSAI::IReader>(factory->openReader(location, path));
}

bool good(const MMU::CGenericRcPtr<FSAI::IReader>& file) { return !file.isNull() && file->isGood(); }
}  // namespace

CBufferedFileReader::CBufferedFileReader(const std::string& fileName, const std::string& directory, int32_t mode, bool,
                                         int32_t limit) {
    std::string path = directory;
    // The directory "data" with the file "a.bin" becomes "data\a.bin"; an empty directory adds no
    // separator, so the path is then the file name alone.
    if (!path.empty() && path.back() != '\\') path += '\\';
    path += fileName;
    // Only a backslash splits off the bare name: "sub\a.bin" gives "a.bin", while "sub/a.bin"
    // stays whole.
    const size_t slash = fileName.find_last_of('\\');
    const std::string bare = slash == std::string::npos ? fileName : fileName.substr(slash + 1);

    MMU::CGenericRcPtr<FSAI::IReader> file;
    bool tried = false;
    if (bare.find('|') != std::string::npos) {
        file = IFileContainer::CFactory::getInstance().open(bare);
        tried = true;
    } else if (!(path.size() >= 2 && (path[0] == 'v' || path[0] == 'V') && path[1] == ':') &&
               path.find_first_of("\\/") != std::string::npos) {
        file = openFile(true, path);
        tried = true;
    }
    // This is reached with tried still false for a "V:" path or a name without any separator, and
    // also after a failed archive or path open.
    if (!tried || !good(file)) file = openFile(false, bare);
    if (!good(file)) return;

    // A binary file is read from the open file, bounded only by a limit of the caller's own.
    const bool ownLimit = limit < MAX_WHOLE_FILE;
    // Seeking to the end makes tell() return the size; the second seek puts reading back at the
    // first byte.
    file->seek(0, 2);
    const int32_t size = file->tell();
    file->seek(0, 0);
    // With the default limit, a text file of 70 MiB is refused and traced, but mode 3 lets it
    // through. With a limit of 1000, a file of 1001 bytes is refused in every mode and without a
    // trace. A limit above MAX_WHOLE_FILE does not raise the cap for text.
    if (size > std::min(limit, MAX_WHOLE_FILE) && (ownLimit || mode != 3)) {
        refusedSize_ = size;
        if (!ownLimit) trace(TCSI::TL_ERROR, "CBufferedFileReader: file too large: " + bare);
        return;
    }
    if (mode == 3) {
        inner_ = std::make_unique<CBinaryReader>(file);
        return;
    }
    // An empty text file leaves inner_ null and so reads as not valid, whereas mode 3 has already
    // built its reader by here.
    if (size <= 0) return;
    // One byte more than the size holds the terminator: 5 bytes of text take 6, with the zero at
    // index 5.
    buffer_.reset(new char[static_cast<size_t>(size) + 1]);
    buffer_[static_cast<size_t>(size)] = '\0';
    const uint32_t got = file->read(buffer_.get(), static_cast<uint32_t>(size));
    if (got != static_cast<uint32_t>(size)) {
        // A short read leaves the reader not good instead of ending the program.
        trace(TCSI::TL_ERROR, "CBufferedFileReader: short read of " + bare);
        buffer_.reset();
        return;
    }
    inner_ = std::make_unique<CStringBufferReader>(buffer_.get(), size);
}

CBufferedFileReader::~CBufferedFileReader() {
    // The text reader was given a raw pointer into buffer_, so it goes before the memory does.
    inner_.reset();
    buffer_.reset();
}

BTI::ITypedReader& CBufferedFileReader::inner() {
    TQX_CHECK(inner_ != nullptr);
    return *inner_;
}

int32_t CBufferedFileReader::getCurrentPos() { return inner().getCurrentPos(); }

BTI::ITypedReader& CBufferedFileReader::operator>>(uint8_t& value) {
    inner() >> value;
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::operator>>(BTI::CByteArray& value) {
    inner() >> value;
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::operator>>(uint16_t& value) {
    inner() >> value;
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::operator>>(uint32_t& value) {
    inner() >> value;
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::operator>>(std::string& value) {
    inner() >> value;
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::operator>>(int16_t& value) {
    inner() >> value;
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::operator>>(int32_t& value) {
    inner() >> value;
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::operator>>(float& value) {
    inner() >> value;
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::operator>>(double& value) {
    inner() >> value;
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::operator>>(char& value) {
    inner() >> value;
    return *this;
}

BTI::ITypedReader& CBufferedFileReader::operator>>(bool& value) {
    inner() >> value;
    return *this;
}

int32_t CBufferedFileReader::readRaw(char* data, int32_t length) { return inner().readRaw(data, length); }

int32_t CBufferedFileReader::readRaw(unsigned char* data, int32_t length) { return inner().readRaw(data, length); }

BTI::ITypedReader& CBufferedFileReader::setCurrentPos(int32_t pos) {
    inner().setCurrentPos(pos);
    return *this;
}

}  // namespace SERI
