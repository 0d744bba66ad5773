#include "pla/czipclassclass.h"

#include <memory>

#include "fsai/iabstractfactory.h"
#include "fsai/iwriter.h"
#include "pla/cclassclass.h"
#include "pla/czipfilecontainer.h"
#include "pla/czipfilehandler.h"
#include "pla/platrace.h"
#include "seri/attributes.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cstringbufferreader.h"
#include "seri/cobj2xmlenvstreamer.h"
#include "seri/cstringbufferwriter.h"
#include "seri/cutilities.h"
#include "seri/cxmlenv2objstreamer.h"
#include "seri/icomplextypefactory.h"
#include "seri/isercontext.h"
#include "fatal/assertionfailed.h"

namespace PLA {

namespace {

bool readMember(const std::string& archive, const std::string& member, SERI::IComplexType* object) {
    auto container = CZIPFileHandler::openContainer(archive);
    if (container.isNull() || !container->open()) return false;
    auto reader = container->openReader(member.c_str());
    if (reader.isNull()) return false;
    std::string text;
    char buffer[4096];
    for (uint32_t n; (n = reader->read(buffer, sizeof buffer)) > 0;) {
        text.append(buffer, n);
        if (text.size() > CClassClass::MAX_IMPORT_SIZE) return false;
    }
    if (text.size() != static_cast<uint32_t>(container->getFileSize(member.c_str()))) return false;
    std::vector<SERI::IReference*> references;
    SERI::CXMLENV2ObjStreamer streamer(text.data(), static_cast<int32_t>(text.size()), &references);
    streamer.readComplexType(object);
    return streamer.getState() == SERI::IStreamer::eGood;
}
}  // namespace

CZIPClassClass::CZIPClassClass() = default;

CZIPClassClass::CZIPClassClass(const std::string& name, const std::string& directory, const std::string& archiveName,
                               const std::string& importFileName, const std::string& fileExt)
    : name_(name),
      directory_(directory),
      archiveName_(archiveName),
      importFileName_(importFileName),
      fileExt_(fileExt) {}

void CZIPClassClass::describeAttributes(SERI::ISerContext& context) {
    SERI::addAttribute(context, "Name", name_);
    SERI::addAttribute(context, "Directory", directory_);
    SERI::addAttribute(context, "ArchiveName", archiveName_);
    SERI::addAttribute(context, "ImportFileName", importFileName_);
    SERI::addAttribute(context, "FileExt", fileExt_);
}

SERI::IInputStreamer& CZIPClassClass::read(SERI::IInputStreamer& streamer) {
    IClassClass::read(streamer);
    SERI::CUtilities::toUpper(name_);
    return streamer;
}

bool CZIPClassClass::validate() {
    bool ok = !name_.empty() && isSingleComponent(archiveName_) && fileExt_.find_first_of("/\\") == std::string::npos;
    std::string d = directory_;
    for (char& c : d)
        if (c == '\\') c = '/';
    if (!d.empty() &&
        (d[0] == '/' || d.find(':') != std::string::npos || ("/" + d + "/").find("/../") != std::string::npos))
        ok = false;
    if (!ok) trace(TCSI::TL_ERROR, "CZIPClassClass " + name_ + " refused: names leave the working folder");
    return ok;
}

std::string CZIPClassClass::makeFileName(SERI::IComplexType* object) {
    return std::string(object->getClassName()) + std::to_string(object->getObjectId()) + fileExt_;
}

bool CZIPClassClass::loadObject(SERI::IComplexType*& object, uint16_t objectId, SERI::IComplexTypeFactory* factory,
                                const char* fileName) {
    if (!object) {
        TQX_CHECK(factory != nullptr);
        object = factory->create(name_);
        if (!object) return false;
        object->setObjectId(objectId);
    }
    std::string file = fileName && *fileName ? std::string(fileName) : makeFileName(object);
    if (auto cut = file.find_last_of("/\\"); cut != std::string::npos) file = file.substr(cut + 1);
    if (!isSingleComponent(file)) return false;
    // Import files of the working folder are the object files themselves here; nothing is copied.
    std::string local = file;
    if (!directory_.empty() && directory_[0] != '\\' && directory_[0] != '/') {
        local = directory_;
        if (local.back() != '\\' && local.back() != '/') local += '\\';
        local += file;
    }
    std::vector<SERI::IReference*> references;
    if (CClassClass::readXmlEnvFile(local, object, &references)) return true;
    if (readMember(archiveName_, file, object)) return true;
    trace(TCSI::TL_ERROR, "Failed to load File: " + archiveName_ + "|" + file);
    return false;
}

bool CZIPClassClass::storeObject(SERI::IComplexType* object) {
    if (!object) return false;
    const std::string file = makeFileName(object);
    if (!isSingleComponent(file)) return false;
    std::string text = "<root>\r\n";
    {
        SERI::CStringBufferWriter writer(&text, nullptr, 0x7FFFFFFF);
        SERI::CObj2XMLENVStreamer streamer(&writer, nullptr);
        streamer.writeComplexType(object);
        streamer.flush();
        if (streamer.getState() != SERI::IStreamer::eGood) return false;
    }
    text += "</root>\r\n";
    return CClassClass::writeFileSafely(file, text);
}

}  // namespace PLA
