#pragma once

#include "mppi/modulation/MidiModParam.h"

#include <atomic>

namespace mppi
{

// A MIDI-modulatable parameter whose modulated plain value is read directly
// (LFO and envelope settings): the modulation is added to the normalized value,
// and the voice-independent result is cached at each change so the audio
// thread reads it without converting. Unless the modulation comes per note,
// every voice reads the same value, kept at full precision, so that a change
// that reaches all the voices converts once, not once per voice.
class MidiAutoParam : public virtual MidiModParam
{
public:
	~MidiAutoParam() override = default;

protected:
	void do_set_val() override;
	double do_get_mod_val(int voice) const override;
	void do_mod_setup_changed() override;

private:
	double compute_mod_val(int voice) const;
	// Both caches, from the value and modulation as they are.
	void store_mod_val();

	// Written by whichever thread changes the value or its modulation.
	std::atomic<float> _mod_val_cache { 0.0f };
	std::atomic<double> _voice_val_cache { 0.0 };
	static_assert(std::atomic<double>::is_always_lock_free, "read on the audio thread");
};

}  // namespace mppi
