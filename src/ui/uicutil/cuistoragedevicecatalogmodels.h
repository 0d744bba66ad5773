#pragma once
// The models and actions a catalogue hands to widgets: a model per listed node with its text
// and thumbnail, the selected node and folder, the folder depth, the device's free space, the
// device buttons, filter counts and folder names, and the actions that open a device, set the
// filter and delete all entries.
#include <list>
#include <string>
#include <vector>

#include "uici/iuiaction.h"
#include "uicutil/cuistoragedevicecatalog.h"
#include "uif/cuifdefaultpresentationmodel.h"
#include "uif/cuifmodelcb.h"
#include "uif/cuifsimpletextpresentationmodel.h"
#include "uif/cuifvaluemodel.h"

namespace UIF {
class CUIFSimpleTextProvider;
class IUIFTextProvider;
}  // namespace UIF

namespace UICUtil {

class CUIStorageDeviceCatalog::CNodePresentationModel : public UIF::CUIFDefaultPresentationModel {
public:
    // The decoded thumbnails shared by every catalogue.
    static constexpr size_t kThumbnailCacheSize = 18;

    CNodePresentationModel(CUIStorageDeviceCatalog* catalog, const PCC::NodeConstPtr& node, int32_t index);
    ~CNodePresentationModel() override;

    UIF::IUIFBitmapProvider* bitmap() override;
    const char* helpId() override;
    UIF::IUIFTextProvider* textProvider() override;
    // An entry's number, by which a typed number chooses it (its node index); none for a folder or
    // a node without one. Made once and kept.
    UIF::IUIFTextProvider* labelText() override;
    bool isSelected() override;
    bool isEnabled() override;

    void setEnablingConditions(const PARI::CReadParamSet* conditions) { conditions_ = conditions; }
    void setTextProperty(int32_t id) { textProperty_ = id; }
    void setNameWithoutThumbnail(bool on) { nameWithoutThumbnail_ = on; }
    // An entry whose text property is missing or empty shows its name instead.
    void setNameWhenUnlabelled(bool on) { nameWhenUnlabelled_ = on; }
    int32_t index() const { return index_; }
    const PCC::NodeConstPtr& node() const { return node_; }

    static size_t cachedThumbnails();
    static void clearThumbnailCache();

private:
    PCC::NodeConstPtr node_;
    const PARI::CReadParamSet* conditions_ = nullptr;
    int32_t index_;
    int32_t textProperty_ = kNodeNameId;
    bool nameWithoutThumbnail_ = false;
    bool nameWhenUnlabelled_ = false;
    UIF::IUIFTextProvider* textProvider_ = nullptr;
    UIF::IUIFTextProvider* number_ = nullptr;
    bool numbered_ = false;  // number_ was looked for
    std::string help_;
    CUIStorageDeviceCatalog* catalog_;
};

class CUIStorageDeviceCatalog::CGoToParentFolderModel : public UIF::CUIFValueModel {
public:
    explicit CGoToParentFolderModel(CUIStorageDeviceCatalog* catalog);
    float value() override;
    bool isVisible() override;
    void setValue(float) override;

private:
    CUIStorageDeviceCatalog* catalog_;
};

class CUIStorageDeviceCatalog::CModelDeviceState : public UIF::CUIFSimpleTextPresentationModel {
public:
    CModelDeviceState(CUIStorageDeviceCatalog* catalog, const char* name);
    bool isEnabled() override { return true; }
    // The catalogue holds this very name pointer, not an equal text.
    bool isActive() override;
    const char* name() const { return name_; }

private:
    const char* name_;
    CUIStorageDeviceCatalog* catalog_;
};

class CUIStorageDeviceCatalog::CCheckCatalogNodeType : public PCC::IConstCatalogVisitor {
public:
    void visitEntry(const PCC::NodeConstPtr& entry) override { entry_ = entry; }
    void visitFolder(const PCC::FolderConstPtr& folder) override { folder_ = folder; }
    PCC::NodeConstPtr asEntry(const PCC::NodeConstPtr& node);
    PCC::FolderConstPtr asFolder(const PCC::NodeConstPtr& node);
    bool hasSubFolders(const PCC::FolderConstPtr& folder);

private:
    void visit(const PCC::NodeConstPtr& node);

