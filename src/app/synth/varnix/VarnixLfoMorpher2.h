#pragma once

#include "synth/varnix/VarnixLfoData.h"

#include "mppi/varnix/VarnAlgoBase.h"

#include <array>
#include <vector>

// "LFO Modifier Notes": five pairs of keys, one pair per LFO group. The first
// key of a pair multiplies the group's periods by 2 or 4 (velocity up to 0.5
// or above), the second divides them; with the switch key 10 held the factors
// are 3 and 6. While the amount key 11 is held, the pair moves the group's
// amounts instead, down or up by a quarter of the velocity. Audio thread only.
class VarnixLfoMorpher2 : public mppi::VarnAlgoBase
{
public:
	typedef VarnixLfoData LfoData;
	typedef std::vector<LfoData> Group;

	enum KeyType
	{
		KeyType_FIRST = 0,
		KeyType_SECOND
	};

	struct KeyPair
	{
		int _first;
		int _second;
	};

	static constexpr int NBR_KEYS = 12;
	static constexpr int NBR_GROUPS = 5;
	static constexpr int KEY_SWITCH = 10;
	static constexpr int KEY_AMOUNT = 11;
	static const KeyPair _group_map[NBR_GROUPS];

	VarnixLfoMorpher2() = default;
	~VarnixLfoMorpher2() override = default;

	// Configuration, before audio runs (allocates). A group outside 0..4 is
	// ignored.
	void add_lfo(int group, int amp_index, int per_index);
	// An empty group for a number outside 0..4.
	Group const& use_group(int group) const;

	// Whether key belongs to a pair; sets its group and its place in the pair.
	static bool find_group(int key, int& group, KeyType& type);

	bool is_amount_mode() const { return _amount_flag; }
	bool is_factor_three() const { return _three_flag; }
	void modulate_lfo_amp(int group, float delta);
	void modulate_lfo_frequency(int group, double factor);

	// VarnAlgoInterface
	void do_set_sample_freq(float fs) override;
	void do_tick(long nbr_spl) override;
	void do_send_key_down(int key, float velo) override;
	void do_send_key_up(int key, float velo) override;
	void do_send_modifier(float val) override;
	void do_reset() override;
	int do_get_key_range() const override { return NBR_KEYS; }
	// Leaving the mode releases both switches.
	void do_activate(bool flag) override;

protected:
	void do_init() override;
	void do_restore() override;

private:
	std::array<Group, NBR_GROUPS> _group_arr;
	bool _amount_flag = false;
	bool _three_flag = false;
};
