#pragma once
// The template every bus message class is written with: the class states its
// type id, its name literal and its typed handler; the template supplies the
// type, the name and the double dispatch to the handler.
//
//   class CMsgSewRewindToStart : public TMsg<CMsgSewRewindToStart, 30, "MsgSewRewindToStart",
//                                            &IMsgHandler::onMsgSewRewindToStart> {};
#include <cstdint>

#include "msbi/cmsg.h"
#include "msbi/imsghandler.h"
#include "msgi/cclassname.h"

namespace MSBI {

template <class Msg, int32_t Type, MSGI::CClassName Name, void (IMsgHandler::*Handler)(const Msg&)>
class TMsg : public CMsg {
public:
    static constexpr int32_t TYPE = Type;

    const char* getName() const override { return Name.value; }
    int32_t getType() const override { return Type; }
    void accept(IMsgHandler* handler) override { (handler->*Handler)(static_cast<const Msg&>(*this)); }
};

}  // namespace MSBI
