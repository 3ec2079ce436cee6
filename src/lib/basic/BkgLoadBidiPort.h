#pragma once

#include "basic/BkgLoadMsg.h"
#include "basic/LockFreeRingFifo.h"

namespace basic
{

// One client's pair of rings to and from the background loader. The client
// writes requests and reads answers; the loader's thread does the opposite.
class BkgLoadBidiPort
{
public:
	static constexpr long _ring_size = 128;  // 127 messages in flight

	using Fifo = LockFreeRingFifo<BkgLoadMsg>;

	BkgLoadBidiPort() = default;
	virtual ~BkgLoadBidiPort() = default;

	BkgLoadBidiPort(BkgLoadBidiPort const&) = delete;
	BkgLoadBidiPort& operator=(BkgLoadBidiPort const&) = delete;

	Fifo& use_cli_to_svr() { return _cli_to_svr; }
	Fifo const& use_cli_to_svr() const { return _cli_to_svr; }
	Fifo& use_svr_to_cli() { return _svr_to_cli; }
	Fifo const& use_svr_to_cli() const { return _svr_to_cli; }

private:
	Fifo _cli_to_svr { _ring_size };
	Fifo _svr_to_cli { _ring_size };
};

}  // namespace basic
