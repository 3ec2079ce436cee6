/*
 * Hands out events from a growing pool of cells and takes them back, binding each event to its
 * cell on the way out and cleaning it on the way in.
 */
#include "brn/task/EventProvider.h"

#include "brn/zlog/LogMsg.h"

#include <stdexcept>

namespace brn::task
{

EventProvider::EventProvider()
{
	_pool.expand_to(INITIAL_CAPACITY);
}

Event& EventProvider::get_event(char const* name)
{
	Event::CellType* const cell_ptr = _pool.take_cell();
	if (cell_ptr == nullptr)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "No free event for %1%: the event pool cannot grow.", name);
		throw std::runtime_error("brn::task::EventProvider::get_event(): the event pool cannot grow.");
	}
	cell_ptr->_val.bind_cell(cell_ptr, name);
	return cell_ptr->_val;
}

void EventProvider::return_event(Event& event)
{
	// Read before cleaning, which clears the pooled event's own cell pointer.
	Event::CellType* const cell_ptr = event.get_cell();
	if (cell_ptr == nullptr)
	{
		return;
	}
	// Clean first: once put back, the cell can be taken by another thread.
	cell_ptr->_val.clean_cell();
	_pool.put_cell(cell_ptr);
}

void EventProvider::release()
{
	// Cells stay until the process ends: handles may still point at them.
}

}  // namespace brn::task
