#include "uicsew/cuicsewmodelhistory.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <memory>
#include <set>

#include "bti/cbytearray.h"
#include "fatal/assertionfailed.h"
#include "fsai/iabstractfactory.h"
#include "fsai/ireader.h"
#include "fsai/iwriter.h"
#include "pari/cmsgparparameterchanged.h"
#include "pari/cparameter.h"
#include "pari/cparametereepromarchive.h"
#include "pari/cparaminfo.h"
#include "pari/cvariant.h"
#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "uicsew/cuicsewcontrol.h"
#include "uicsew/uicsewtrace.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uif/cuifsimpletextprovider.h"
#include "uif/cuifstreamedbitmapprovider.h"

namespace UICSew {

namespace {

using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

// The five of the pattern's properties an entry keeps; others, in a file too, are left out.
constexpr int32_t kEntryIds[] = {
    CUICSewModelHistory::kCombinationNumber, CUICSewModelHistory::kThumbnail, CUICSewModelHistory::kPersistentObjectId,
    CUICSewModelHistory::kAllowedInCombinationMode, CUICSewModelHistory::kHasSidewayMotion};
constexpr size_t kTextLength = 99;
// The room of a picture on the history grid's tiles, which the catalogue's own pictures take; a
// personal pattern's larger picture is fitted into it.
constexpr int32_t kPictureWidth = 66;
constexpr int32_t kPictureHeight = 54;
// A history file is a few thumbnails per page of the history grid; a larger file is not read.
constexpr int32_t kMaxFileSize = 16 << 20;

const PARI::CVariant* storedValueOf(const PARI::CParameter* parameter) {
    if (parameter == nullptr) return nullptr;
    const PARI::CVariant* value = parameter->getValue(PARI::CParameter::TEMP, true);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

bool isNumberType(uint32_t type) {
    return type == PARI::CVariant::TYPE_BOOL || type == PARI::CVariant::TYPE_LONG || type == PARI::CVariant::TYPE_FLOAT;
}

// The first value of the set, among the ids given (all when none), that cannot be read as its
// parameter's type (a number as any number, a finite one): what this program never writes and
// cannot use. The combination number is only shown, as whatever it holds.
std::string unfitValueOf(const PARI::IParameterSet& values, const std::set<int32_t>* ids) {
    PARI::IParameterSet::CIterator it;
    values.begin(it);
    while (values.isValid(it)) {
        const PARI::CParameter* parameter = values.getNext(it);
        const int32_t id = parameter->getId();
        const PARI::CVariant* value = storedValueOf(parameter);
        if (value == nullptr || id == CUICSewModelHistory::kCombinationNumber || (ids != nullptr && !ids->count(id)))
            continue;
        const uint32_t type = PARI::CParamInfo::getType(parameter->getId());
        if (isNumberType(type) ? !isNumberType(value->getType()) : value->getType() != type)
            return "parameter " + std::to_string(id) + " holds a value of type " + std::to_string(value->getType()) +
                   ", not of its type " + std::to_string(type);
        if (value->isFloat() && !std::isfinite(value->asFloat()))
            return "parameter " + std::to_string(id) + " holds no finite number";
    }
    return {};
}

bool readWhole(FSAI::IAbstractFactory* files, const std::string& name, std::string& bytes) {
    FSAI::IReader* reader = files->openReader(false, name);
    if (reader == nullptr) return false;
    bool ok = false;
    if (reader->isGood() && reader->seek(0, 2)) {
        const int32_t size = reader->tell();
        if (size >= 0 && size <= kMaxFileSize && reader->seek(0, 0)) {
            bytes.assign(static_cast<size_t>(size), '\0');
            ok = size == 0 || reader->read(bytes.data(), static_cast<uint32_t>(size)) == static_cast<uint32_t>(size);
        }
    }
    delete reader;
    return ok;
}

}  // namespace

// ------------------------------------------------------------------ entries

CUICSewModelHistory::CHistoryItem::CHistoryItem(CUICSewModelHistory* owner, const PARI::IParameterSet& source,
                                                const PARI::IParameterSet* history)
    : owner_(owner) {
    for (int32_t id : kEntryIds) {
        const PARI::CParameter* parameter = source.getParameter(id);
        if (storedValueOf(parameter) != nullptr) entryValues.addParameterObject(parameter->clone());
    }
    if (history != nullptr) history->copyTo(historyValues);
    if (const PARI::CVariant* id = storedValueOf(entryValues.IParameterSet::getParameter(kPersistentObjectId)))
        objectId = id->asLong();
}

CUICSewModelHistory::CHistoryItem::~CHistoryItem() {
    if (text_ != nullptr) text_->release();
    if (thumbnail_ != nullptr) thumbnail_->release();
}

UIF::IUIFBitmapProvider* CUICSewModelHistory::CHistoryItem::bitmap() {
    if (thumbnail_ == nullptr) {
        const PARI::CVariant* picture = storedValueOf(entryValues.IParameterSet::getParameter(kThumbnail));
        if (picture == nullptr || !picture->isByteArray()) return nullptr;
        thumbnail_ = new UIF::CUIFStreamedBitmapProvider();
        thumbnail_->setTransparentIndex(255);
        thumbnail_->setLargestSize(kPictureWidth, kPictureHeight);
        thumbnail_->initFromStream(const_cast<BTI::CByteArray&>(picture->getByteArray()).getData(),
                                   picture->getByteArray().getLength());
        thumbnail_->retain();
    }
    return thumbnail_;
}

UIF::IUIFTextProvider* CUICSewModelHistory::CHistoryItem::textProvider() {
    if (text_ == nullptr) {
        // The name its menu shows the pattern by, of the entry that carries the stored values (but
        // the picture: an object id alone is one per folder); else its number.
        std::string text;
        PCC::NodePtr node;
        if (storedValueOf(entryValues.IParameterSet::getParameter(kPersistentObjectId)) != nullptr) {
            PARI::CReadParamSet stored;
            for (int32_t id : kEntryIds) {
                const PARI::CParameter* value = entryValues.IParameterSet::getParameter(id);
                if (id != kThumbnail && value != nullptr) stored.addParameterObject(value->clone());
            }
            node = owner_->owner_->findEntryInCategories(stored);
        }
        if (!node.isNull()) {
            text = menuName(node.get()).substr(0, kTextLength);
        } else if (const PARI::CVariant* number =
                       storedValueOf(entryValues.IParameterSet::getParameter(kCombinationNumber))) {
            char buffer[kTextLength + 1] = {};
            if (number->isFloat())
                std::snprintf(buffer, sizeof buffer, "%.2f", number->asFloat());
            else if (number->isLong() || number->isBool())
                std::snprintf(buffer, sizeof buffer, "%d", number->asLong());
            else if (number->isString())
                std::snprintf(buffer, sizeof buffer, "%s", number->asString().c_str());
            text = buffer;
        }
        text_ = new UIF::CUIFSimpleTextProvider(text.empty() ? nullptr : text.c_str(), true);
        text_->retain();
    }
    return text_;
}

bool CUICSewModelHistory::CHistoryItem::isEnabled() { return owner_->owner_->isSelectionEnabled(); }

void CUICSewModelHistory::CHistoryItem::captureSettings() {
    historyValues.clear();
    for (int32_t id : historyParameterIds()) {
        const MMU::CRcPtrConst<PARI::CParameter> current = PARI::CMsgPARParameterChanged::getCurrentParameter(id);
        if (!PARI::parameterHasValue(current, PARI::CParameter::TEMP, true)) continue;
        if (id != kPatternFamilyIndex) {
            const PARI::CVariant* set = current->getValue(PARI::CParameter::TEMP, false);
            if (set == nullptr || set->isNull()) continue;
        }
        historyValues.addParameterObject(current->clone());
    }
}

// ------------------------------------------------------------------ history

CUICSewModelHistory::CUICSewModelHistory(CUICSewControl* owner) : owner_(owner) { TQX_CHECK(owner != nullptr); }

CUICSewModelHistory::~CUICSewModelHistory() {
    std::vector<CHistoryItem*> gone;
    gone.swap(entries_);
    for (CHistoryItem* entry : gone) entry->release();
    selectedIndex_ = -1;
    notifyObservers();
}

const std::set<int32_t>& CUICSewModelHistory::historyParameterIds() {
    static const std::set<int32_t> ids{214, 215, 216, 183, 213, 167, 128, 23,  14,  12,
                                       13,  408, 34,  37,  334, 303, 302, 304, 395, 203};
    return ids;
}

bool CUICSewModelHistory::isHistoryParameter(int32_t id) { return historyParameterIds().count(id) != 0; }

CUICSewModelHistory::CHistoryItem* CUICSewModelHistory::entryAt(int32_t position) const {
    if (position < 0 || position >= static_cast<int32_t>(entries_.size())) return nullptr;
    return entries_[static_cast<size_t>(position)];
}

float CUICSewModelHistory::maximum() {
    load();
    return static_cast<float>(entries_.size()) - 1;
}

UIF::CUIFPresentationModel* CUICSewModelHistory::modelForValue(float value) {
    return entryAt(static_cast<int32_t>(value));
}

void CUICSewModelHistory::load() {
    if (!entries_.empty() || capacity_ == 0) return;
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) return;
    // One look at the file's name each time. A rewrite cut short after the old file was removed
    // leaves the complete new one under its temporary name, which the first look also tries.
    const bool first = firstLoad_;
    firstLoad_ = false;
    std::string bytes;
    if (!readWhole(files, fileName_, bytes) && !(first && readWhole(files, fileName_ + ".tmp", bytes))) return;
    SERI::CBinaryBufferReader reader(bytes.data(), static_cast<int32_t>(bytes.size()));
    SERI::CByteStream2Obj in(&reader, nullptr);
    int32_t version = kFileVersion;
    in.readLong(version);
    if (version != kFileVersion) return;
    int32_t count = 0;
    in.readLong(count);
    count = std::clamp(count, 0, capacity_);
    for (int32_t i = 0; i < count && in.isGood(); ++i) {
        PARI::CRwParamSet entryValues;
        PARI::CRwParamSet historyValues;
        PARI::CParameterEEPromArchive::CValueStreamer entryStreamer("EntryValues", &entryValues);
        in.readCollection(&entryStreamer);
        if (in.isGood()) {
            PARI::CParameterEEPromArchive::CValueStreamer historyStreamer("HistoryValues", &historyValues);
            in.readCollection(&historyStreamer);
        }
        // A value no entry can hold (a file of another machine, a damaged one) ends the reading
        // before its entry, as a stream that cannot be read ends it.
        static const std::set<int32_t> entryIds(std::begin(kEntryIds), std::end(kEntryIds));
        std::string unfit = unfitValueOf(entryValues, &entryIds);
        if (unfit.empty()) unfit = unfitValueOf(historyValues, nullptr);
        if (!unfit.empty()) {
            trace(TCSI::TL_ERROR, fileName_ + ": entry " + std::to_string(i + 1) + ": " + unfit + ". Stop!");
            break;
        }
        auto* entry = new CHistoryItem(this, entryValues, &historyValues);
        entry->retain();
        entries_.push_back(entry);
    }
    notifyObservers();
}

void CUICSewModelHistory::save() {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) return;
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        SERI::CObj2ByteStream out(&writer, nullptr);
        out.writeLong(kFileVersion);
        out.writeLong(static_cast<int32_t>(entries_.size()));
        for (CHistoryItem* entry : entries_) {
            PARI::CRwParamSet entryValues(entry->entryValues);
            PARI::CRwParamSet historyValues(entry->historyValues);
            PARI::CParameterEEPromArchive::CValueStreamer entryStreamer("EntryValues", &entryValues);
            out.writeCollection(&entryStreamer);
            PARI::CParameterEEPromArchive::CValueStreamer historyStreamer("HistoryValues", &historyValues);
            out.writeCollection(&historyStreamer);
        }
        writer.flush();
    }
    // Written aside and renamed over the old file, so that a cut leaves one whole file.
    const std::string temp = fileName_ + ".tmp";
    FSAI::IWriter* writer = files->openWriter(false, temp, true);
    if (writer == nullptr) return;
    const bool ok = writer->isGood() &&
                    writer->write(bytes.data(), static_cast<uint32_t>(bytes.size())) == bytes.size() &&
                    writer->isGood();
    delete writer;
    if (!ok) {
        files->deleteFile(temp);
        return;
    }
    files->deleteFile(fileName_);
    files->moveFile(temp, fileName_);
}

