#pragma once

#include "brn/archi/def.h"
#include "brn/mem/SharedPtr.h"

#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace brn::conc
{
template <class T>
class LockFreeCell;
template <class T>
class LockFreeQueue;
}

namespace brn::task
{

// The one message that crosses the installer's threads. Taken from the process
// pool (get), filled with typed items by one thread, posted, read back in the
// order written by one thread, and returned to the pool.
//
// Payload: items back to back, each the type's tag (the address of its type
// record) then the value. Trivially copyable values are stored as their bytes;
// any other class is stored as a pointer to its own copy, because the byte
// vector moves its content when it grows and such objects may point into
// themselves. Beside the bytes the payload keeps where each item starts, so a
// reader out of step with the writer is told so and never reads one type as
// another or past the end, and class items never read are destroyed when the
// event goes back to the pool.
//
// A reader gets a mismatched item logged at ERROR ("Expected %1% got %2%"),
// skipped, and a default value; nothing here throws on bad input.
class Event
{
public:
	typedef conc::LockFreeCell<Event> CellType;

	// An unbound handle.
	Event();
	virtual ~Event();

	Event(Event const& other) = delete;
	// Makes this unbound handle a handle on the other's pooled event.
	Event& operator=(Event const& other);

	// A pooled event named after the caller's signature, with use count 1 and an
	// empty payload. Throws std::runtime_error when the pool cannot grow.
	static Event& get(char const* name);

	// A handle sharing the pooled event's payload, reading from the start; the
	// last handle to go returns the event to the pool.
	static Event make_handle(Event& pooled);

	template <class T>
	void push(T const& val);
	// Before all other items; only before reading starts.
	template <class T>
	void push_front(T const& val);

	// True when the next item is a T; logs the mismatch otherwise.
	template <class T>
	bool check_type();
	// The next item's value; a default T when the item is not a T.
	template <class T>
	T pop();
	template <class T>
	void skip();

	char const* get_name() const { return _name; }
	CellType* get_cell() const { return _cell_ptr; }
	int32_t get_read_pos() const { return _read_pos; }
	size_t get_payload_size() const { return _payload_sptr->_data.size(); }
	archi::UByte const* get_payload_data() const { return _payload_sptr->_data.data(); }
	bool is_read_complete() const { return _read_item >= _payload_sptr->_item_arr.size(); }
	int32_t get_use_count() const;

	// Appends the event's cell to a queue of a loop or a port; false (and a log
	// line) for an event that is not from the pool.
	bool enqueue_into(conc::LockFreeQueue<Event>& queue);

	// Pool side.
	void bind_cell(void* cell_ptr, char const* name);
	void clean_cell();
	void return_cell();

private:
	typedef void (*DestroyFnc)(archi::UByte* val_ptr);

	class Item
	{
	public:
		uint32_t _pos;    // of the tag
		uint32_t _width;  // of the value
		std::type_info const* _type_ptr;
		DestroyFnc _destroy_fnc;  // null for plain values and destroyed objects
	};

	class Payload
	{
	public:
		std::vector<archi::UByte> _data;
		std::vector<Item> _item_arr;
	};

	template <class T>
	class Storage
	{
	public:
		static constexpr bool BOXED = ! std::is_trivially_copyable_v<T>;
		static constexpr uint32_t WIDTH = BOXED ? sizeof(T*) : sizeof(T);
		static void destroy(archi::UByte* val_ptr);
	};

	static constexpr uint32_t TAG_WIDTH = sizeof(std::type_info const*);

	class HandleTag
	{
	};
	Event(Event& pooled, HandleTag);

	template <class T>
	void push_item(bool front_flag, T const& val);
	Item* find_read_item(std::type_info const& expected);
	void advance(bool destroy_flag);
	void insert_item(bool front_flag, std::type_info const& type, uint32_t width, DestroyFnc destroy_fnc, void const* val_ptr);
	bool is_pooled_instance() const { return _use_count_ptr == &_use_count; }

	char const* _name = nullptr;
	CellType* _cell_ptr = nullptr;
	std::atomic<int32_t>* _use_count_ptr = nullptr;
	mem::SharedPtr<Payload> _payload_sptr;
	int32_t _read_pos = 0;
	size_t _read_item = 0;
	// The count that a pooled event's handles share; unused in handles.
	std::atomic<int32_t> _use_count { 0 };
};

template <class T>
void Event::Storage<T>::destroy(archi::UByte* val_ptr)
{
	T* obj_ptr = nullptr;
	std::memcpy(&obj_ptr, val_ptr, sizeof(obj_ptr));
	delete obj_ptr;
}

template <class T>
void Event::push(T const& val)
{
	push_item(false, val);
}

template <class T>
void Event::push_front(T const& val)
{
	push_item(true, val);
}

template <class T>
void Event::push_item(bool front_flag, T const& val)
{
	typedef std::remove_cv_t<T> V;
	if constexpr (Storage<V>::BOXED)
	{
		auto obj_aptr = std::make_unique<V>(val);
		V* const obj_ptr = obj_aptr.get();
		insert_item(front_flag, typeid(V), Storage<V>::WIDTH, &Storage<V>::destroy, &obj_ptr);
		obj_aptr.release();
	}
	else
	{
		insert_item(front_flag, typeid(V), Storage<V>::WIDTH, nullptr, &val);
	}
}

template <class T>
bool Event::check_type()
{
	return find_read_item(typeid(std::remove_cv_t<T>)) != nullptr;
}

template <class T>
T Event::pop()
{
	typedef std::remove_cv_t<T> V;
	Item* const item_ptr = find_read_item(typeid(V));
	if (item_ptr == nullptr)
	{
		advance(false);
		return V {};
	}
	archi::UByte* const val_ptr = _payload_sptr->_data.data() + item_ptr->_pos + TAG_WIDTH;
	if constexpr (Storage<V>::BOXED)
	{
		V* obj_ptr = nullptr;
		std::memcpy(&obj_ptr, val_ptr, sizeof(obj_ptr));
		V val(std::move(*obj_ptr));
		advance(true);
		return val;
	}
	else
	{
		V val;
		std::memcpy(&val, val_ptr, sizeof(V));
		advance(false);
		return val;
	}
}

template <class T>
void Event::skip()
{
	find_read_item(typeid(std::remove_cv_t<T>));
	advance(true);
}

}  // namespace brn::task
