/*
 * Carries a storage command from a path to its answer: the path is split, the device is asked for
 * by name, its catalogue is opened, and the root folder goes to the visitor handlers. Requests are
 * given the link, and the answers come back through it under its lock, one count dropped for each.
 * The walk keeps its progress in folderPath_, valid_ and atRoot_, so the path has to be split
 * before the device is looked up. Failures on the way end in finish() with a message code.
 */
#include "adx/cstoragecmd.h"

#include <algorithm>

#include "adx/adxtrace.h"
#include "bti/cbytearray.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"
#include "pcc/ccatalognode.h"
#include "sddi/cdeviceenumerator.h"
#include "sddi/idevicemgr.h"
#include "sddi/ilogicdevice.h"
#include "seri/cutilities.h"

namespace ADX {

void CStorageCmd::CLink::revoke() {
    {
        // The guard has its own block because release() may delete the link, and the mutex must be
        // unlocked before it is destroyed.
        std::lock_guard<std::recursive_mutex> guard(lock_);
        command_ = nullptr;
    }
    release();
}

void CStorageCmd::CLink::release() {
    // fetch_sub returns the count before the subtraction, so the caller that sees 1 held the last
    // share and deletes.
    if (count_.fetch_sub(1) == 1) delete this;
}

void CStorageCmd::CLink::deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) {
    // The enumerator is owned by whoever handles the call: the command if it is still there,
    // otherwise the link, which would leak it without this delete.
    if (!withCommand([&](CStorageCmd& c) { c.deviceNotificationKnownDevices(devices); })) delete devices;
    release();
}

void CStorageCmd::CLink::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) {
    answer([&](CStorageCmd& c) { c.deviceNotificationReceiveDevice(device); });
}

// An observer's notice, not an answer.
void CStorageCmd::CLink::logicDeviceCatalogChanged(const PCC::FolderPtr& folder) {
    // No release here: no expect() was made for a notice, and dropping a count would free the link
    // while an answer is still due.
    withCommand([&](CStorageCmd& c) { c.logicDeviceCatalogChanged(folder); });
}

void CStorageCmd::CLink::logicDeviceError() {
    answer([](CStorageCmd& c) { c.logicDeviceError(); });
}

void CStorageCmd::CLink::logicDeviceReceiveEntry(const PCC::NodePtr& entry) {
    answer([&](CStorageCmd& c) { c.logicDeviceReceiveEntry(entry); });
}

void CStorageCmd::CLink::logicDeviceReceiveEntryName(const std::string& name) {
    answer([&](CStorageCmd& c) { c.logicDeviceReceiveEntryName(name); });
}

void CStorageCmd::CLink::logicDeviceReceiveFolder(const PCC::FolderPtr& folder) {
    answer([&](CStorageCmd& c) { c.logicDeviceReceiveFolder(folder); });
}

void CStorageCmd::CLink::logicDeviceReceiveReader(const SDDI::ReaderPtr& reader) {
    answer([&](CStorageCmd& c) { c.logicDeviceReceiveReader(reader); });
}

void CStorageCmd::CLink::logicDeviceReceiveWriter(const SDDI::WriterPtr& writer) {
    answer([&](CStorageCmd& c) { c.logicDeviceReceiveWriter(writer); });
}

void CStorageCmd::CLink::logicDeviceSuccess() {
    answer([](CStorageCmd& c) { c.logicDeviceSuccess(); });
}

// The reader's verdicts; the reader drops its count when it goes.
void CStorageCmd::CLink::onCancel() {
    // Only forwards. The count taken for the reader stays until the reader itself calls release(),
    // so onCancel or onReadDone must not drop it as well.
    withCommand([](CStorageCmd& c) { c.onCancel(); });
}

void CStorageCmd::CLink::onReadDone() {
    withCommand([](CStorageCmd& c) { c.onReadDone(); });
}

// The new link starts with a count of 1, the command's own share, which revoke() gives back.
CStorageCmd::CStorageCmd(std::string nullText, std::string foundText)
    : nullText_(std::move(nullText)), foundText_(std::move(foundText)), link_(new CLink(this)) {}

// The qualified call runs this class's detach, since the derived part is already gone here. After
// an earlier detach, link_ is null and the revoke is skipped.
CStorageCmd::~CStorageCmd() { CStorageCmd::detach(); }

