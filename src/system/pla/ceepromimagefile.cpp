#include "pla/ceepromimagefile.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsai/iwriter.h"
#include "fsawin32/cfileaccessfactory.h"
#include "pla/platrace.h"
#include "platform/filesystem.h"

namespace PLA {

namespace {
// The size of the file as the reader sees it, or -1.
int32_t sizeOf(FSAI::IReader& reader) {
    if (!reader.seek(0, 2)) return -1;
    const int32_t size = reader.tell();
    return reader.seek(0, 0) ? size : -1;
}
}  // namespace

CEepromImageFile::CEepromImageFile(const std::string& path) : path_(path) {}

void CEepromImageFile::examine(FSAI::IAbstractFactory& files) {
    examined_ = true;
    std::string problem;
    {
        std::unique_ptr<FSAI::IReader> reader(files.openReader(false, path_));
        if (reader && reader->isGood()) {
            const int32_t size = sizeOf(*reader);
            if (size < 0)
                problem = "cannot be read";
            else if (size != 0 && static_cast<uint32_t>(size) != SIZE)
                problem = "has " + std::to_string(size) + " bytes, not " + std::to_string(SIZE);
        } else {
            problem = "is not a readable file of the working folder";
        }
    }
    auto* host = dynamic_cast<FSAWin32::CFileAccessFactory*>(&files);
    if (problem.empty() || host == nullptr) return;
    // A missing image is no problem: keeping aside finds nothing to move.
    const std::string kept = host->keepAside(path_);
    if (!kept.empty()) {
        trace(TCSI::TL_ERROR,
              "EEPROM image \"" + path_ + "\" " + problem + "; kept as \"" + kept + "\", a fresh image is made");
        return;
    }
    if (files.exists(path_)) {
        unusable_ = true;
        trace(TCSI::TL_ERROR, "EEPROM image \"" + path_ + "\" " + problem + " and cannot be kept aside; not used");
    }
}

bool CEepromImageFile::load(std::string& image) {
    image.assign(SIZE, '\xFF');
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) return false;
    if (!examined_) examine(*files);
    if (unusable_) return false;
    std::unique_ptr<FSAI::IReader> reader(files->openReader(false, path_));
    if (!reader || !reader->isGood()) return !files->exists(path_);
    const int32_t size = sizeOf(*reader);
    if (size < 0) return false;
    const uint32_t count = std::min<uint32_t>(static_cast<uint32_t>(size), SIZE);
    return count == 0 || reader->read(image.data(), count) == count;
}

bool CEepromImageFile::store(const std::string& image) {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr || unusable_) return false;
    if (auto* host = dynamic_cast<FSAWin32::CFileAccessFactory*>(files)) {
        auto path = host->resolve(path_);
        return path && platform::fs::writeFileAtomic(*path, image.data(), image.size());
    }
    std::unique_ptr<FSAI::IWriter> writer(files->openWriter(false, path_, true));
    return writer && writer->isGood() &&
           writer->write(image.data(), static_cast<uint32_t>(image.size())) == image.size() && writer->isGood();
}

void CEepromImageFile::read(uint32_t address, void* buffer, uint32_t count, IEepromBusClientCB* callback) {
    std::string image;
    if (address > SIZE || count > SIZE - address || !load(image)) {
        callback->onTransferFailed(0);
        return;
    }
    std::memcpy(buffer, image.data() + address, count);
    callback->onReadDone();
}

void CEepromImageFile::write(uint32_t address, const void* buffer, uint32_t count, IEepromBusClientCB* callback) {
    std::string image;
    if (address > SIZE || count > SIZE - address || !load(image)) {
        callback->onTransferFailed(0);
        return;
    }
    std::memcpy(image.data() + address, buffer, count);
    if (store(image))
        callback->onWriteDone();
    else
        callback->onTransferFailed(0);
}

}  // namespace PLA
