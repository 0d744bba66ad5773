/*
 * Carries a user layer between a stored record, the tree packer and a filter for one parameter,
 * with data_ as the buffer they share. A layer arrives through read or fetchLayer, may pass
 * through resetSetting, and leaves through write or applyLayer. byteCount_ belongs to the record
 * form and is refreshed by read and write alone.
 */
#include "usp/cpropertystream.h"

#include "seri/cbinarybufferreader.h"
#include "seri/cbinarybufferwriter.h"
#include "seri/cbytestream2obj.h"
#include "seri/cobj2bytestream.h"
#include "seri/iinputstreamer.h"
#include "seri/ioutputstreamer.h"
#include "usp/ccombinationlayerstreamer.h"
#include "usp/ielementtreepacker.h"
#include "usp/usptrace.h"

namespace USP {

SERI::IInputStreamer& CPropertyStream::read(SERI::IInputStreamer& streamer) {
    data_.clear();
    streamer.readULong(byteCount_);
    if (!streamer.isGood()) return streamer;
    // Refused before any layer byte is read; data_ has been emptied by then, so no earlier layer
    // survives a failed load.
    if (byteCount_ == 0 || byteCount_ == 0xFFFFFFFFU) {
        trace(TCSI::TL_ERROR, "PropertyStream with byte count " + std::to_string(byteCount_) + " refused");
        streamer.setState(SERI::IStreamer::eBadFormat);
        return streamer;
    }
    char piece[READ_PIECE];
    while (data_.size() < byteCount_ && streamer.isGood()) {
        // Memory grows with the bytes that arrive, not with the stored count. A read that yields
        // nothing must end the loop, because the stream may still report a good state.
        const int32_t n = streamer.readBytes(piece, static_cast<int32_t>(READ_PIECE));
        if (n <= 0) break;
        data_.append(piece, static_cast<size_t>(n));
    }
    return streamer;
}

SERI::IOutputStreamer& CPropertyStream::write(SERI::IOutputStreamer& streamer) {
    byteCount_ = static_cast<uint32_t>(data_.size());
    if (streamer.isGood()) streamer.writeULong(byteCount_);
    if (streamer.isGood()) streamer.writeBytes(data_.data(), static_cast<int32_t>(data_.size()));
    return streamer;
}

void CPropertyStream::fetchLayer(IElementTreePacker& packer, int32_t layer) {
    data_.clear();
    packer.getPropertyLayer(layer, data_);
}

void CPropertyStream::applyLayer(IElementTreePacker& packer, int32_t layer) { packer.setPropertyLayer(layer, data_); }

bool CPropertyStream::resetSetting(int32_t parameterId) {
    CCombinationLayerStreamer layer(parameterId);
    {
        SERI::CBinaryBufferReader reader(data_.data(), static_cast<int32_t>(data_.size()));
        SERI::CByteStream2Obj in(&reader, nullptr);
        in.streamCollection(&layer);
        if (!in.isGood()) return false;
    }
    std::string bytes;
    {
        SERI::CBinaryBufferWriter writer(&bytes, nullptr, 0);
        SERI::CObj2ByteStream out(&writer, nullptr);
        out.streamCollection(&layer);
        out.flush();
        if (!out.isGood()) return false;
    }
    // Replaced after both passes have succeeded, so a layer that can't be decoded or encoded stays
    // as it was.
    data_ = std::move(bytes);
    return true;
}

}  // namespace USP
