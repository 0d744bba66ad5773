#pragma once
// The one source of named resources (the UI toolbox implements it and registers its instance).
#include <cstddef>
#include <cstdint>

#include "uif/cuifstreamedbitmapprovider.h"

namespace UIF {

class CUIFPresentationModel;
class CUIFValueModel;

class IUIFBitmapStreamFactory {
public:
    virtual ~IUIFBitmapStreamFactory() = default;
    virtual CUIFValueModel* languagesModel() = 0;
    virtual CUIFValueModel* themesModel() = 0;
    virtual CUIFValueModel* texturesModel() = 0;
    virtual CUIFPresentationModel* backgroundImageModel() { return nullptr; }
    virtual const char* openPage(const char* /*name*/) { return nullptr; }
    virtual CUIFValueModel* parameterModel(const char* /*name*/) { return nullptr; }
    // The bytes of a tagged image stream (not owned by the caller), or none.
    virtual const uint8_t* openBitmap(const char* name, size_t& length) = 0;
    // A new reader over the resource, owned by the caller, or none.
    virtual CUIFStreamedBitmapProvider::IStreamReader* openStream(const char* name) = 0;
    virtual bool exists(const char* name) = 0;
    virtual void runScript(const char* /*name*/) {}
    virtual void selectLanguage(const char* name) = 0;
};

void setBitmapStreamFactory(IUIFBitmapStreamFactory* factory);
IUIFBitmapStreamFactory* getBitmapStreamFactory();

}  // namespace UIF
