#pragma once

#include "mppi/midi/KeyboardState.h"
#include "mppi/midi/MidiModFilterKeys.h"
#include "mppi/midi/MidiModFilterValue.h"

#include <atomic>

namespace mppi
{

// Key velocity (the 7-bit value / 64) times a factor, published at each
// note-on under the note's index; a note that does not become the current one
// re-publishes the stored velocity.
class MidiModFilterVelo
:	public MidiModFilterValue
,	public virtual MidiModFilterKeys
{
public:
	MidiModFilterVelo() = default;
	MidiModFilterVelo(Keyboard const& keys, int chn) : MidiModFilterKeys(keys, chn) {}
	~MidiModFilterVelo() override = default;

	void set_factor(float factor) { _factor.store(factor, std::memory_order_relaxed); }
	float convert_velo_to_mod(float velo) const { return velo * _factor.load(std::memory_order_relaxed); }
	void update_source(int index) { publish(convert_velo_to_mod(_velo), index); }

private:
	int do_send_midi_note_on(int chn, int note, float pitch, float value2, float velo, bool flag) override;
	int do_send_midi_note_off(int chn, int note, float velo) override;
	int do_send_midi_chn_cmd(int chn, int cmd, int data1, int data2) override;
	int do_send_midi_reset() override;

	KeyboardState _held;
	float _velo = 0.0f;
	std::atomic<float> _factor { 1.0f };
};

}  // namespace mppi