void CStorageCmd::detach() {
    if (link_ != nullptr) {
        link_->revoke();
        link_ = nullptr;
    }
    CCmdBase::detach();
}

CStorageCmd::CLink* CStorageCmd::client() {
    // Counted before the link is handed out, so even an answer that arrives during the request
    // finds its share. Call it once per request, and not after detach(), which clears link_.
    link_->expect();
    return link_;
}

std::string& CStorageCmd::getResult(std::string& out) { return responseOrStatus(out); }

void CStorageCmd::succeed() {
    buildStatusResponse(response_, true);
    finish(0);
}

void CStorageCmd::onResult(int32_t result) {
    if (result == PLAI::eResultSuccess) {
        succeed();
        return;
    }
    // A result of 5 matches none of the three cases and gives 4; the same code goes into the
    // message and to finish().
    const int32_t code = result == 0 ? 3 : result == 2 ? 7 : result == 3 ? 9 : 4;
    setMessage(code);
    buildStatusResponse(response_, false);
    finish(code);
}

void CStorageCmd::deviceNotificationKnownDevices(SDDI::CDeviceEnumerator* devices) { delete devices; }

void CStorageCmd::deviceNotificationReceiveDevice(SDDI::ILogicDevice* device) {
    if (device == nullptr) {
        if (!nullText_.empty()) trace(TCSI::TL_WARNING, nullText_);
        finish(kNoDevice);
        return;
    }
    if (!foundText_.empty()) trace(TCSI::TL_INFO, foundText_ + device->getName() + ">");
    // Stored before the catalogue is requested, because the folder may arrive on another thread
    // before openCatalog returns.
    device_ = device;
    device_->openCatalog(client());
}

void CStorageCmd::logicDeviceReceiveFolder(const PCC::FolderPtr& folder) {
    setFolder(folder);
    visitFolder(folder);
}

void CStorageCmd::visitEntry(const PCC::NodeConstPtr& entry) {
    // The const is cast off so that a derived command needs just one handler, the non-const one,
    // for both visitors.
    visitEntry(PCC::NodePtr(const_cast<PCC::CCatalogNode*>(entry.get())));
}

void CStorageCmd::visitFolder(const PCC::FolderConstPtr& folder) {
    visitFolder(PCC::FolderPtr(const_cast<PCC::CCatalogFolder*>(folder.get())));
}

std::string CStorageCmd::upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

MMU::CRcPtr<PARI::CParameter> CStorageCmd::bytesParameter(uint16_t id, const std::string& bytes) {
    // The length is cut first and the copy follows the array's length, not the text's: of 70000
    // bytes, 65535 are kept and the last 4465 dropped.
    auto* array = new BTI::CByteArray(static_cast<uint32_t>(std::min(bytes.size(), kMaxPropertyBytes)));
    std::copy(bytes.begin(), bytes.begin() + array->getLength(), array->getData());
    return MMU::CRcPtr<PARI::CParameter>(new PARI::CParameter(id, new PARI::CVariant(array)));
}

// out is written only on success; on false it keeps what the caller had in it.
bool CStorageCmd::propertyBytes(const PCC::CCatalogNode& node, uint16_t id, std::string& out) {
    MMU::CRcPtr<PARI::CParameter> property = node.getProperty(id);
    const PARI::CVariant* value = property.isNull() ? nullptr : property->getValue(PARI::CParameter::TEMP, true);
    if (value == nullptr || !value->isByteArray()) return false;
    const BTI::CByteArray& bytes = value->getByteArray();
    out.assign(reinterpret_cast<const char*>(bytes.getConstData()), bytes.getLength());
    return true;
}

void CStorageCmd::readPath(BTI::ITypedReader& request, uint32_t fieldsLength, std::string& path,
                           const std::string& unknownBefore, const std::string& unknownAfter) {
    readFields(request, fieldsLength, [&](const std::string& tag, uint32_t length, BTI::ITypedReader& in) {
        if (tag == "Path") {
            readBytes(in, length, path);
            // walk() ignores every folder while this is false, so a request without a Path never
            // starts a walk.
            valid_ = true;
        } else {
            trace(TCSI::TL_WARNING, unknownBefore + tag + unknownAfter);
            // The unknown field's bytes have to be consumed, or the next tag would be read from
            // the middle of them.
            skip(in, length);
        }
        return true;
    });
}