// The name its menu shows the entry by: the stitch's own name where it carries one, else its file
// name without the archive and the extension.
std::string CUICSewModelHistory::menuName(const PCC::CCatalogNode* node) {
    if (node == nullptr) return {};
    const PARI::CVariant* label = storedValueOf(node->getProperty(kLabel).get());
    if (label != nullptr && label->isString() && !label->asString().empty()) return label->asString();
    return UICUtil::CUIStorageDeviceCatalog::nameWithoutExtension(node);
}

void CUICSewModelHistory::addEntry(const PCC::NodePtr& node) {
    load();
    if (node.isNull() || capacity_ == 0) return;
    const ParameterPtr id = node->getProperty(kPersistentObjectId);
    if (storedValueOf(id.get()) == nullptr) return;
    CHistoryItem* entry = nullptr;
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
        const PARI::CParameter* known = (*it)->entryValues.IParameterSet::getParameter(kPersistentObjectId);
        if (known == nullptr || !known->equals(*id)) continue;
        if (it == entries_.begin()) {
            (*it)->captureSettings();
            save();
            return;
        }
        entry = *it;
        entries_.erase(it);
        break;
    }
    if (entry == nullptr) {
        const std::unique_ptr<PARI::CReadParamSet> properties(node->getProperties());  // a copy of ours
        entry = new CHistoryItem(this, *properties, nullptr);
        entry->retain();
    }
    entries_.insert(entries_.begin(), entry);
    entry->captureSettings();
    while (static_cast<int32_t>(entries_.size()) > capacity_) {
        entries_.back()->release();
        entries_.pop_back();
    }
    selectedIndex_ = 0;
    notifyObservers();
    save();
}

