/*
 * Reads several manifests into one list of pictures, merging the rows that name the same picture
 * in the same archive, and tells which files a picture writes.
 */
#include "packing.h"

#include <algorithm>
#include <utility>

#include "manifest.h"
#include "states.h"

namespace uigfx {

bool readPictures(const std::vector<std::string>& manifests, const Meanings& meanings, std::vector<Picture>& pictures,
                  std::string& error) {
    // The value is the manifest that first named the picture and its index in pictures. An index
    // stays good when push_back moves the vector's elements; a pointer would not.
    std::map<std::pair<std::string, std::string>, std::pair<size_t, size_t>> drawn;  // manifest, index
    for (size_t m = 0; m < manifests.size(); ++m) {
        std::vector<Picture> read;
        if (!readManifest(manifests[m], read, error) || !attachMeanings(read, meanings, error)) return false;
        for (Picture& p : read) {
            // emplace leaves an existing entry as it is, so a later manifest's repeat is compared
            // with the first row and otherwise dropped.
            const auto [at, fresh] =
                drawn.emplace(std::make_pair(p.name, p.archive), std::make_pair(m, pictures.size()));
            if (fresh) {
                pictures.push_back(std::move(p));
            } else if (at->second.first == m) {
                error = p.where + ": " + p.name + " is drawn twice";
                return false;
            } else if (Picture& first = pictures[at->second.second];
                       first.kind == "panel" && p.kind == "panel" && first.drawing.as<word::Plain>()) {
                // A plain face shown behind larger widgets is drawn at their size (a symbol stays
                // at the size of its first widget).
                first.width = std::max(first.width, p.width);
                // Width and height grow separately: rows of 100 by 40 and 60 by 80 give 100 by 80.
                first.height = std::max(first.height, p.height);
            }
        }
    }
    return true;
}

std::vector<std::string> pictureFiles(const Picture& p) {
    if (p.kind != "button") return {p.name};
    std::vector<std::string> files;
    for (const char* variant : kButtonVariants) files.push_back(p.name + variant);
    return files;
}

}  // namespace uigfx
