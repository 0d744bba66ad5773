#include "adx/ccmdbase.h"

#include <algorithm>
#include <atomic>
#include <climits>

#include "adx/adxtrace.h"
#include "adx/cmessage.h"
#include "adx/iadxdonecallback.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ifileenumerator.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalogfolder.h"
#include "pcc/ccatalognode.h"
#include "seri/cutilities.h"

namespace ADX {

namespace {

std::atomic<uint32_t> gNextSerial{1};

constexpr int32_t kSewCombinationNumber = 43;
constexpr int32_t kEbyIsFontFile = 46;
constexpr int32_t kEbyDesignColorInformation = 79;
constexpr int32_t kSewDesignVersion = 168;

bool isKeptName(const std::string& part) { return part == "MyDesign" || part == "EbyAlphabets" || part == "Motifs"; }

}  // namespace

bool CCmdBase::CHandle::finish(int32_t code) {
    std::lock_guard<std::mutex> guard(lock_);
    if (command_ == nullptr) return false;
    command_->finish(code);
    return true;
}

bool CCmdBase::CHandle::isAlive() {
    std::lock_guard<std::mutex> guard(lock_);
    return command_ != nullptr;
}

CCmdBase::CCmdBase() : serial_(gNextSerial.fetch_add(1)), handle_(std::make_shared<CHandle>()) {
    if (serial_ == 0) serial_ = gNextSerial.fetch_add(1);  // 0 stands for the service's own reports
    handle_->command_ = this;
}

CCmdBase::~CCmdBase() { CCmdBase::detach(); }

void CCmdBase::CDeleter::operator()(CCmdBase* command) const {
    if (command == nullptr) return;
    command->detach();
    delete command;
}

void CCmdBase::detach() {
    std::lock_guard<std::mutex> guard(handle_->lock_);
    handle_->command_ = nullptr;
}

std::string CCmdBase::getDataHead() {
    static const std::string kError = "error";
    return kError;
}

void CCmdBase::writeResponseStream(MMU::CGenericRcPtr<BTI::ITypedWriter>) {}

void CCmdBase::finish(int32_t code) {
    if (finished_) return;
    finished_ = true;
    if (code != 0) message_ = code;
    succeeded_ = code == 0;
    if (holds_ > 0) {
        reportHeld_ = true;
        return;
    }
    if (doneCallback_ != nullptr) doneCallback_->onCommandDone(code == 0, serial_);
}

void CCmdBase::releaseDone() {
    if (--holds_ > 0 || !reportHeld_) return;
    reportHeld_ = false;
    if (doneCallback_ != nullptr) doneCallback_->onCommandDone(succeeded_, serial_);
}

MMU::CRcPtr<PCC::CCatalogFolder> CCmdBase::getFolder() const { return folder_; }

void CCmdBase::setFolder(const MMU::CRcPtr<PCC::CCatalogFolder>& folder) {
    if (folder_.get() == nullptr) folder_ = folder;
}

void CCmdBase::skipRequest() {
    if (request_.get() != nullptr)
        request_->setCurrentPos(static_cast<int32_t>(std::min<uint32_t>(messageSize_, INT32_MAX)));
}

void CCmdBase::buildStatusResponse(std::string& out, bool result) const {
    const std::size_t fields = CMessage::beginRecord(out, "Status");
    CMessage::appendField(out, "Result", result ? "true" : "false");
    std::string code;
    CMessage::appendUInt32(code, static_cast<uint32_t>(message_));
    CMessage::appendField(out, "Message", code);
    CMessage::patchLength(out, fields);
}

std::string& CCmdBase::responseOrStatus(std::string& out) const {
    if (response_.empty()) {
        buildStatusResponse(out, false);
    } else {
        out = response_;
    }
    return out;
}

void CCmdBase::normalizePath(std::string& path) {
    std::replace(path.begin(), path.end(), '\\', '/');
    for (std::size_t at = path.find("//"); at != std::string::npos; at = path.find("//")) path.erase(at, 1);
    if (!path.empty() && path.back() == '/') path.pop_back();
}

void CCmdBase::adjustPath(std::string& path) {
    {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get()) *w << "CCmdBase::adjustPath orig <" << path << ">";
    }
    const std::size_t slash = path.find('/');
    if (slash != std::string::npos) {
        std::string first = path.substr(0, slash);
        std::string rest = path.substr(slash + 1);
        if (!isKeptName(first)) SERI::CUtilities::toUpper(first);
        SERI::CUtilities::toUpper(rest);
        path = first + "/" + rest;
    } else if (!isKeptName(path)) {
        SERI::CUtilities::toUpper(path);
    }
    auto writer = trace.writer(TCSI::TL_INFO);
    if (BTI::ITypedWriter* w = writer.get()) *w << "CCmdBase::adjustPath new  <" << path << ">";
}

