/*
 * Keeps the process-wide list of trace sources with their thresholds and makes the writers for
 * their records. A source is identified by a hash of its name; presets and start-up thresholds are
 * stored by that id, by name prefix or for all, so they also reach sources constructed later. One
 * lock covers the list and every threshold change here. For a record, getTraceWriter asks the
 * current controller and returns a trace sink writer, a console writer or one that discards.
 */
#include "tcsi/ctracesource.h"

#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bti/cmutex.h"
#include "bti/cmutexlock.h"
#include "fatal/assertionfailed.h"
#include "tcsi/cnullwriter.h"
#include "tcsi/cstdoutwriter.h"
#include "tcsi/ctracecontrollerref.h"
#include "tcsi/ctracewriter.h"
#include "tcsi/itracecontroller.h"

namespace TCSI {

namespace {

// The trace source list and its lock. Built on first use and never destroyed,
// so sources constructed or destroyed at any point of static set-up or exit
// find them.
struct SourceList {
    // Held for each use of the members below and for each threshold store.
    BTI::CMutex lock;
    std::vector<CTraceSource*> sources;
    // Thresholds chosen for sources that are made on first use: one for all
    // (none when negative), then by source id.
    int32_t presetForAll = -1;
    // One entry per id: presetThreshold overwrites the level of an id it already finds.
    std::vector<std::pair<uint32_t, int32_t>> presets;
    // Start-up thresholds that every reset returns to, in the order given: for every source, for
    // the sources whose names begin with the prefix, or for the source of the id.
    struct Startup {
        bool everySource;
        std::string prefix;
        uint32_t id;
        int32_t level;
    };
    std::vector<Startup> startup;
};

// The threshold a reset returns the source to (the list's lock is held).
int32_t resetLevel(const SourceList& list, uint32_t id, const char* name, int32_t defaultThreshold, bool& any) {
    // Later entries overwrite earlier ones, so the last match wins: with "*" at 1 and then "PLA"
    // at 3, PLA gets 3 and the others 1. In the opposite order all get 1. any tells the caller
    // whether an entry matched or the default was returned.
    int32_t level = defaultThreshold;
    any = false;
    const std::string_view named(name != nullptr ? name : "");
    for (const SourceList::Startup& entry : list.startup) {
        // substr stops at the end of the name, so a name shorter than the prefix simply compares
        // unequal.
        const bool byPrefix = !entry.prefix.empty() && named.substr(0, entry.prefix.size()) == entry.prefix;
        // Ids are compared just for entries without a prefix, as prefix entries store 0 as their
        // id.
        if (entry.everySource || byPrefix || (entry.prefix.empty() && entry.id == id)) {
            level = entry.level;
            any = true;
        }
    }
    return level;
}

SourceList& sourceList() {
    // The static's initialisation runs once even when several threads come here first.
    static SourceList* list = new SourceList;
    return *list;
}

// Stirs the three words so that each input byte affects the result c. Unsigned arithmetic wraps,
// which the hash relies on. Changing any step or shift changes the ids of sources, and stored ids
// would no longer match.
inline void mix(uint32_t& a, uint32_t& b, uint32_t& c) {
    a -= b;
    a -= c;
    a ^= (c >> 13);
    b -= c;
    b -= a;
    b ^= (a << 8);
    c -= a;
    c -= b;
    c ^= (b >> 13);
    a -= b;
    a -= c;
    a ^= (c >> 12);
    b -= c;
    b -= a;
    b ^= (a << 16);
    c -= a;
    c -= b;
    c ^= (b >> 5);
    a -= b;
    a -= c;
    a ^= (c >> 3);
    b -= c;
    b -= a;
    b ^= (a << 10);
    c -= a;
    c -= b;
    c ^= (b >> 15);
}

}  // namespace

const char* getLevelName(int32_t level) {
    switch (level) {
        case TL_FATAL_ERROR:
            return "FatalError";
        case TL_ERROR:
            return "Error";
        case TL_WARNING:
            return "Warning";
        case TL_INFO:
            return "Info";
        // Any number other than the four levels above reads as "Off".
        default:
            return "Off";
    }
}

const char* getCategoryName(int32_t category) {
    switch (category) {
        case TC_DEFAULT:
            return "Default";
        case TC_IN:
            return "In";
        case TC_OUT:
            return "Out";
        case TC_PROCESSING:
            return "Processing";
        case TC_MASTER:
            return "Master";
        case TC_SLAVE:
            return "Slave";
        case TC_MANUAL:
            return "Manual";
        case TC_HARDWARE:
            return "Hardware";
        default:
            return "Undefined";
    }
}

// Hashes the name into the source's id, so equal names get equal ids. A null name counts as an
// empty one.
uint32_t CTraceSource::computeId(const char* name) {
    const auto* k = reinterpret_cast<const uint8_t*>(name != nullptr ? name : "");
    const uint32_t length = static_cast<uint32_t>(std::strlen(reinterpret_cast<const char*>(k)));
    uint32_t a = 0x9e3779b9u;
    uint32_t b = 0x9e3779b9u;
    uint32_t c = 1;
    uint32_t len = length;
    // Takes 12 bytes per pass, four each for a, b and c, lowest byte first. A 14-character name
    // makes one pass and leaves 2 bytes for the switch.
    while (len >= 12) {
        a += k[0] + (uint32_t(k[1]) << 8) + (uint32_t(k[2]) << 16) + (uint32_t(k[3]) << 24);
        b += k[4] + (uint32_t(k[5]) << 8) + (uint32_t(k[6]) << 16) + (uint32_t(k[7]) << 24);
        c += k[8] + (uint32_t(k[9]) << 8) + (uint32_t(k[10]) << 16) + (uint32_t(k[11]) << 24);
        mix(a, b, c);
        k += 12;
        len -= 12;
    }
    // Adds the full length, not the rest. For 14 characters c grows by 14, then case 2 adds k[1]
    // shifted by 8 and case 1 adds k[0], both to a.
    c += length;
    switch (len) {  // the first byte of c is reserved for the length
        case 11:
            c += uint32_t(k[10]) << 24;
            [[fallthrough]];
        case 10:
            c += uint32_t(k[9]) << 16;
            [[fallthrough]];
        // Bytes for c start at shift 8, because its lowest byte took the length. With no bytes
        // left the default case adds nothing, but the last mix still runs.
        case 9:
            c += uint32_t(k[8]) << 8;
            [[fallthrough]];
        case 8:
            b += uint32_t(k[7]) << 24;
            [[fallthrough]];
        case 7:
            b += uint32_t(k[6]) << 16;
            [[fallthrough]];
        case 6:
            b += uint32_t(k[5]) << 8;
            [[fallthrough]];
        case 5:
            b += k[4];
            [[fallthrough]];
        case 4:
            a += uint32_t(k[3]) << 24;
            [[fallthrough]];
        case 3:
            a += uint32_t(k[2]) << 16;
            [[fallthrough]];
        case 2:
            a += uint32_t(k[1]) << 8;
            [[fallthrough]];
        case 1:
            a += k[0];
            break;
        default:
            break;
    }
    mix(a, b, c);
    return c;
}

// The name's pointer is kept and read again by later resets and console records, so the string has
// to outlive the source.
CTraceSource::CTraceSource(const char* name, int32_t defaultThreshold)
    : defaultThreshold_(defaultThreshold), id_(computeId(name)), name_(name), threshold_(defaultThreshold) {
    SourceList& list = sourceList();
    BTI::CMutexLock guard(list.lock);
    bool any = false;
    // The three steps go from weakest to strongest: default or start-up level, then the preset for
    // all, then the preset for this id. With 2, 4 and 1 in that order the source ends at 1.
    threshold_.store(resetLevel(list, id_, name_, defaultThreshold_, any), std::memory_order_relaxed);
    if (list.presetForAll >= 0) threshold_.store(list.presetForAll, std::memory_order_relaxed);
    for (const auto& [id, level] : list.presets)
        if (id == id_) threshold_.store(level, std::memory_order_relaxed);
    // Added under the same lock as the preset lookup, so a preset set at the same moment on
    // another thread is either read above or finds this source in the list.
    list.sources.push_back(this);
}

// Removal waits for the lock, so a source cannot vanish while another thread walks the list.
CTraceSource::~CTraceSource() {
    SourceList& list = sourceList();
    BTI::CMutexLock guard(list.lock);
    for (auto it = list.sources.begin(); it != list.sources.end(); ++it) {
        if (*it == this) {
            list.sources.erase(it);
            break;
        }
    }
}

void CTraceSource::setThreshold(int32_t level) {
    BTI::CMutexLock guard(sourceList().lock);
    threshold_.store(level, std::memory_order_relaxed);
}

void CTraceSource::resetThreshold() { setThreshold(defaultThreshold_); }

// Does not check the level; trace does that before calling. Without a controller the record is
// discarded, with a connected one it goes to the controller's sink, else to the console.
CTraceWriterPtr CTraceSource::getTraceWriter(int32_t level, int32_t category) const {
    // Held until the record's writer holds the controller itself.
    CTraceControllerRef held;
    ITraceController* controller = held.get();
    if (controller == nullptr) return CTraceWriterPtr(new CNullWriter);
    if (controller->isConnected()) {
        return CTraceWriterPtr(new CTraceWriter(id_, level, category, controller->getTraceSink()));
    }
    auto* writer = new CStdOutWriter;
    // The handle takes the writer before anything is streamed, so it is already owned if streaming
    // throws.
    CTraceWriterPtr handle(writer);
    *writer << name_ << "/" << getLevelName(level) << "/" << getCategoryName(category) << "> ";
    return handle;
}

void CTraceSource::trace(int32_t level, int32_t category, std::string_view text) const {
    if (!isTraceEnabled(level)) return;
    CTraceWriterPtr writer = getTraceWriter(level, category);
    // The copy carries the view's length, so the text needs no terminating zero.
    if (BTI::ITypedWriter* out = writer.get()) *out << std::string(text);
}

CTraceWriterPtr CTraceSource::getLogToFileWriter(const char* fileName) {
    // Keeps the controller from being replaced during the call below.
    CTraceControllerRef held;
    ITraceController* controller = held.get();
    if (controller == nullptr) return CTraceWriterPtr(new CNullWriter);
    return controller->createLogToFileWriter(fileName);
}

bool CTraceSource::isLogToFileEnabled() {
    CTraceControllerRef held;
    ITraceController* controller = held.get();
    return controller != nullptr && controller->isLogToFileEnabled();
}

// The visitor runs with the list locked, in order of registration. Constructing or destroying a
// source and changing a threshold on other threads wait until the walk ends.
void CTraceSource::forEachSource(Visitor visit, void* context) {
    SourceList& list = sourceList();
    BTI::CMutexLock guard(list.lock);
    for (CTraceSource* source : list.sources) visit(*source, context);
}

// Stops at the first source with the id, and false means none is listed. No preset is stored, so
// sources made later are not affected.
bool CTraceSource::setThresholdById(uint32_t id, int32_t level) {
    SourceList& list = sourceList();
    BTI::CMutexLock guard(list.lock);
    for (CTraceSource* source : list.sources) {
        if (source->id_ == id) {
            source->threshold_.store(level, std::memory_order_relaxed);
            return true;
        }
    }
    return false;
}

// Remembers the level for sources of this name made later and applies it to those already listed.
// Unlike setThresholdById it goes on to every source with the id.
void CTraceSource::presetThreshold(const char* name, int32_t level) {
    const uint32_t id = computeId(name);
    SourceList& list = sourceList();
    BTI::CMutexLock guard(list.lock);
    bool known = false;
    for (auto& preset : list.presets) {
        if (preset.first == id) {
            preset.second = level;
            known = true;
        }
    }
    if (!known) list.presets.emplace_back(id, level);
    for (CTraceSource* source : list.sources)
        if (source->id_ == id) source->threshold_.store(level, std::memory_order_relaxed);
}

void CTraceSource::setAllThresholds(int32_t level) {
    SourceList& list = sourceList();
    BTI::CMutexLock guard(list.lock);
    list.presetForAll = level;
    // Stored presets are overwritten too; otherwise an older one would beat the new level when its
    // source is made later.
    for (auto& preset : list.presets) preset.second = level;
    for (CTraceSource* source : list.sources) source->threshold_.store(level, std::memory_order_relaxed);
}

void CTraceSource::resetAllThresholds() {
    SourceList& list = sourceList();
    BTI::CMutexLock guard(list.lock);
    // Presets are dropped, but the start-up entries stay and take part in the levels worked out
    // below.
    list.presetForAll = -1;
    list.presets.clear();
    bool any = false;
    for (CTraceSource* source : list.sources) {
        source->threshold_.store(resetLevel(list, source->id_, source->name_, source->defaultThreshold_, any),
                                 std::memory_order_relaxed);
    }
}

// Accepts three forms: "*" for every source, "PL*" for names beginning with "PL", and a full name
// such as "PLA", which is stored as its id. The name must not be null.
void CTraceSource::setStartupThreshold(const char* name, int32_t level) {
    SourceList& list = sourceList();
    BTI::CMutexLock guard(list.lock);
    const std::string_view named(name);
    const bool all = named == "*";
    const bool byPrefix = !all && named.size() > 1 && named.back() == '*';
    // The entry goes to the end of the list, where it overrides earlier matching ones. For "PL*"
    // it holds the prefix "PL" and id 0; for "PLA" an empty prefix and the computed id.
    list.startup.push_back({all, byPrefix ? std::string(named.substr(0, named.size() - 1)) : std::string(),
                            all || byPrefix ? 0u : computeId(name), level});
    bool any = false;
    for (CTraceSource* source : list.sources) {
        const int32_t reset = resetLevel(list, source->id_, source->name_, source->defaultThreshold_, any);
        // A source that no start-up entry matches keeps its present threshold instead of falling
        // back to its default.
        if (any) source->threshold_.store(reset, std::memory_order_relaxed);
    }
}

}  // namespace TCSI
