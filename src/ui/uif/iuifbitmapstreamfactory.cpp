#include "uif/iuifbitmapstreamfactory.h"

namespace UIF {

namespace {
IUIFBitmapStreamFactory* installed = nullptr;
}

void setBitmapStreamFactory(IUIFBitmapStreamFactory* factory) { installed = factory; }
IUIFBitmapStreamFactory* getBitmapStreamFactory() { return installed; }

}  // namespace UIF
