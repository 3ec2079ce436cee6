#pragma once

#include "brn/conc/CellPool.h"
#include "brn/conc/LockFreeQueue.h"
#include "brn/sys/ThreadMgr.h"
#include "brn/util/SingletonBase.h"
#include "brn/zani/Transaction.h"
#include "brn/zwin/ClockListener.h"

#include <cstdint>

namespace brn::zani
{

// Carries the GUI thread's changes of the primitive tree to the video thread:
// atoms are recorded into the pending transaction, send ships it through a
// lock-free queue and the video thread runs everything received at the start
// of each refresh, before the animator.
//
// The constructor joins the video clock: make the first use of the instance
// before the video thread starts, so the registration never races a tick.
class TransactionMaster
:	public util::SingletonBase<TransactionMaster>
,	public zwin::ClockListener
{
	friend class util::SingletonBase<TransactionMaster>;

public:
	class Token
	{
	public:
		Transaction _transaction;
	};

	typedef conc::CellPool<Token> TokenPool;
	typedef conc::LockFreeQueue<Token> TokenQueue;

	static constexpr uint32_t MIN_NBR_CELLS = 128;
	static constexpr int CLOCK_PRIORITY = 0;

	~TransactionMaster() override;

	// Owner thread.
	static Transaction& use();
	// False when every token is in flight and the pool cannot grow: the
	// pending transaction stays for the next call.
	bool send();
	// Sends, then blocks until the video thread has drawn the refresh that
	// applied the transaction. Never on the video thread.
	void send_wait_vbr();

	int get_nbr_zones() const { return _pool.get_nbr_zones(); }
	int get_nbr_free_cells() const { return _pool.get_nbr_free_cells(); }

	// zwin::ClockListener, video thread.
	void init(double time) override;
	void tick(double time) override;

private:
	TransactionMaster();

	void receive();
	bool ship(bool frame_flag);
	static void request_frame_proc(void* obj_ptr, unsigned long len, unsigned char const* payload_ptr);

	Transaction _pending;
	long _owner_thread_id = 0;
	TokenQueue _queue;
	TokenPool _pool;
};

}  // namespace brn::zani
