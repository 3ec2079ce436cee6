#pragma once

#include "mppi/host/ProgramSlot.h"
#include "mppi/midi/Keyboard.h"
#include "mppi/varnix/VarnAlgoBase.h"

namespace mppi
{

class PresetConsistencyInterface;

// Preset keyboard ("Morphing"): key k morphs the current sound toward program
// k of the bank; releasing a key morphs toward the highest key still held, and
// releasing the last one leaves the sound where the morph has brought it.
// The sound keeps the samples it plays, so a checker, when set, keeps each
// program it morphs to from sounding louder on them than on its own.
// Audio thread only, inside MIDI handling; nothing per tick, no allocation.
template <int NK>
class VarnixPresetKbd : public VarnAlgoBase
{
public:
	static constexpr int NBR_KEYS = NK;

	VarnixPresetKbd() = default;
	~VarnixPresetKbd() override = default;

	// VarnAlgoInterface
	void do_set_sample_freq(float fs) override;
	void do_tick(long nbr_spl) override;
	void do_send_key_down(int key, float velo) override;
	// Releasing a key when no gesture is open (a key pressed in another mode)
	// does nothing.
	void do_send_key_up(int key, float velo) override;
	void do_send_modifier(float val) override;
	// Forgets the held keys; a running morph and the lights go on.
	void do_reset() override;
	int do_get_key_range() const override { return NK; }
	// Leaving the mode during a gesture acts as if every key were released,
	// so no key stays held for a later return and the gesture gets its end.
	void do_activate(bool flag) override;

	// Levels every program a key morphs to; none leaves them as they are.
	void set_consistency(PresetConsistencyInterface& checker) { _checker_ptr = &checker; }

	float get_last_velo() const { return _last_velo; }
	Keyboard const& use_kbd() const { return _kbd; }

protected:
	void do_init() override;
	void do_restore() override;

	float compute_time(float velo) const;
	// Morph toward program key and light the key; out-of-bank keys are ignored.
	void morph_to_prog(int key, float time_s);

private:
	// The first key of a gesture is about to go down.
	virtual void do_begin_gesture() {}
	// The last held key went up.
	virtual void do_end_gesture(float time_s);

	void end_gesture();

	float _last_velo = 0.0f;
	Keyboard _kbd;
	// From the first key-down of a gesture until its end; a reset of the
	// held keys leaves it open, so the keys' late releases still end it.
	bool _gesture_flag = false;
	PresetConsistencyInterface* _checker_ptr = nullptr;
	// The program a key morphs to, levelled.
	ProgramSlot _dst_prog;
};

extern template class VarnixPresetKbd<12>;

}  // namespace mppi
