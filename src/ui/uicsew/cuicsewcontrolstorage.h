#pragma once
// Connects the sewing control's save and delete states to the storing of personal patterns and
// combinations: each state's entry, exit and event becomes the storing's step, and the storing
// reaches the control's catalogues, models and combination snapshot through it. UI thread only.
#include <cstdint>
#include <string>

#include "uicsew/cuicsewcontrol.h"
#include "uicsew/cuicsewpersonalstorage.h"

namespace UICSew {

class CUICSewControlStorage : public CUICSewControl::IPersonalStorage, public CUICSewPersonalStorage::IOwner {
public:
    using EStorageState = CUICSewControl::EStorageState;
    using ParameterPtr = CUICSewControl::ParameterPtr;
    using Catalog = UICUtil::CUIStorageDeviceCatalog;

    // Fatal for a null control; the control is not owned.
    explicit CUICSewControlStorage(CUICSewControl* control);

    // The control's storage states.
    void entered(CUICSewControl& control, EStorageState state) override;
    void leaving(CUICSewControl& control, EStorageState state) override;
    void handle(CUICSewControl& control, EStorageState state, IExfEvent& event) override;
    // The picture of the entry being saved: the combination's in saveCombi, the pattern's in
    // saveSingle, none elsewhere.
    ParameterPtr entryData(CUICSewControl& control) override;
    void reportNoSpace(CUICSewControl& control) override;

    // What the storing needs of the control.
    Catalog::ICatalogCB* catalogCallback() override;
    Catalog* categoryCatalog() override;
    Catalog* personalCatalog() override;
    Catalog* myCombinationCatalog() override;
    PCC::NodePtr selectedEntry() override;
    UIF::CUIFValueModel* saveStateModel() override;
    void setCombinationModified(bool modified) override;
    void postError() override;
    void postEscape() override;
    int32_t combinationMaximum() override;
    ParameterPtr combinationImage(int32_t width, int32_t height) override;
    ParameterPtr patternThumbnail(int32_t width, int32_t height) override;

    CUICSewPersonalStorage& storage() { return storage_; }

private:
    void onUniqueName(EStorageState state, const std::string& name);
    void onWritten(EStorageState state, const SDDI::WriterPtr& writer);
    void onPicked(EStorageState state, const PCC::NodePtr& entry);

    CUICSewControl* control_;
    CUICSewPersonalStorage storage_{this};
    // The save or delete state the control is in; kSelectPattern for none.
    EStorageState active_ = CUICSewControl::kSelectPattern;
};

}  // namespace UICSew
