#pragma once

#include <atomic>

namespace dsp
{

// Sticky clip flag: written on the audio thread, read and cleared on the GUI
// thread. Both flags are lone atomic booleans, so relaxed ordering suffices and
// no lock is taken on either side.
class ClipDetector
{
public:
	ClipDetector() = default;
	virtual ~ClipDetector() = default;

	// Switching off also clears the flag, so nothing seen while the editor was
	// closed is reported when it opens again.
	void activate_detection(bool active_flag);

	inline void process_sample(float x);
	// Stops at the first sample above 1 in magnitude.
	void process_block(const float src[], long nbr_spl);

	// Clears the flag and answers whether it was set, in one atomic step: a
	// reader that uses this answer cannot lose a clip that lands between its
	// read and its clear.
	bool clear_state();
	bool is_clipping() const;

private:
	std::atomic<bool> _active_flag { false };
	std::atomic<bool> _clip_flag { false };
};

void ClipDetector::process_sample(float x)
{
	if (_active_flag.load(std::memory_order_relaxed) && (x > 1 || x < -1))
	{
		_clip_flag.store(true, std::memory_order_relaxed);
	}
}

}  // namespace dsp