bool CCmdBase::entryExists(const std::string& device, const PCC::CCatalogFolder*, const std::string& name) {
    if (device != "EmbroideryUserDesigns") {
        trace(TCSI::TL_WARNING, "CCmdBase::entryExists: returning always false.");
        return false;
    }
    {
        auto writer = trace.writer(TCSI::TL_INFO);
        if (BTI::ITypedWriter* w = writer.get())
            *w << "CCmdBase::entryExists: check if already exists <" << name << ">";
    }
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) {
        trace(TCSI::TL_ERROR, "CCmdBase::entryExists: error accessing file system.");
        return false;
    }
    FSAI::FileEnumeratorPtr listing = files->enumerate("*");
    if (listing.get() == nullptr) return false;
    for (FSAI::CFileEntry entry = listing->next(); !entry.name.empty(); entry = listing->next()) {
        SERI::CUtilities::toUpper(entry.name);
        if (entry.name == name) return true;
    }
    return false;
}

std::string& CCmdBase::getEntryKind(std::string& out, const PCC::CCatalogNode& node) {
    auto isTrue = [&node](int32_t id) {
        MMU::CRcPtr<PARI::CParameter> property = node.getProperty(id);
        if (property.get() == nullptr) return false;
        const PARI::CVariant* value = property->getValue(PARI::CParameter::TEMP, true);
        return value != nullptr && value->isBool() && value->asBool();
    };
    std::string upper = node.getName();
    SERI::CUtilities::toUpper(upper);
    if (node.hasProperty(kEbyIsFontFile) && isTrue(kEbyIsFontFile)) {
        out = "alphabet";
    } else if (node.hasProperty(kEbyDesignColorInformation) ||
               (upper.size() >= 4 && upper.compare(upper.size() - 4, 4, ".EXP") == 0)) {
        out = "design";
    } else if (node.hasProperty(kSewDesignVersion) || node.hasProperty(kSewCombinationNumber)) {
        out = "stiches";
    } else {
        out = "unknown";
    }
    return out;
}

bool CCmdBase::readBytes(BTI::ITypedReader& in, uint32_t length, std::string& out) {
    out.clear();
    constexpr uint32_t kChunk = 4096;
    while (out.size() < length) {
        const uint32_t want = std::min<uint32_t>(kChunk, length - static_cast<uint32_t>(out.size()));
        const std::size_t old = out.size();
        out.resize(old + want);
        const int32_t got = in.readRaw(&out[old], static_cast<int32_t>(want));
        out.resize(old + static_cast<std::size_t>(std::max(got, 0)));
        if (got < static_cast<int32_t>(want)) return false;
    }
    return true;
}

bool CCmdBase::readUInt32(BTI::ITypedReader& in, uint32_t& value) {
    unsigned char bytes[4];
    if (in.readRaw(bytes, 4) != 4) return false;
    value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
    return true;
}

void CCmdBase::skip(BTI::ITypedReader& in, uint32_t length) {
    const int64_t target = int64_t(in.getCurrentPos()) + int64_t(length);
    in.setCurrentPos(static_cast<int32_t>(std::min<int64_t>(target, INT32_MAX)));
}

void CCmdBase::readFields(BTI::ITypedReader& in, uint32_t fieldsLength, const FieldReader& onField) {
    int64_t remaining = fieldsLength;
    while (remaining > 0 && in.isValid()) {
        uint32_t tagLength = 0;
        uint32_t valueLength = 0;
        std::string tag;
        if (!readUInt32(in, tagLength) || !readBytes(in, tagLength, tag) || !readUInt32(in, valueLength)) return;
        remaining -= int64_t(tagLength) + int64_t(valueLength) + 8;
        if (!onField(tag, valueLength, in)) return;
    }
}

}  // namespace ADX
