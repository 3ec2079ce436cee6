#pragma once

#include "mppi/midi/QueueTSClientInterface.h"

#include <cstddef>
#include <vector>

namespace mppi
{

// References to events sorted by time stamp, equal stamps in arrival order.
// The events are not owned and must stay in place until taken. Nothing is
// allocated after set_max_len; events normally arrive in stamp order, so
// storing is an append.
template <class E, class T>
class QueueTimeStamped
{
public:
	struct EventChunk
	{
		E* _event_ptr = nullptr;
		T _time_stamp = T(0);
	};

	QueueTimeStamped() = default;
	QueueTimeStamped(QueueTimeStamped const& other) = delete;
	QueueTimeStamped& operator=(QueueTimeStamped const& other) = delete;
	virtual ~QueueTimeStamped() = default;

	// Allocates; empties the queue.
	void set_max_len(long len);
	long get_max_len() const { return _max_len; }
	void set_client(QueueTSClientInterface* client_ptr) { _client_ptr = client_ptr; }

	// A full queue tells its client, then drops the event if still full.
	void enqueue_event(T time_stamp, E& event);

	bool is_empty() const { return _read_pos >= _nbr_entries; }
	long get_nbr_events() const { return _nbr_entries - _read_pos; }
	// Only while not empty.
	T get_next_time_stamp() const { return _entry_list[size_t(_read_pos)]._time_stamp; }
	E& pop_event();
	void clear();

private:
	long _max_len = 0;
	std::vector<EventChunk> _entry_list;
	QueueTSClientInterface* _client_ptr = nullptr;
	long _nbr_entries = 0;
	long _read_pos = 0;
	// Stamp of the latest appended entry, the largest in the queue.
	T _last_time_stamp = T(0);
};

template <class E, class T>
void QueueTimeStamped<E, T>::set_max_len(long len)
{
	_max_len = (len > 0) ? len : 0;
	_entry_list.assign(size_t(_max_len), EventChunk());
	clear();
}

template <class E, class T>
void QueueTimeStamped<E, T>::enqueue_event(T time_stamp, E& event)
{
	if (_nbr_entries >= _max_len)
	{
		if (_client_ptr != nullptr)
		{
			_client_ptr->signal_queue_overflow();
		}
		if (_nbr_entries >= _max_len)
		{
			return;
		}
	}

	long pos = _nbr_entries;
	if (time_stamp >= _last_time_stamp)
	{
		_last_time_stamp = time_stamp;
	}
	else
	{
		// Later entries move up one place. The walk stops at the read position:
		// entries below it are already delivered, and an event slipped under
		// them would never be.
		while (pos > _read_pos && _entry_list[size_t(pos - 1)]._time_stamp > time_stamp)
		{
			_entry_list[size_t(pos)] = _entry_list[size_t(pos - 1)];
			--pos;
		}
	}
	_entry_list[size_t(pos)]._event_ptr = &event;
	_entry_list[size_t(pos)]._time_stamp = time_stamp;
	++_nbr_entries;
}

template <class E, class T>
E& QueueTimeStamped<E, T>::pop_event()
{
	E& event = *_entry_list[size_t(_read_pos)]._event_ptr;
	++_read_pos;
	if (_read_pos >= _nbr_entries)
	{
		clear();
	}
	return event;
}

template <class E, class T>
void QueueTimeStamped<E, T>::clear()
{
	_nbr_entries = 0;
	_read_pos = 0;
	_last_time_stamp = T(0);
}

}  // namespace mppi
