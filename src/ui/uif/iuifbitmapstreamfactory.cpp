#include "uif/iuifbitmapstreamfactory.h"

#include "uif/cuifloadablebitmapprovider.h"

namespace UIF {

namespace {
IUIFBitmapStreamFactory* installed = nullptr;
}

void setBitmapStreamFactory(IUIFBitmapStreamFactory* factory) {
    // The cached pictures are another source's.
    if (factory != installed) dropCachedPictures();
    installed = factory;
}
IUIFBitmapStreamFactory* getBitmapStreamFactory() { return installed; }

}  // namespace UIF
