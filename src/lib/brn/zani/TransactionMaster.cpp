#include "brn/zani/TransactionMaster.h"

#include "brn/zlog/LogMsg.h"
#include "brn/zwin/Clock.h"
#include "brn/zwin/VideoThread.h"

namespace brn::zani
{

TransactionMaster::TransactionMaster()
:	_owner_thread_id(sys::ThreadMgr::get_current_thread_id())
{
	_pool.expand_to(MIN_NBR_CELLS);
	zwin::Clock::use_instance().add(*this, CLOCK_PRIORITY);
}

// Lives until exit; queued transactions go with their owned payloads.
TransactionMaster::~TransactionMaster()
{
	for (TokenQueue::CellType* cell_ptr = _queue.dequeue(); cell_ptr != nullptr; cell_ptr = _queue.dequeue())
	{
		cell_ptr->_val._transaction.clear();
	}
}

Transaction& TransactionMaster::use()
{
	return use_instance()._pending;
}

bool TransactionMaster::send()
{
	return ship(false);
}

// The frame request travels in the transaction, so the refresh that applies
// the transaction is the one that answers the wait. Posted on the video
// thread's run loop, it could reach a refresh whose tick had run before the
// transaction came, and the caller would go on before its changes were drawn.
void TransactionMaster::send_wait_vbr()
{
	zwin::VideoThread& vt = zwin::VideoThread::use_instance();
	if (! ship(true))
	{
		// Nothing could be shipped: the next refresh at least ends the wait.
		vt.request_vbr();
	}
	vt.wait_vbr();
}

bool TransactionMaster::ship(bool frame_flag)
{
	if (_pending.empty() && ! frame_flag)
	{
		return true;
	}
	TokenPool::CellType* const cell_ptr = _pool.take_cell();
	if (cell_ptr == nullptr)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "zani Transaction pool exhausted, sending later");
		return false;
	}
	if (frame_flag)
	{
		_pending.push(&request_frame_proc, nullptr, 0, nullptr);
	}
	cell_ptr->_val._transaction.take(_pending);
	cell_ptr->_next.swap(nullptr);
	_queue.enqueue_chain(cell_ptr);
	return true;
}

void TransactionMaster::request_frame_proc(void* /*obj_ptr*/, unsigned long /*len*/, unsigned char const* /*payload_ptr*/)
{
	zwin::VideoThread::use_instance().vt_request_vbr();
}

void TransactionMaster::init(double /*time*/)
{
	for (TokenQueue::CellType* cell_ptr = _queue.dequeue(); cell_ptr != nullptr; cell_ptr = _queue.dequeue())
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "zani Transaction dropped");
		cell_ptr->_val._transaction.clear();
		_pool.put_cell(cell_ptr);
	}
}

void TransactionMaster::tick(double /*time*/)
{
	receive();
}

void TransactionMaster::receive()
{
	for (TokenQueue::CellType* cell_ptr = _queue.dequeue(); cell_ptr != nullptr; cell_ptr = _queue.dequeue())
	{
		cell_ptr->_val._transaction.run();
		_pool.put_cell(cell_ptr);
	}
}

}  // namespace brn::zani
