#include "uiceby/cuicebycombineddesign.h"

#include "fsai/iabstractfactory.h"
#include "pari/cparameter.h"
#include "pari/creadparamset.h"
#include "seri/ctextfileinput.h"
#include "seri/ctextfileoutput.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "seri/textfilemode.h"
#include "uepi/icombineddesign.h"
#include "uepi/idesign.h"
#include "uepi/idesigniterator.h"
#include "uepi/istitchcoord.h"
#include "uepi/istitchiterator.h"
#include "uiceby/cuicebymodelhoop.h"
#include "uiceby/uicebycombineddesignhelpers.h"
#include "uiceby/uicebytrace.h"

namespace UICEby {

bool CUICEbyCombinedDesign::writeSnapshotPlacement(const std::string& path, const CSnapshotPlacement& placement) {
    SERI::CTextFileOutput output(path, SERI::kFileModeXmlEnvironment);
    if (!output.isGood()) return false;
    output.writeLong(kSnapshotPlacementVersion);
    output.writeLong(placement.hoop);
    output.writeLong(placement.x);
    output.writeLong(placement.y);
    output.writeLong(placement.basting);
    output.flush();
    return output.isGood();
}

bool CUICEbyCombinedDesign::readSnapshotPlacement(const std::string& path, CSnapshotPlacement& placement) {
    SERI::CTextFileInput input(path, SERI::kFileModeXmlEnvironment);
    if (!input.isGood()) return false;
    int32_t version = 0;
    input.readLong(version);
    if (!input.isGood() || version != kSnapshotPlacementVersion) return false;
    CSnapshotPlacement read;
    input.readLong(read.hoop);
    input.readLong(read.x);
    input.readLong(read.y);
    input.readLong(read.basting);
    if (!input.isGood()) return false;
    if (read.hoop < -1 || read.hoop > 5) {
        trace(TCSI::TL_ERROR, "CUICEbyCombinedDesign::readSnapshotPlacement: " + path + " names no hoop (" +
                                  std::to_string(read.hoop) + ")");
        return false;
    }
    placement = read;
    return true;
}

bool CUICEbyCombinedDesign::writeSnapshotFiles(const SnapshotDataWriter& writeData,
                                               const CSnapshotPlacement& placement) {
    FSAI::IAbstractFactory* files = FSAI::IAbstractFactory::getInstance();
    if (files == nullptr) return false;
    const std::string dataTemp = std::string(kSnapshotDataFile) + ".tmp";
    const std::string placementTemp = std::string(kSnapshotPlacementFile) + ".tmp";
    files->deleteFile(dataTemp);
    files->deleteFile(placementTemp);
    bool written = writeData && writeData(dataTemp) && writeSnapshotPlacement(placementTemp, placement);
    if (written) {
        files->deleteFile(kSnapshotDataFile);
        files->deleteFile(kSnapshotPlacementFile);
        written =
            files->moveFile(dataTemp, kSnapshotDataFile) && files->moveFile(placementTemp, kSnapshotPlacementFile);
    }
    if (written) return true;
    files->deleteFile(dataTemp);
    files->deleteFile(placementTemp);
    files->deleteFile(kSnapshotDataFile);
    files->deleteFile(kSnapshotPlacementFile);
    trace(TCSI::TL_ERROR, "CUICEbyCombinedDesign::writeSnapshotFiles: the snapshot could not be written");
    return false;
}

// ---- snapshot

bool CUICEbyCombinedDesign::firstRealStitch(UEPI::IDesign* design, int32_t& x, int32_t& y) {
    UEPI::CStitchIteratorAccess stitches = design->getStitchIterator();
    for (UEPI::IStitchCoord* s = stitches->next(); s != nullptr; s = stitches->next()) {
        if (s->isNotJump()) {
            combined::positionOf(s, x, y);
            return true;
        }
    }
    return false;
}

CUICEbyCombinedDesign::CSnapshotPlacement CUICEbyCombinedDesign::currentPlacement() {
    CSnapshotPlacement placement;
    placement.hoop = hoop_ != nullptr ? hoop_->getSelectedHoopIndex() : -1;
    if (combined_ != nullptr) {
        UEPI::CDesignIteratorAccess designs = combined_->getDesignIterator();
        for (UEPI::IDesign* design = designs->next(); design != nullptr; design = designs->next()) {
            if (isBasting(design)) continue;
            if (!firstRealStitch(design, placement.x, placement.y)) placement.x = placement.y = 0;
            break;
        }
    }
    placement.basting = parameterValue(kBastingParameter, 0);
    return placement;
}

bool CUICEbyCombinedDesign::saveSnapshotPlacement() {
    return writeSnapshotPlacement(kSnapshotPlacementFile, currentPlacement());
}

bool CUICEbyCombinedDesign::saveSnapshot() {
    if (combined_ == nullptr) return false;
    auto writeData = [this](const std::string& path) {
        SERI::CTextFileOutput output(path, SERI::kFileModeBinary);
        if (!output.isGood()) return false;
        output.writeLong(kSnapshotDataVersion);
        PARI::CReadParamSet colours;
        const MMU::CRcPtr<PARI::CParameter> information = getColorInformation();
        if (!information.isNull()) colours.addParameter(information);
        output.writeComplexType(&colours);
        writeDesign(output);
        output.flush();
        return output.isGood();
    };
    return writeSnapshotFiles(writeData, currentPlacement());
}

int32_t CUICEbyCombinedDesign::restoreSnapshot() {
    if (combined_ == nullptr) return -1;
    bool loaded = false;
    {
        SERI::CTextFileInput input(kSnapshotDataFile, SERI::kFileModeBinary);
        if (input.isGood()) {
            int32_t version = 0;
            input.readLong(version);
            if (!input.isGood() || version != kSnapshotDataVersion) return -1;
            PARI::CReadParamSet colours;
            input.readComplexType(&colours);
            if (input.isGood()) {
                removeAllDesigns();
                UEPI::IDesign* first = combined_->loadAndAddDesign(input, &colours, 0);
                loaded = first != nullptr;
                // The reader gives one design per design of the stream: they become one again.
                while (loaded && getDesignCount() > 1) {
                    if (!combined_->combineDesigns(first->getId(), getDesign(1)->getId(), true)) break;
                }
            }
        }
    }
    CSnapshotPlacement placement;
    const bool placed = readSnapshotPlacement(kSnapshotPlacementFile, placement);
    if (placed) {
        if (hoop_ != nullptr) hoop_->selectHoop(placement.hoop, true);
        PARI::CMsgPARChangeParameter::CMsgPARChangeParameterSender::sendLong(kBastingParameter, placement.basting);
    }
    if (loaded) {
        // Stone layers need no preparation of their own in this engine.
        setStopLayerMode(false);
        selectDesign(kWholeCombination);
        refreshModels();
        createMissingRecords(nullptr);
        if (placed) {
            int32_t x = 0;
            int32_t y = 0;
            if (firstRealStitch(combined_, x, y)) {
                combined::translate(combined_, placement.x - x, placement.y - y);
            }
        }
        updateAllPositions();
        notifyDesignChanged(true, 0);
    }
    return placed ? placement.hoop : -1;
}

}  // namespace UICEby
