#pragma once
// The pictures of the manifests gathered for their archives, and the files each one writes.
#include <string>
#include <vector>

#include "meanings.h"
#include "picture.h"

namespace uigfx {

// The pictures of the manifests, read in order with their meanings: a name is drawn once per
// archive, as its first row says; a plain face at the largest size any panel row gives it (a
// name twice in one manifest is a fault).
bool readPictures(const std::vector<std::string>& manifests, const Meanings& meanings, std::vector<Picture>& pictures,
                  std::string& error);

// The files a picture writes, without extension: a button's looks, else its name.
std::vector<std::string> pictureFiles(const Picture& picture);

}  // namespace uigfx
