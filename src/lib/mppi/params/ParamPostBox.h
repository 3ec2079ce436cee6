#pragma once

#include <atomic>
#include <memory>

namespace mppi
{

// Parameter values that other threads (the audio thread, a host's automation
// thread) report to the editor, which shows them from its timer. Each parameter
// keeps only its newest value, so the box never fills; any number of threads
// may post at once. Posting never blocks and never allocates.
class ParamPostBox
{
public:
	explicit ParamPostBox(int nbr_param);

	ParamPostBox(ParamPostBox const&) = delete;
	ParamPostBox& operator=(ParamPostBox const&) = delete;

	int get_nbr_param() const { return _nbr_param; }

	// Any thread. Indices outside the box are ignored.
	void post(int index, float norm_val, int priority);
	// The collecting thread, for a value it shows at once: a value posted
	// before and not yet collected must not come back over it.
	void overwrite(int index, float norm_val, int priority);

	// The collecting thread only. Calls fnc(index, norm_val, priority) once for
	// every parameter posted since the last call, with its newest value.
	template <typename F>
	void collect(F&& fnc);

private:
	struct Slot
	{
		std::atomic<float> _val { 0.f };
		std::atomic<int> _prio { 0 };
		std::atomic<bool> _pending { false };
	};

	bool is_valid(int index) const { return index >= 0 && index < _nbr_param; }

	const int _nbr_param;
	std::unique_ptr<Slot[]> _slot_arr;
	std::atomic<bool> _any_flag { false };
};

template <typename F>
void ParamPostBox::collect(F&& fnc)
{
	// Cleared before the scan: a post that lands during it raises the flag again.
	if (!_any_flag.exchange(false, std::memory_order_acq_rel))
	{
		return;
	}
	for (int index = 0; index < _nbr_param; ++index)
	{
		Slot& slot = _slot_arr[index];
		// Cleared before reading: a value stored after this is collected again.
		if (slot._pending.exchange(false, std::memory_order_acq_rel))
		{
			fnc(index, slot._val.load(std::memory_order_relaxed),
			    slot._prio.load(std::memory_order_relaxed));
		}
	}
}

}  // namespace mppi
