#pragma once

#include "basic/Subset.h"
#include "mppi/host/ProgramSlot.h"
#include "mppi/varnix/VarnAlgoBase.h"

#include <array>

namespace mppi
{

class PresetConsistencyInterface;
class VarnixZoneInterface;

// "Part mutation": keys 0 to 8 each mutate one part of the sound (the zone
// selector names its parameters) and morph to the result; successive keys
// combine the parts until key 10 (capture the present sound as source) or
// key 11 (morph back to the source) starts over; key 9 morphs to the last
// result again. A part mutation always morphs to its end. Audio thread only.
//
// A part key's work is spread over the ticks that follow it, so the press
// costs no more than a note: the rules run MUT_SLICE of the part's
// parameters per tick that covers samples, in the part's order (the
// generators draw as for one pass, so the result is the same bit for bit),
// then the next such tick checks the result and starts the morph: at most 5
// ticks of the engine's grid after the key for the largest part. Another
// part key meanwhile waits its turn at the ticks: each part is mutated and
// checked in key order, as keys far apart would, and only the last result
// is morphed to; the remorph key gives that morph its time. Capturing and
// the source key act at once and leave the pending parts at their ticks, on
// the source they started from and without a morph after the source key's;
// the first part key after them starts over from the source then, as it
// would after the pending work: the programs end as with those keys after
// it. A second such key meanwhile finishes the pending work at once first.
class VarnixMutatePart : public virtual VarnAlgoBase
{
public:
	static constexpr int NBR_KEYS = 12;
	// Parameters the rules mutate per tick: about 10 k instructions.
	static constexpr int MUT_SLICE = 76;
	static constexpr int KEY_REMORPH = 9;
	static constexpr int KEY_CAPTURE = 10;
	static constexpr int KEY_SOURCE = 11;
	static constexpr float PART_AMOUNT = 0.5f;
	// Part keys that may wait behind a pending one; a key beyond them
	// finishes the oldest at once.
	static constexpr int MAX_QUEUED = 16;

	// Programs and zone sized to nbr_param.
	explicit VarnixMutatePart(int nbr_param);
	~VarnixMutatePart() override = default;

	void set_consistency(PresetConsistencyInterface& checker) { _checker_ptr = &checker; }
	void set_zone_selector(VarnixZoneInterface& zone_sel);
	// Source and target become the present sound.
	void get_mutate_source_from_dsp();
	// Mutates the key's part of the target from the source, at once.
	void part_mutation(int key, float amount);
	// The key's part of the target goes back to the source.
	void part_demutation(int key);

	ProgramSlot const& use_source() const { return _src_prog; }
	// Complete once no mutation is pending.
	ProgramSlot const& use_target() const { return _dst_prog; }
	bool is_mutation_pending() const { return _mut_state != MutState_IDLE; }
	// Part keys waiting behind the pending one.
	int get_nbr_queued() const { return _nbr_queued; }
	basic::Subset const& use_zone() const { return _zone; }
	int get_zone_key() const { return _zone_key; }
	// Set: the next part key starts from an unmutated copy of the source.
	bool is_reset_pending() const { return _reset_flag; }

	// VarnAlgoInterface
	void do_set_sample_freq(float fs) override;
	void do_tick(long nbr_spl) override;
	void do_send_key_down(int key, float velo) override;
	void do_send_key_up(int key, float velo) override;
	void do_send_modifier(float val) override;
	void do_reset() override;
	int do_get_key_range() const override { return NBR_KEYS; }
	// On: the present sound becomes the source.
	void do_activate(bool flag) override;

protected:
	void do_init() override;
	void do_restore() override;

private:
	// The present sound becomes the source; the target stays.
	void capture_source();
	void update_zone(int key);
	void start_morph(ProgramSlot const& prog, float time_s) const;
	// One tick's share of the pending part mutation; the morph starts once
	// it is complete and checked.
	void advance_mutation();
	void finish_mutation();
	// The key's part becomes the pending mutation.
	void begin_part(int key);
	// The next waiting part key's part becomes the pending mutation, from
	// the source it came after.
	void begin_queued();
	// What the pending part draws from and is checked against.
	ProgramSlot const& use_mut_source() const { return _kept_src_flag ? _kept_src_prog : _src_prog; }

	enum MutState
	{
		MutState_IDLE = 0,
		MutState_MUTATE,
		MutState_CHECK
	};

	ProgramSlot _src_prog;
	ProgramSlot _dst_prog;
	basic::Subset _zone;
	int _zone_key = -1;
	PresetConsistencyInterface* _checker_ptr = nullptr;
	VarnixZoneInterface* _zone_sel_ptr = nullptr;
	bool _reset_flag = true;
	// The zone's cursor holds the next parameter while mutating.
	MutState _mut_state = MutState_IDLE;
	// Part keys waiting behind the pending one, in key order.
	std::array<int, MAX_QUEUED> _queued_key_arr {};
	int _nbr_queued = 0;
	float _mut_time_s = 0.0f;
	// A capture or the source key came while parts were pending: the first
	// _nbr_queued_old waiting keys came before it.
	bool _split_flag = false;
	int _nbr_queued_old = 0;
	// The source before the capture, for the parts before it.
	ProgramSlot _kept_src_prog;
	bool _kept_src_flag = false;
	// The last pending part is morphed to: not after the source key.
	bool _morph_due_flag = true;
};

}  // namespace mppi