    PCC::NodeConstPtr entry_;
    PCC::FolderConstPtr folder_;
};

class CUIStorageDeviceCatalog::CSelectedNodePresentationModel : public UIF::CUIFDefaultPresentationModel {
public:
    explicit CSelectedNodePresentationModel(CUIStorageDeviceCatalog* catalog);
    UIF::IUIFBitmapProvider* bitmap() override;
    const char* helpId() override;
    UIF::IUIFTextProvider* textProvider() override;

private:
    UIF::CUIFPresentationModel* selected();
    CUIStorageDeviceCatalog* catalog_;
};

class CUIStorageDeviceCatalog::CModelDeviceFreeSpacePercentage : public UIF::CUIFValueModel {
public:
    explicit CModelDeviceFreeSpacePercentage(CUIStorageDeviceCatalog* catalog);
    float value() override { return computeValue(); }
    float maximum() override { return 100; }
    float minimum() override { return 0; }
    bool isSelected() override { return value() <= 0; }
    bool isEnabled() override { return !isSelected(); }
    void invalidate();
    float computeValue();

private:
    float cached_ = -1;
    CUIStorageDeviceCatalog* catalog_;
};

class CUIStorageDeviceCatalog::CModelHasEntries : public UIF::CUIFDefaultPresentationModel {
public:
    explicit CModelHasEntries(CUIStorageDeviceCatalog* catalog);
    bool isVisible() override;
    bool isEnabled() override { return isVisible(); }

private:
    CUIStorageDeviceCatalog* catalog_;
};

class CUIStorageDeviceCatalog::CModelFilterResult : public UIF::CUIFValueModel {
public:
    CModelFilterResult(CUIStorageDeviceCatalog* catalog, const ParameterPtr& parameter);
    float value() override;
    bool isVisible() override { return value() > 0; }
    bool isEnabled() override { return isVisible(); }
    void invalidate();
    const ParameterPtr& parameter() const { return parameter_; }

private:
    ParameterPtr parameter_;
    int32_t cached_ = -1;
    CUIStorageDeviceCatalog* catalog_;
};

class CUIStorageDeviceCatalog::CSelectedFolderPresentationModel : public UIF::CUIFDefaultPresentationModel {
public:
    class CActionChangeFolderProperty : public UICI::IUIAction {
    public:
        CActionChangeFolderProperty(CSelectedFolderPresentationModel* model, int32_t id);
        void performWithValue(float) override { model_->changeFolderProperty(id_); }

    private:
        int32_t id_;
        CSelectedFolderPresentationModel* model_;
    };

    explicit CSelectedFolderPresentationModel(CUIStorageDeviceCatalog* catalog);
    ~CSelectedFolderPresentationModel() override;
    UIF::IUIFBitmapProvider* bitmap() override;
    const char* helpId() override;
    UIF::IUIFTextProvider* textProvider() override;
    void rebuild(int32_t textProperty);
    // Edits a copy of the current folder's property in the text box and, when confirmed with a
    // value, has the device change the folder (the UI thread waits for it).
    void changeFolderProperty(int32_t id);
    CActionChangeFolderProperty* createChangeFolderPropertyAction(int32_t id);

private:
    CNodePresentationModel* nodeModel_ = nullptr;
    CUIStorageDeviceCatalog* catalog_;
};

class CUIStorageDeviceCatalog::CModelFolderNameLookup : public UIF::CUIFValueModel, public UIF::CUIFModelCB {
public:
    // names: separated by ",".
    CModelFolderNameLookup(CUIStorageDeviceCatalog* catalog, const char* names, bool topLevel);
    ~CModelFolderNameLookup() override;
    float value() override;
    float maximum() override { return static_cast<float>(names_.size()); }
    float minimum() override { return -1; }
    void modelChanged() override { notifyObservers(); }

private:
    std::vector<std::string> names_;
    bool topLevel_;
    CUIStorageDeviceCatalog* catalog_;
};

class CUIStorageDeviceCatalog::CActionOpenDevice : public UICI::IUIAction {
public:
    CActionOpenDevice(CUIStorageDeviceCatalog* catalog, const char* name, const ParameterPtr& parameter);
    void performWithValue(float) override { catalog_->openDevice(name_, parameter_, true); }

private:
    const char* name_;
    ParameterPtr parameter_;
    CUIStorageDeviceCatalog* catalog_;
};

class CUIStorageDeviceCatalog::CActionSetFilterProperty : public UICI::IUIAction {
public:
    CActionSetFilterProperty(CUIStorageDeviceCatalog* catalog, const ParameterPtr& parameter);
    void performWithValue(float) override { catalog_->setFilterProperty(parameter_); }

private:
    ParameterPtr parameter_;
    CUIStorageDeviceCatalog* catalog_;
};

class CUIStorageDeviceCatalog::CActionDeleteAllEntries : public UICI::IUIAction {
public:
    explicit CActionDeleteAllEntries(CUIStorageDeviceCatalog* catalog);
    void performWithValue(float) override { catalog_->deleteAllEntries(); }

private:
    CUIStorageDeviceCatalog* catalog_;
};

}  // namespace UICUtil