void CUICSewModelHistory::selectByNode(const PCC::NodePtr& node) {
    load();
    selectedIndex_ = -1;
    if (!node.isNull()) {
        if (const PARI::CVariant* id = storedValueOf(node->getProperty(kPersistentObjectId).get())) {
            const int32_t wanted = id->asLong();
            for (size_t i = 0; i < entries_.size(); ++i) {
                if (entries_[i]->objectId == wanted) {
                    selectedIndex_ = static_cast<int32_t>(i);
                    break;
                }
            }
        }
    }
    notifyObservers();
}

void CUICSewModelHistory::setValue(float value) {
    selectedIndex_ = static_cast<int32_t>(value);
    if (CHistoryItem* entry = entryAt(selectedIndex_)) {
        applied_ = false;
        owner_->selectEntryInCategories(entry->entryValues.getParameter(kPersistentObjectId), true);
    }
    notifyObservers();
}

void CUICSewModelHistory::applyHistoryValues() {
    if (applied_) return;
    applied_ = true;
    if (CHistoryItem* entry = entryAt(selectedIndex_)) sendAll(entry->historyValues);
}

void CUICSewModelHistory::updateFilter(const MMU::CRcPtr<PARI::CParameter>& parameter) {
    if (parameter.isNull()) {
        filter_.clear();
    } else {
        filter_.removeParameter(parameter->getId());
        if (storedValueOf(parameter.get()) != nullptr) filter_.addParameter(parameter);
    }
    for (CHistoryItem* entry : entries_) {
        bool match = true;
        PARI::IParameterSet::CIterator it;
        filter_.begin(it);
        while (match && filter_.isValid(it)) {
            const MMU::CRcPtrConst<PARI::CParameter> wanted = filter_.getNext(it);
            const PARI::CParameter* own = entry->entryValues.IParameterSet::getParameter(wanted->getId());
            if (own == nullptr) continue;
            if (wanted->getId() == kThumbnail)
                match = (storedValueOf(own) != nullptr) == (storedValueOf(wanted.get()) != nullptr);
            else
                match = own->equals(*wanted);
        }
        entry->setEnabled(match);
    }
    notifyObservers();
}

}  // namespace UICSew
