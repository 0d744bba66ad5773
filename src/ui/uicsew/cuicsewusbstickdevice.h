#pragma once
// Embroidery designs on a storage stick for the stitch editor: loads a chosen design into the
// editor (and from there into the sewing controller), saves the editor's pattern as a design, as
// a new entry or over an old one, and deletes entries. It serves the storage-device catalogue it
// is bound to as its callback; the mode (0 idle, 1 load, 2 save, 3 delete) says what a chosen
// entry means. UI thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "uicutil/cuistoragedevicecatalog.h"
#include "uif/cuifmodelcb.h"
#include "uif/iuifactioncb.h"

namespace UEPI {
class ICombinedDesign;
}
namespace UICEby {
class CUICEbyCombinedDesign;
}
namespace UIF {
class CUIFDefaultValueModel;
}

namespace UICSew {

class CUIStitchEditor;

class CUICSewUSBStickDevice : public UICUtil::CUIStorageDeviceCatalog::ICatalogCB, public UIF::CUIFModelCB {
public:
    using Catalog = UICUtil::CUIStorageDeviceCatalog;

    // Performs one of the device's actions (handleAction) with its callback.
    class CAction : public UIF::IUIFActionCB {
    public:
        // Fatal without a device; the callback is retained while held.
        CAction(CUICSewUSBStickDevice* device, int32_t number, UIF::IUIFActionCB* callback);
        ~CAction() override;
        void perform(peg::PegThing* source) override;

    private:
        CUICSewUSBStickDevice* device_;
        int32_t number_;
        UIF::IUIFActionCB* callback_;
    };

    enum Mode : int32_t { kIdle, kLoad, kSave, kDelete };
    enum ActionNumber : int32_t { kActionLoad, kActionSave, kActionDelete, kActionSaveAsNew, kActionSetCompletion };

    // A design read onto the editor: at most this many stitches, at most the editor's points.
    static constexpr int32_t kMaxReadStitches = 6000;
    // Bytes that must stay free on the device after saving.
    static constexpr float kSpaceReserve = 100000.0f;
    static constexpr const char* kNoSpaceText = "Not enough free Storage-Space! Can NOT save Design!";
    static constexpr const char* kNoSpaceName = "TQX_ERROR_NOT_ENOUGH_FREE_STORAGE_SPACE";
    static constexpr const char* kTooLargeText =
        "The selected design exceeds the maximum allowed size of 2000 stitches and will not be loaded!";
    static constexpr const char* kTooLargeName = "htm://m25";

    // Fatal without a catalogue, an editor or an embroidery engine.
    CUICSewUSBStickDevice(Catalog* catalog, CUIStitchEditor* editor);
    ~CUICSewUSBStickDevice() override;
    CUICSewUSBStickDevice(const CUICSewUSBStickDevice&) = delete;
    CUICSewUSBStickDevice& operator=(const CUICSewUSBStickDevice&) = delete;

    // A new action; the caller owns the first reference.
    CAction* createAction(int32_t number, UIF::IUIFActionCB* callback) { return new CAction(this, number, callback); }
    UIF::CUIFDefaultValueModel* modeModel() const { return modeModel_; }
    int32_t mode() const { return mode_; }
    UEPI::ICombinedDesign* design() const { return design_; }
    UIF::IUIFActionCB* completionAction() const { return completion_; }

    // 0 load, 1 save, 2 delete, 3 save as a new entry, 4 take the callback as completion action.
    void handleAction(int32_t number, UIF::IUIFActionCB* callback);
    void setMode(int32_t mode);

    // Whether a design of that many stitches fits over an entry of that size, or as a new entry.
    static bool enoughSpaceToOverwrite(float freeSpace, float entrySize, int32_t stitches);
    static bool enoughSpaceForNew(float freeSpace, int32_t stitches);

    // Catalogue callbacks.
    void visitEntry(const PCC::NodeConstPtr& entry) override;
    void visitFolder(const PCC::FolderConstPtr& folder) override;
    void onEntryRead(const SDDI::ReaderPtr& reader, const PCC::NodePtr& entry) override;
    void onEntryWritten(const SDDI::WriterPtr& writer, const PCC::NodePtr& entry) override;
    void onCurrentFolderChanged(const PCC::FolderConstPtr& folder) override;
    Catalog::ParameterPtr entryData(SDDI::ILogicDevice* device, const PCC::FolderConstPtr& folder,
                                    const PCC::NodeConstPtr& entry) override;
    void onUniqueEntryName(const std::string& name) override;

    // The mode model changed.
    void modelChanged() override;

private:
    // The editor's pattern as the design to save: the current pattern taken over first.
    void prepareDesign();
    void selectFirstSilently();
    int32_t designStitchCount();
    float freeSpace() const;
    SDDI::PropertiesPtr entryProperties();
    void confirmOverwrite(const PCC::NodeConstPtr& entry);
    void confirmDelete(const PCC::NodeConstPtr& entry);
    void finish();
    static void sendMessageBox(const char* text, const char* name);

    int32_t mode_ = kIdle;
    Catalog* catalog_;
    CUIStitchEditor* editor_;
    UIF::CUIFDefaultValueModel* modeModel_ = nullptr;
    UEPI::ICombinedDesign* design_ = nullptr;
    std::unique_ptr<UICEby::CUICEbyCombinedDesign> pictures_;
    UIF::IUIFActionCB* completion_ = nullptr;
};

}  // namespace UICSew
