/*
 * Defines the ids and classes of the events that drive the sewing control. Every class hands
 * itself and its id to OMTypedEvent, so the C++ type and the number stay tied together at compile
 * time. Some events carry a catalogue entry, a reader or writer, a name or a parameter in public
 * members; the rest have no data and their type is the whole message. A new event needs both an
 * unused id here and a class that names it.
 */
#pragma once
// The events of the sewing control's statechart (the drive start delayer takes evUICSewEscape as
// its start).
#include <cstdint>
#include <string>
#include <utility>

#include "framework/omtypedevent.h"
#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogreader.h"
#include "sddi/cdevicecatalogwriter.h"

namespace UICSew {

// The fixed int16_t type matches the template parameter that takes the id, so no cast is needed.
// The values run without a gap from 14201 to 14224, one for each class below; two classes with the
// same id could not be told apart by number.
enum : int16_t {
    evUICSewSelectCatalogEntry_id = 14201,
    evUICSewLoadCombination_id = 14202,
    evUICSewCombiMode_id = 14203,
    evUICSewSingleMode_id = 14204,
    evUICSewRemovePattern_id = 14205,
    evUICSewRemoveAllPatterns_id = 14206,
    evUICSewModeLoadNewCombination_id = 14207,
    evUICSewEscape_id = 14208,
    evUICSewModeOverwriteCombination_id = 14209,
    evUICSewSaveCombination_id = 14210,
    evUICSewModeDeleteCombination_id = 14211,
    evUICSewAddPatternToPersonalProgram_id = 14212,
    evUICSewError_id = 14213,
    evUICSewRemovePatternFromPersonalProgram_id = 14214,
    evUICSewUniqueEntryName_id = 14215,
    evUICSewSelectFamilyEntry_id = 14216,
    evUICSewSelectUtilityEntry_id = 14217,
    evUICSewInsertFamilyEntry_id = 14218,
    evUICSewCombinationChanged_id = 14219,
    evUICSewAddPatternToHistory_id = 14220,
    evUICSewSuccess_id = 14221,
    evUICSewBeginSave_id = 14222,
    evUICSewSave_id = 14223,
    evUICSewBeginDelete_id = 14224,
};

// A catalogue entry.
template <class Self, int16_t Id>
class TUICSewEntryEvent : public OMTypedEvent<Self, Id> {
public:
    // explicit keeps a bare node pointer from turning into an event unnoticed. The entry is held
    // as a member of its own and not as a reference, so the event does not depend on the sender's
    // variable still existing.
    explicit TUICSewEntryEvent(const PCC::NodePtr& entry) : entry(entry) {}
    PCC::NodePtr entry;
};

// Inherited constructors keep the access they have in the base, so this one is public although the
// using line stands in a private section. The Self argument makes the three entry events distinct
// types despite their equal content.
class evUICSewSelectCatalogEntry : public TUICSewEntryEvent<evUICSewSelectCatalogEntry, evUICSewSelectCatalogEntry_id> {
    using TUICSewEntryEvent::TUICSewEntryEvent;
};
class evUICSewSelectFamilyEntry : public TUICSewEntryEvent<evUICSewSelectFamilyEntry, evUICSewSelectFamilyEntry_id> {
    using TUICSewEntryEvent::TUICSewEntryEvent;
};
class evUICSewInsertFamilyEntry : public TUICSewEntryEvent<evUICSewInsertFamilyEntry, evUICSewInsertFamilyEntry_id> {
    using TUICSewEntryEvent::TUICSewEntryEvent;
};

// The reader of an entry's data and the entry (may be empty).
class evUICSewLoadCombination : public OMTypedEvent<evUICSewLoadCombination, evUICSewLoadCombination_id> {
public:
    // The entry may be empty, so a handler has to test it before use; the reader comes first in
    // the argument list.
    evUICSewLoadCombination(const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry) : reader(reader), entry(entry) {}
    SDDI::ReaderPtr reader;
    PCC::NodePtr entry;
};

// The writer of an entry's data and the entry (may be empty).
class evUICSewSaveCombination : public OMTypedEvent<evUICSewSaveCombination, evUICSewSaveCombination_id> {
public:
    evUICSewSaveCombination(const SDDI::WriterPtr& writer, const PCC::NodePtr& entry) : writer(writer), entry(entry) {}
    SDDI::WriterPtr writer;
    PCC::NodePtr entry;
};

class evUICSewUniqueEntryName : public OMTypedEvent<evUICSewUniqueEntryName, evUICSewUniqueEntryName_id> {
public:
    // Taken by value and then moved, so a temporary string reaches the member without a copy of
    // its text.
    explicit evUICSewUniqueEntryName(std::string name) : name(std::move(name)) {}
    std::string name;
};

class evUICSewSelectUtilityEntry : public OMTypedEvent<evUICSewSelectUtilityEntry, evUICSewSelectUtilityEntry_id> {
public:
    explicit evUICSewSelectUtilityEntry(const MMU::CRcPtr<PARI::CParameter>& parameter) : parameter(parameter) {}
    MMU::CRcPtr<PARI::CParameter> parameter;
};

// The events from here on carry no data, so they are built without arguments and anything a
// handler needs must come from its own state.
class evUICSewCombiMode : public OMTypedEvent<evUICSewCombiMode, evUICSewCombiMode_id> {};
class evUICSewSingleMode : public OMTypedEvent<evUICSewSingleMode, evUICSewSingleMode_id> {};
class evUICSewRemovePattern : public OMTypedEvent<evUICSewRemovePattern, evUICSewRemovePattern_id> {};
class evUICSewRemoveAllPatterns : public OMTypedEvent<evUICSewRemoveAllPatterns, evUICSewRemoveAllPatterns_id> {};
class evUICSewModeLoadNewCombination
    : public OMTypedEvent<evUICSewModeLoadNewCombination, evUICSewModeLoadNewCombination_id> {};
class evUICSewEscape : public OMTypedEvent<evUICSewEscape, evUICSewEscape_id> {};
class evUICSewModeOverwriteCombination
    : public OMTypedEvent<evUICSewModeOverwriteCombination, evUICSewModeOverwriteCombination_id> {};
class evUICSewModeDeleteCombination
    : public OMTypedEvent<evUICSewModeDeleteCombination, evUICSewModeDeleteCombination_id> {};
class evUICSewAddPatternToPersonalProgram
    : public OMTypedEvent<evUICSewAddPatternToPersonalProgram, evUICSewAddPatternToPersonalProgram_id> {};
class evUICSewError : public OMTypedEvent<evUICSewError, evUICSewError_id> {};
class evUICSewRemovePatternFromPersonalProgram
    : public OMTypedEvent<evUICSewRemovePatternFromPersonalProgram, evUICSewRemovePatternFromPersonalProgram_id> {};
class evUICSewCombinationChanged : public OMTypedEvent<evUICSewCombinationChanged, evUICSewCombinationChanged_id> {};
class evUICSewAddPatternToHistory : public OMTypedEvent<evUICSewAddPatternToHistory, evUICSewAddPatternToHistory_id> {};
class evUICSewSuccess : public OMTypedEvent<evUICSewSuccess, evUICSewSuccess_id> {};
class evUICSewBeginSave : public OMTypedEvent<evUICSewBeginSave, evUICSewBeginSave_id> {};
class evUICSewSave : public OMTypedEvent<evUICSewSave, evUICSewSave_id> {};
class evUICSewBeginDelete : public OMTypedEvent<evUICSewBeginDelete, evUICSewBeginDelete_id> {};

}  // namespace UICSew
