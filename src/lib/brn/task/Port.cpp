#include "brn/task/Port.h"

#include "brn/conc/LockFreeCell.h"
#include "brn/zlog/LogMsg.h"

namespace brn::task
{

Port::~Port()
{
	for (;;)
	{
		Event::CellType* const cell_ptr = _queue.dequeue();
		if (cell_ptr == nullptr)
		{
			break;
		}
		BRN_ZLOG(zlog::Debugger::Level_INFO, "event dropped in port dtor");
		cell_ptr->_val.return_cell();
	}
}

void Port::send(Event& event)
{
	if (event.enqueue_into(_queue))
	{
		_sync.signal(1);
	}
}

Event Port::recv()
{
	for (;;)
	{
		_sync.wait(-1);
		Event::CellType* const cell_ptr = _queue.dequeue();
		if (cell_ptr != nullptr)
		{
			// The pooled instance keeps its count, so the handle's end returns it.
			return Event::make_handle(cell_ptr->_val);
		}
	}
}

}  // namespace brn::task
