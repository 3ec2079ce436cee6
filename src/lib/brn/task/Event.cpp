/*
 * Fills, reads and recycles pooled messages. An event starts when the provider binds it to its
 * cell with a use count of 1; items are then inserted, the cell is queued, and the reader steps
 * through the item index beside the bytes. Handles share the pooled event's payload and count but
 * keep a read position of their own. Cleaning the cell ends the message, whether an explicit
 * return or the last handle leads to it.
 */
#include "brn/task/Event.h"

#include "brn/conc/LockFreeQueue.h"
#include "brn/task/EventProvider.h"
#include "brn/zlog/LogMsg.h"

namespace brn::task
{

Event::Event()
:	_payload_sptr(new Payload)
{
}

Event::Event(Event& pooled, HandleTag)
:	_name(pooled._name)
,	_cell_ptr(pooled._cell_ptr)
,	_use_count_ptr(pooled._use_count_ptr)
,	_payload_sptr(pooled._payload_sptr)
{
	if (_use_count_ptr != nullptr)
	{
		_use_count_ptr->fetch_add(1);
	}
}

// A pooled event counts 1 for itself, so one handle makes 2. The handle whose decrement finds 2 is
// the last one and returns the cell; with two handles the first finds 3 and just lets go. Unbound
// handles and the pooled instance itself leave early.
Event::~Event()
{
	if (_cell_ptr == nullptr || _use_count_ptr == nullptr || is_pooled_instance())
	{
		return;
	}
	const int32_t before = _use_count_ptr->fetch_sub(1);
	// The payload is the pooled event's: let go of it before the cell can be
	// taken again by another thread.
	_payload_sptr.destroy_complete();
	if (before == 2)
	{
		EventProvider::use_instance().return_event(*this);
	}
}

Event& Event::operator=(Event const& other)
{
	if (&other == this)
	{
		return *this;
	}
	_name = other._name;
	_cell_ptr = other._cell_ptr;
	if (_payload_sptr != other._payload_sptr)
	{
		_payload_sptr = other._payload_sptr;
	}
	_use_count_ptr = other._use_count_ptr;
	if (_use_count_ptr != nullptr)
	{
		_use_count_ptr->fetch_add(1);
	}
	// Reading starts at the first item, however far the other event has been read.
	_read_pos = 0;
	_read_item = 0;
	return *this;
}

Event& Event::get(char const* name)
{
	return EventProvider::use_instance().get_event(name);
}

Event Event::make_handle(Event& pooled)
{
	return Event(pooled, HandleTag {});
}

int32_t Event::get_use_count() const
{
	return (_use_count_ptr != nullptr) ? _use_count_ptr->load() : 0;
}

void Event::bind_cell(void* cell_ptr, char const* name)
{
	_name = name;
	_cell_ptr = static_cast<CellType*>(cell_ptr);
	// This 1 belongs to the pooled event. Pointing at its own counter is what marks it as the
	// pooled instance, which its destructor must not count down.
	_use_count.store(1);
	_use_count_ptr = &_use_count;
	_read_pos = 0;
	_read_item = 0;
}

void Event::clean_cell()
{
	Payload& payload = *_payload_sptr;
	for (Item& item : payload._item_arr)
	{
		if (item._destroy_fnc != nullptr)
		{
			// Destroys class items nobody popped. This must precede clearing the bytes, because
			// they hold the pointers to the objects.
			item._destroy_fnc(payload._data.data() + item._pos + TAG_WIDTH);
			item._destroy_fnc = nullptr;
		}
	}
	// clear() keeps the storage for the cell's next message.
	payload._data.clear();
	payload._item_arr.clear();
	_use_count_ptr = nullptr;
	_use_count.store(0);
	_read_pos = 0;
	_read_item = 0;
	_name = nullptr;
	_cell_ptr = nullptr;
}

void Event::return_cell()
{
	EventProvider::use_instance().return_event(*this);
}

bool Event::enqueue_into(conc::LockFreeQueue<Event>& queue)
{
	if (_cell_ptr == nullptr)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Event %1% is not from the pool and cannot be posted.", _name);
		return false;
	}
	// The queue takes a chain of cells; a cleared link makes this cell a chain of one.
	_cell_ptr->_next.swap(nullptr);
	queue.enqueue_chain(_cell_ptr);
	return true;
}

void Event::insert_item(bool front_flag, std::type_info const& type, uint32_t width, DestroyFnc destroy_fnc, void const* val_ptr)
{
	Payload& payload = *_payload_sptr;
	const uint32_t item_len = TAG_WIDTH + width;
	// Room in the index first: a failure leaves the payload as it was.
	payload._item_arr.reserve(payload._item_arr.size() + 1);
	const size_t pos = front_flag ? 0 : payload._data.size();
	payload._data.insert(payload._data.begin() + static_cast<std::ptrdiff_t>(pos), item_len, archi::UByte(0));
	std::type_info const* const tag_ptr = &type;
	std::memcpy(payload._data.data() + pos, &tag_ptr, TAG_WIDTH);
	std::memcpy(payload._data.data() + pos + TAG_WIDTH, val_ptr, width);
	const Item item { static_cast<uint32_t>(pos), width, &type, destroy_fnc };
	if (front_flag)
	{
		// The older items' bytes have moved back by the new item's length. With 8-byte pointers, a
		// pointer put in front takes 16 bytes, so an item at 0 is now at 16.
		for (Item& other : payload._item_arr)
		{
			other._pos += item_len;
		}
		payload._item_arr.insert(payload._item_arr.begin(), item);
	}
	else
	{
		payload._item_arr.push_back(item);
	}
}

Event::Item* Event::find_read_item(std::type_info const& expected)
{
	Payload& payload = *_payload_sptr;
	if (_read_item >= payload._item_arr.size())
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Expected %1% got %2%", expected, "the end of the payload");
		return nullptr;
	}
	Item& item = payload._item_arr [_read_item];
	if (*item._type_ptr != expected)
	{
		BRN_ZLOG(zlog::Debugger::Level_ERROR, "Expected %1% got %2%", expected, *item._type_ptr);
		return nullptr;
	}
	return &item;
}

// Moves past the current item, whether or not it matched. Without the destroy flag a mismatched
// class item keeps its destroy function, so clean_cell still deletes it.
void Event::advance(bool destroy_flag)
{
	Payload& payload = *_payload_sptr;
	if (_read_item >= payload._item_arr.size())
	{
		return;
	}
	Item& item = payload._item_arr [_read_item];
	if (destroy_flag && item._destroy_fnc != nullptr)
	{
		item._destroy_fnc(payload._data.data() + item._pos + TAG_WIDTH);
		item._destroy_fnc = nullptr;
	}
	++ _read_item;
	_read_pos = static_cast<int32_t>(item._pos + TAG_WIDTH + item._width);
}

}  // namespace brn::task
