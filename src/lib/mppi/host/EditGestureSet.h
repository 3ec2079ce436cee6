#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace mppi
{

// The host's open automation gestures, one per parameter at most, closed
// oldest first. Any thread may open a gesture (the audio thread among them:
// no lock, no allocation); one thread, the main thread, closes them. A
// gesture is a per-parameter ticket from a rising counter, 0 when closed,
// so opening and walking never share a container.
class EditGestureSet
{
public:
	EditGestureSet() = default;
	virtual ~EditGestureSet() = default;

	EditGestureSet(EditGestureSet const&) = delete;
	EditGestureSet& operator=(EditGestureSet const&) = delete;

	// Main thread, while no other thread uses the set. Every gesture closed.
	void set_nbr_param(int nbr_param);
	int get_nbr_param() const { return _nbr_param; }

	// Opens the gesture when none is open and calls begin_fnc(index), which
	// tells the host; true when this call opened it. The gesture cannot be
	// closed before begin_fnc returns, so the host never sees the end first.
	// Out-of-range indices open nothing.
	template <class Begin>
	bool open(int index, Begin&& begin_fnc);
	bool is_open(int index) const;

	// Main thread. Closes, oldest first, every gesture whose parameter
	// is_free_fnc finds free, calling end_fnc before the parameter may open
	// again, so the host never sees a new begin before the old end.
	template <class IsFree, class End>
	void close_free(IsFree&& is_free_fnc, End&& end_fnc);

private:
	// Ticket of a gesture whose begin is being sent.
	static constexpr uint64_t OPENING = UINT64_MAX;

	bool claim(int index);
	void confirm(int index);
	void collect_open();

	int _nbr_param = 0;
	std::unique_ptr<std::atomic<uint64_t>[]> _ticket_arr;
	std::atomic<uint64_t> _counter { 0 };
	// (ticket, index) pairs of the last walk; kept to reuse its storage.
	std::vector<std::pair<uint64_t, int>> _walk;
};

template <class Begin>
bool EditGestureSet::open(int index, Begin&& begin_fnc)
{
	if (! claim(index))
	{
		return false;
	}
	begin_fnc(index);
	confirm(index);
	return true;
}

template <class IsFree, class End>
void EditGestureSet::close_free(IsFree&& is_free_fnc, End&& end_fnc)
{
	collect_open();
	for (auto const& [ticket, index] : _walk)
	{
		if (is_free_fnc(index))
		{
			end_fnc(index);
			_ticket_arr[size_t(index)].store(0, std::memory_order_release);
		}
	}
}

}  // namespace mppi
