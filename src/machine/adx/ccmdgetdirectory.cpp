#include "adx/ccmdgetdirectory.h"

#include "adx/adxtrace.h"
#include "adx/cmessage.h"
#include "pari/cparameter.h"
#include "pari/cvariant.h"

namespace ADX {

CCmdGetDirectory::CCmdGetDirectory(MMU::CGenericRcPtr<BTI::ITypedReader> request, uint32_t fieldsLength)
    : CStorageCmd("", "") {
    readPath(*request, fieldsLength, path_, "Unknown tag in DirectoryRequest message: ");
}

bool CCmdGetDirectory::execute() {
    std::string path = path_;
    normalizePath(path);
    const std::size_t slash = path.find('/');
    deviceName_ = path.substr(0, slash);
    folderPath_ = slash == std::string::npos ? std::string("/") : path.substr(slash + 1);
    lookUpDevice();
    return true;
}

void CCmdGetDirectory::complete() {
    resultReady_ = true;
    finish(0);
}

void CCmdGetDirectory::visitFolder(const PCC::FolderPtr& folder) {
    if (!valid_) return;
    if (folderPath_.empty()) {
        if (!folder.isNull()) directories_.push_back({folder->getName(), folder->isReadOnly()});
        return;
    }
    const std::string component = takeComponent();
    if (folder.isNull()) {
        complete();
        return;
    }
    PCC::FolderPtr current = folder;
    if (!component.empty()) {
        PCC::NodePtr child = folder->findChild(component);
        if (child.isNull() || child->isEntry()) {
            valid_ = false;
            finish(kDeviceError);
            return;
        }
        current = PCC::FolderPtr(static_cast<PCC::CCatalogFolder*>(child.get()));
    }
    if (!folderPath_.empty()) {
        current->acceptConst(this);
        return;
    }
    directories_.push_back({".", current->isReadOnly()});
    visitChildren(current, PCC::TQX_CATALOG_NODE_INDEX);
    if (valid_) complete();
}

void CCmdGetDirectory::visitEntry(const PCC::NodePtr& entry) {
    if (!valid_ || !folderPath_.empty()) return;
    uint32_t size = 0;
    MMU::CRcPtr<PARI::CParameter> property = entry->getProperty(PCC::TQX_CATALOG_NODE_SIZE);
    const PARI::CVariant* value = property.isNull() ? nullptr : property->getValue(PARI::CParameter::TEMP, true);
    if (value != nullptr && value->isLong()) size = static_cast<uint32_t>(value->asLong());
    std::string kind;
    files_.push_back({entry->getName(), std::to_string(size), getEntryKind(kind, *entry), entry->isReadOnly()});
}

std::string& CCmdGetDirectory::getResult(std::string& out) {
    if (!resultReady_) {
        buildStatusResponse(out, false);
        return out;
    }
    const std::size_t fields = CMessage::beginRecord(out, "DirectoryInfo");
    for (const CDirectory& directory : directories_) {
        const std::size_t nested = CMessage::beginNestedField(out, "Directory");
        CMessage::appendField(out, "Name", directory.name);
        CMessage::appendField(out, "ReadOnly", directory.readOnly ? "true" : "false");
        CMessage::patchLength(out, nested);
    }
    for (const CFile& file : files_) {
        const std::size_t nested = CMessage::beginNestedField(out, "File");
        CMessage::appendField(out, "Name", file.name);
        CMessage::appendField(out, "Size", file.size);
        CMessage::appendField(out, "Type", file.type);
        CMessage::appendField(out, "ReadOnly", file.readOnly ? "true" : "false");
        CMessage::patchLength(out, nested);
    }
    CMessage::patchLength(out, fields);
    return out;
}

}  // namespace ADX
