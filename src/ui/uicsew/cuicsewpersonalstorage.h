#pragma once
// The sewing control's storing of the user's own patterns ("Personal") and combinations
// ("MyCombination"): each operation binds the catalogue it works on to the control, creates,
// overwrites, empties or deletes an entry with its picture, and hands the writer the catalogue
// opens to the sewing controller. The control's save and delete states call one operation per
// entry, exit and event; the answers of the catalogue come back as the control's events.
// Refusals: a full device, a full personal folder, a read-only combination. UI thread only.
#include <cstdint>
#include <functional>

#include "mmu/crcptr.h"
#include "pari/cparameter.h"
#include "pari/paramids.h"
#include "pcc/ccatalognode.h"
#include "sddi/cdevicecatalogwriter.h"
#include "sddi/cnodeproperties.h"
#include "uicutil/cuistoragedevicecatalog.h"

namespace UIF {
class CUIFValueModel;
}

namespace UICSew {

class CUICSewPersonalStorage {
public:
    using Catalog = UICUtil::CUIStorageDeviceCatalog;
    using ParameterPtr = MMU::CRcPtr<PARI::CParameter>;

    static constexpr int32_t kThumbnailId = PARI::TQX_THUMBNAIL;
    static constexpr int32_t kLengthControlMode = PARI::SEW_LENGTH_CONTROL_MODE;
    static constexpr int32_t kAllowedInCombinationMode = PARI::SEW_PATTERN_IS_ALLOWED_IN_COMBINATION_MODE;
    static constexpr int32_t kReadOnly = PARI::TQX_CATALOG_IS_READ_ONLY;
    // The personal folder takes no pattern once it lists this many.
    static constexpr int32_t kMaxPersonalEntries = 100;
    static constexpr int32_t kConfirmOverwrite = 11;
    static constexpr int32_t kConfirmChange = 7;
    static constexpr int32_t kNotice = 0;
    static constexpr const char* kNoSpaceText = "Not enough free Storage-Space! Can NOT save Design!";
    static constexpr const char* kFolderFullText = "More than 100 Designs in Folder! Can NOT save Design!";
    static constexpr const char* kNoSpaceName = "TQX_ERROR_NOT_ENOUGH_FREE_STORAGE_SPACE";
    static constexpr const char* kReadOnlyText = "Cant Overwrite Combination - it is read only!";
    static constexpr const char* kReadOnlyTrace = "Combination cant be overwritten - it is read only!";

    // What the storing needs of the sewing control.
    class IOwner {
    public:
        virtual ~IOwner() = default;
        // The control as its catalogues' callback.
        virtual Catalog::ICatalogCB* catalogCallback() = 0;
        virtual Catalog* categoryCatalog() = 0;
        virtual Catalog* personalCatalog() = 0;
        virtual Catalog* myCombinationCatalog() = 0;
        // The pattern last loaded in single mode; none when empty.
        virtual PCC::NodePtr selectedEntry() = 0;
        // 0 a save began, 1 an entry is being made, 2 the sewing controller writes it.
        virtual UIF::CUIFValueModel* saveStateModel() = 0;
        virtual void setCombinationModified(bool modified) = 0;
        // Post the control's evUICSewError, evUICSewEscape.
        virtual void postError() = 0;
        virtual void postEscape() = 0;
        // The combination snapshot: its pattern count minus 1; its picture (sideways, not
        // keeping the aspect); the thumbnail of its selected pattern, or of the whole
        // combination without one. Each picture a TQX_THUMBNAIL parameter.
        virtual int32_t combinationMaximum() = 0;
        virtual ParameterPtr combinationImage(int32_t width, int32_t height) = 0;
        virtual ParameterPtr patternThumbnail(int32_t width, int32_t height) = 0;
    };

    // Fatal for a null owner.
    explicit CUICSewPersonalStorage(IOwner* owner);

    // The pictures an entry is stored with.
    ParameterPtr patternPicture();
    ParameterPtr combinationPicture();
    // The property sets of a new or overwritten personal pattern, a combination and an emptied
    // combination.
    SDDI::PropertiesPtr newPatternProperties();
    SDDI::PropertiesPtr overwrittenPatternProperties(const PCC::NodeConstPtr& entry);
    SDDI::PropertiesPtr combinationProperties();
    static SDDI::PropertiesPtr emptiedCombinationProperties();

    // Adding the current pattern to the personal program without a choice of slot.
    void enterAddPattern();
    void addPatternNamed(const std::string& name);
    void patternWritten(const SDDI::WriterPtr& writer);
    // Back to the category list: unbinds the catalogue, binds the category catalogue.
    void leave(Catalog* catalog);

    // Saving the pattern into a chosen personal slot.
    void enterSaveSingle();
    void saveSingle();
    void saveSingleWritten(const SDDI::WriterPtr& writer);

    // Deleting the picked entry of a folder, after a confirmation.
    void enterDelete(Catalog* catalog);
    void deletePicked(Catalog* catalog);
    // Removing the picked (else the loaded) personal pattern without a confirmation.
    void removeFromPersonalProgram();

    // Saving the combination into a chosen slot.
    void enterSaveCombi();
    void saveCombi();
    void combinationNamed(const std::string& name);
    void saveCombiWritten(const SDDI::WriterPtr& writer);
    void leaveSaveCombi();

    // The combination file screen: save as a new entry, delete, overwrite, empty.
    void addCombination();
    void combinationWritten(const SDDI::WriterPtr& writer);
    void deleteCombination(const PCC::NodePtr& entry);
    void overwriteCombination(const PCC::NodePtr& entry);
    void overwritePickedCombination();
    void overwrittenCombinationWritten(const SDDI::WriterPtr& writer);
    void emptyCombination(const PCC::NodePtr& entry);

    // The catalogue reports its device full (the free-space model selected).
    static bool hasNoSpace(Catalog* catalog);
    // Asks in words what is done to the entry ("Delete MyPattern1?") over its picture; an entry
    // without a picture is confirmed without asking.
    static bool confirm(int32_t type, const char* verb, const PCC::CCatalogNode* entry);
    // The bus message box with the text under the free-space name.
    static void sendBusBox(const char* text);
    // Hands the writer to the sewing controller.
    static void sendSaveCombination(const SDDI::WriterPtr& writer);

private:
    using EntryProperties = std::function<SDDI::PropertiesPtr(const PCC::NodePtr& entry)>;

    // The save into a chosen slot, the same for a pattern and a combination: binds the
    // catalogue with nothing picked; an empty slot or a placeholder asks for a new name, an
    // entry is overwritten with the properties after a confirmation; false (a bus box) when
    // the device is full; the written entry is handed on and the slot unpicked.
    void enterSave(Catalog* catalog);
    bool saveIntoPicked(Catalog* catalog, const EntryProperties& properties);
    void savedInto(Catalog* catalog, const SDDI::WriterPtr& writer);
    void bind(Catalog* catalog);
    void unbind(Catalog* catalog);
    void setSaveState(int32_t state);
    // An unused entry name, unless the device is full.
    bool requestNameUnlessFull(Catalog* catalog);
    // The picked node of the catalogue; none for none or a placeholder.
    static PCC::NodePtr pickedEntry(Catalog* catalog, bool& placeholder);
    static void unselect(Catalog* catalog);

    IOwner* owner_;
};

}  // namespace UICSew
