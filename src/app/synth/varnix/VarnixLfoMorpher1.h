#pragma once

#include "synth/varnix/VarnixLfoData.h"
#include "synth/varnix/VarnixWheelSel.h"

#include "mppi/varnix/VarnAlgoBase.h"

#include <array>
#include <vector>

// "LFO Modifier MW": the white keys of the zone select LFO groups while held;
// the modulation wheel then moves the amounts of the selected groups by its
// own movement, and the black keys 1, 3, 8 and 10 multiply their periods by
// 4, 2, 1/2 and 1/4 (6, 3, 1/3 and 1/6 while the switch key 6 is held).
// Audio thread only, inside MIDI handling.
class VarnixLfoMorpher1 : public mppi::VarnAlgoBase
{
public:
	typedef VarnixLfoData LfoData;
	typedef std::vector<LfoData> Group;

	enum MapType
	{
		MapType_GROUP = 0,
		MapType_MOD,
		MapType_SWITCH
	};

	static constexpr int NBR_KEYS = 12;
	static constexpr int NBR_GROUPS = 7;
	static constexpr int NBR_MODS = 4;
	static constexpr int NBR_SWITCHES = 1;
	static const int _group_map[NBR_GROUPS];
	static const int _mod_map[NBR_MODS];
	static const int _switch_map[NBR_SWITCHES];

	VarnixLfoMorpher1() : _sel(NBR_GROUPS) {}
	~VarnixLfoMorpher1() override = default;

	// Configuration, before audio runs (allocates). A group outside 0..6 is
	// ignored.
	void add_lfo(int group, int amp_index, int per_index);
	// An empty group for a number outside 0..6.
	Group const& use_group(int group) const;

	// Position of key in the map, -1 when not in it or for another map type.
	static int get_note_index_in_map(MapType type, int key);
	static double compute_lfo_freq_factor(int mod_index, bool three_flag);

	void select_group(int group) { _sel.select(group); }
	void deselect_group(int group) { _sel.deselect(group); }
	bool is_group_selected(int group) const { return _sel.is_selected(group); }
	bool is_group_selected() const { return _sel.is_selected(); }
	bool is_factor_three() const { return _three_flag; }
	float get_last_modifier() const { return _sel.get_last(); }
	// New wheel value minus the last one; stores the new one.
	float compute_delta_from_modifier(float val) { return _sel.compute_delta(val); }
	void modulate_lfo_amp(float delta);
	void modulate_lfo_frequency(double factor);

	// VarnAlgoInterface
	void do_set_sample_freq(float fs) override;
	void do_tick(long nbr_spl) override;
	void do_send_key_down(int key, float velo) override;
	void do_send_key_up(int key, float velo) override;
	void do_send_modifier(float val) override;
	// Clears the selection, the switch, the wheel reference and the capture,
	// so a lost key release cannot keep the wheel from the synth.
	void do_reset() override;
	bool do_is_capturing_modifier() const override { return _sel.is_capturing(); }
	int do_get_key_range() const override { return NBR_KEYS; }
	// Leaving the mode clears as do_reset.
	void do_activate(bool flag) override;

protected:
	void do_init() override;
	void do_restore() override;

private:
	std::array<Group, NBR_GROUPS> _group_arr;
	VarnixWheelSel _sel;
	bool _three_flag = false;
};
