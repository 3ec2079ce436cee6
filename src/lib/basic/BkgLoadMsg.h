#pragma once

#include "basic/BkgLoadObjInterface.h"

#include <cstdint>

namespace basic
{

// A client's requests carry a tag of its choice; the answers carry the tag
// of the port's newest request of the key, so that a client that asked again
// tells the answers to its newest request from those to one before.
using BkgLoadTag = uint64_t;

struct BkgLoadMsgCliUse
{
	// Must stay valid and unchanged until the loader's next process() has run.
	BkgLoadObjInfoInterface* _info_ptr;
	BkgLoadTag _tag;
};

struct BkgLoadMsgCliRelease
{
	long _key;
};

struct BkgLoadMsgCliGetStateObj
{
	long _key;
};

struct BkgLoadMsgSvrUseAck
{
	long _key;
	BkgLoadObjInterface::State _state;
	void* _handle;  // null unless the state is State_AVAILABLE
	BkgLoadTag _tag;  // the request's own
};

struct BkgLoadMsgSvrStateObj
{
	long _key;
	BkgLoadObjInterface::State _state;
	BkgLoadTag _tag;
};

struct BkgLoadMsgSvrReady
{
	long _key;
	void* _handle;
	BkgLoadTag _tag;
};

// Fixed-size record carried by the loader's rings, copied by value. The payload
// is chosen by the kind.
class BkgLoadMsg
{
public:
	enum Type : int32_t
	{
		Type_INVALID = 0,
		Type_CLI_USE = 1,
		Type_CLI_RELEASE = 2,
		Type_CLI_GET_STATE_OBJ = 3,
		Type_SVR_USE_ACK = 6,
		Type_SVR_STATE_OBJ = 7,
		Type_SVR_READY = 9
	};

	union Content
	{
		BkgLoadMsgCliUse _cli_use;
		BkgLoadMsgCliRelease _cli_release;
		BkgLoadMsgCliGetStateObj _cli_get_state_obj;
		BkgLoadMsgSvrUseAck _svr_use_ack;
		BkgLoadMsgSvrStateObj _svr_state_obj;
		BkgLoadMsgSvrReady _svr_ready;
	};

	static BkgLoadMsg make_cli_use(BkgLoadObjInfoInterface& info, BkgLoadTag tag = 0);
	static BkgLoadMsg make_cli_release(long key);
	static BkgLoadMsg make_cli_get_state_obj(long key);
	static BkgLoadMsg make_svr_use_ack(long key, BkgLoadObjInterface::State state, void* handle, BkgLoadTag tag = 0);
	static BkgLoadMsg make_svr_state_obj(long key, BkgLoadObjInterface::State state, BkgLoadTag tag = 0);
	static BkgLoadMsg make_svr_ready(long key, void* handle, BkgLoadTag tag = 0);

	int32_t _type = Type_INVALID;
	Content _content {};
};

inline BkgLoadMsg BkgLoadMsg::make_cli_use(BkgLoadObjInfoInterface& info, BkgLoadTag tag)
{
	BkgLoadMsg msg;
	msg._type = Type_CLI_USE;
	msg._content._cli_use = BkgLoadMsgCliUse { &info, tag };
	return msg;
}

inline BkgLoadMsg BkgLoadMsg::make_cli_release(long key)
{
	BkgLoadMsg msg;
	msg._type = Type_CLI_RELEASE;
	msg._content._cli_release = BkgLoadMsgCliRelease { key };
	return msg;
}

inline BkgLoadMsg BkgLoadMsg::make_cli_get_state_obj(long key)
{
	BkgLoadMsg msg;
	msg._type = Type_CLI_GET_STATE_OBJ;
	msg._content._cli_get_state_obj = BkgLoadMsgCliGetStateObj { key };
	return msg;
}

inline BkgLoadMsg BkgLoadMsg::make_svr_use_ack(long key, BkgLoadObjInterface::State state, void* handle, BkgLoadTag tag)
{
	BkgLoadMsg msg;
	msg._type = Type_SVR_USE_ACK;
	msg._content._svr_use_ack = BkgLoadMsgSvrUseAck { key, state, handle, tag };
	return msg;
}

inline BkgLoadMsg BkgLoadMsg::make_svr_state_obj(long key, BkgLoadObjInterface::State state, BkgLoadTag tag)
{
	BkgLoadMsg msg;
	msg._type = Type_SVR_STATE_OBJ;
	msg._content._svr_state_obj = BkgLoadMsgSvrStateObj { key, state, tag };
	return msg;
}

inline BkgLoadMsg BkgLoadMsg::make_svr_ready(long key, void* handle, BkgLoadTag tag)
{
	BkgLoadMsg msg;
	msg._type = Type_SVR_READY;
	msg._content._svr_ready = BkgLoadMsgSvrReady { key, handle, tag };
	return msg;
}

}  // namespace basic