// After normalising, "usb/Designs/Flowers/rose" gives device "usb", folder path "Designs/Flowers"
// and entry "rose". "usb/rose" leaves the folder path empty and sets atRoot_. Only the entry name
// is upper-cased; device and folders keep their case.
void CStorageCmd::splitPath(std::string path, bool upperEntry) {
    normalizePath(path);
    // Stands in when the path is a device name alone: the split below then yields an empty folder
    // path and an empty entry name.
    std::string rest = "/";
    const std::size_t slash = path.find('/');
    if (slash == std::string::npos) {
        deviceName_ = path;
    } else {
        deviceName_ = path.substr(0, slash);
        rest = path.substr(slash + 1);
    }
    const std::size_t last = rest.rfind('/');
    if (last == std::string::npos) {
        folderPath_.clear();
        entryName_ = rest;
    } else {
        folderPath_ = rest.substr(0, last);
        entryName_ = rest.substr(last + 1);
    }
    atRoot_ = folderPath_.empty();
    if (upperEntry) entryName_ = upper(entryName_);
}

void CStorageCmd::lookUpDevice() {
    SDDI::IDeviceMGR* devices = SDDI::IDeviceMGR::getInstance();
    if (devices == nullptr) {
        trace(TCSI::TL_ERROR, "No storage-device manager");
        finish(kNoDevice);
        return;
    }
    // client() is called only after the null check, so the early return leaves no count waiting
    // for an answer.
    devices->getDeviceByName(deviceName_.c_str(), client());
}

// "a/b" returns "a" and leaves "b"; the next call returns "b" and leaves the path empty.
std::string CStorageCmd::takeComponent() {
    const std::size_t slash = folderPath_.find('/');
    std::string component = folderPath_.substr(0, slash);
    folderPath_ = slash == std::string::npos ? std::string() : folderPath_.substr(slash + 1);
    return component;
}

// For "Designs/Flowers" the visit of the root takes "Designs" and returns eDeeper, and the visit
// of that folder takes "Flowers" and returns eTarget. Any later visit finds the path empty and
// atRoot_ false and is ignored, so the target is reported once.
CStorageCmd::EWalk CStorageCmd::walk(const PCC::FolderPtr& folder, PCC::FolderPtr& current) {
    if (!valid_ || (folderPath_.empty() && !atRoot_)) return EWalk::eIgnored;
    current = folder;
    if (!atRoot_) {
        const std::string component = takeComponent();
        if (!component.empty()) {
            PCC::NodePtr child = folder->findChild(component);
            if (child.isNull() || child->isEntry()) {
                // Makes later visits return eIgnored, so the command does not finish a second time
                // from here.
                valid_ = false;
                finish(kDeviceError);
                return EWalk::eFailed;
            }
            current = PCC::FolderPtr(static_cast<PCC::CCatalogFolder*>(child.get()));
        }
    }
    // Cleared on the first step: for a target at the root this is what makes the next visit
    // ignored.
    atRoot_ = false;
    return folderPath_.empty() ? EWalk::eTarget : EWalk::eDeeper;
}

void CStorageCmd::visitChildren(const PCC::FolderPtr& folder, int32_t property) {
    auto it = folder->getIterator(property, true);
    // Tested before each child, since the handler of the previous one may have finished the
    // command.
    while (!isFinished() && folder->hasNext(it)) {
        PCC::NodeConstPtr child = folder->next(it);
        if (!child.isNull()) child->acceptConst(this);
    }
}

std::string CStorageCmd::shortened(const std::string& text) {
    if (text.size() < 40) return text;
    return text.substr(0, 20) + " ... " + text.substr(text.size() - 20);
}

std::string CStorageCmd::base64Preview(const std::string& bytes) {
    std::string out;
    // From 50 bytes on the two 25-byte ends do not overlap. Each is encoded by itself, giving 36
    // characters, so a large block is never encoded whole just for a trace.
    if (bytes.size() >= 50) {
        std::string head, tail;
        SERI::CUtilities::encodeBase64(bytes.data(), 25, head);
        SERI::CUtilities::encodeBase64(bytes.data() + bytes.size() - 25, 25, tail);
        return head + " ... " + tail;
    }
    SERI::CUtilities::encodeBase64(bytes.data(), static_cast<int32_t>(bytes.size()), out);
    // Up to 27 bytes encode to at most 36 characters and stay whole; 28 bytes give 40 and are
    // shortened.
    return shortened(out);
}

}  // namespace ADX
