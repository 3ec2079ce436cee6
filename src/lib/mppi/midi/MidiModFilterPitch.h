#pragma once

#include "mppi/midi/KeyboardState.h"
#include "mppi/midi/MidiModFilterKeys.h"
#include "mppi/midi/MidiModFilterValue.h"

#include <atomic>

namespace mppi
{

// Key pitch: (n - zero key) x factor, n the note chosen by the mode among the
// held notes; published under the note of the event.
class MidiModFilterPitch
:	public MidiModFilterValue
,	public virtual MidiModFilterKeys
{
public:
	enum Mode
	{
		Mode_CUR = 0,
		Mode_LOWEST,
		Mode_HIGHEST
	};

	MidiModFilterPitch() = default;
	MidiModFilterPitch(Keyboard const& keys, int chn) : MidiModFilterKeys(keys, chn) {}
	~MidiModFilterPitch() override = default;

	void set_zero_mod_key(int note) { _zero_mod_key.store(note, std::memory_order_relaxed); }
	void set_factor(float factor) { _factor.store(factor, std::memory_order_relaxed); }
	void set_mode(int mode) { _mode.store(mode, std::memory_order_relaxed); }
	// Whether a note-off moves the value (monophonic playing).
	void set_mod_on_note_off(bool flag) { _mod_on_note_off_flag.store(flag, std::memory_order_relaxed); }
	bool is_mod_on_note_off() const { return _mod_on_note_off_flag.load(std::memory_order_relaxed); }
	float convert_note_to_mod(int note) const;
	// With no note to follow, publishes 0 only when forced.
	void update_source(int index, bool force_flag);

private:
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;
	int do_send_midi_reset() override;

	KeyboardState _held;
	std::atomic<int> _zero_mod_key { 60 };
	std::atomic<float> _factor { 1.0f / 48 };
	std::atomic<int> _mode { Mode_CUR };
	std::atomic<bool> _mod_on_note_off_flag { true };
};

}  // namespace mppi
