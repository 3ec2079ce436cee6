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
	if (_pending.empty())
	{
		return true;
	}
	TokenPool::CellType* const cell_ptr = _pool.take_cell();
	if (cell_ptr == nullptr)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "zani Transaction pool exhausted, sending later");
		return false;
	}
	cell_ptr->_val._transaction.take(_pending);
	cell_ptr->_next.swap(nullptr);
	_queue.enqueue_chain(cell_ptr);
	return true;
}

void TransactionMaster::send_wait_vbr()
{
	zwin::VideoThread& vt = zwin::VideoThread::use_instance();
	vt.request_vbr();
	send();
	vt.wait_vbr();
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
