#pragma once

#include "mppi/host/ProgramSlot.h"
#include "mppi/varnix/VarnAlgoBase.h"

#include <array>

namespace mppi
{

class PresetConsistencyInterface;

// "Mutate": keys 0 to 8 morph toward a mutation of the kept source program,
// stronger from key to key; key 9 morphs to the last mutation again, key 10
// captures the present sound as the new source and key 11 morphs back to the
// source. Every mutation starts from the source, so repeated keys give
// independent variations instead of drifting away. Audio thread only.
//
// A mutation key's work is spread over the ticks that follow it, so the
// press costs no more than a note: the rules run a slice of the program per
// tick that covers samples, in parameter order (the generators draw as for
// one pass, so the result is the same bit for bit), the last slice's tick
// checks the result and the next such tick starts the morph: 17 ticks of the
// engine's grid after the key for the synthesizer's 1216 parameters (25 ms
// at 44.1 kHz), whatever the host's block, so a long host block holding 8
// ticks takes at most half of the rules and none of the morph, and the block
// of the morph's start none of the check. Another mutation key
// meanwhile waits its turn at the ticks: the earlier mutation's rules still
// run, since every rule draws in turn, but only the last key's result is
// checked and morphed to, the program keys far apart would end in. The
// remorph key gives the pending morph its time and the source key morphs to
// the source at once, the pending work going on without a morph. Capturing
// keeps the source the pending work draws from until that work is done, so
// the rules and the check go on at their ticks and end in the programs of a
// capture after them; keys after the capture mutate the new source. A second
// capture meanwhile, and leaving the mode, first finish the pending work at
// once. A key released meanwhile leaves the work at its
// ticks, and the morph then takes one step, as the morph of a key released
// within the tick of its press did.
class VarnixMutate : public virtual VarnAlgoBase
{
public:
	static constexpr int NBR_KEYS = 12;
	// Parameters the rules mutate per tick: about 10 k instructions.
	static constexpr int MUT_SLICE = 76;
	static constexpr int NBR_MUT_KEYS = 9;
	static constexpr int KEY_REMORPH = 9;
	static constexpr int KEY_CAPTURE = 10;
	static constexpr int KEY_SOURCE = 11;
	// Mutation keys that may wait behind a pending one; a key beyond them
	// finishes the oldest at once.
	static constexpr int MAX_QUEUED = 16;

	// Programs sized to nbr_param values (0).
	explicit VarnixMutate(int nbr_param);
	~VarnixMutate() override = default;

	// Repairs every mutation; none repairs nothing.
	void set_consistency(PresetConsistencyInterface& checker) { _checker_ptr = &checker; }
	// Source and target become the present sound.
	void get_mutate_source_from_dsp();
	// A mutation key's change of src into dst, without morph.
	void randomize_preset(ProgramSlot& dst, ProgramSlot const& src, float amount);

	ProgramSlot const& use_source() const { return _src_prog; }
	// Complete once no mutation is pending.
	ProgramSlot const& use_target() const { return _dst_prog; }
	bool is_mutation_pending() const { return _mut_pos >= 0; }
	// Mutations waiting behind the pending one.
	int get_nbr_queued() const { return _nbr_queued; }
	// The mutation key being morphed, -1 for none.
	int get_held_key() const { return _held_key; }
	static float compute_amount(int key) { return float(key + 1) / float(NBR_MUT_KEYS); }

	// VarnAlgoInterface
	void do_set_sample_freq(float fs) override;
	void do_tick(long nbr_spl) override;
	void do_send_key_down(int key, float velo) override;
	// Releasing the mutation key stops its morph where it is.
	void do_send_key_up(int key, float velo) override;
	void do_send_modifier(float val) override;
	void do_reset() override;
	int do_get_key_range() const override { return NBR_KEYS; }
	// On: the present sound becomes the source. Off with the mutation key
	// held: as its release.
	void do_activate(bool flag) override;

protected:
	void do_init() override;
	void do_restore() override;

private:
	// The present sound becomes the source; the target stays.
	void capture_source();
	void start_morph(ProgramSlot const& prog, float time_s) const;
	void stop_morph() const;
	// One tick's share of the pending mutation; the morph starts once it is
	// complete and checked.
	void advance_mutation();
	void finish_mutation();
	// The complete mutation is checked; its morph is due.
	void check_mutation();
	// The next waiting mutation becomes the pending one, from its source.
	void begin_queued();
	void queue_mutation(float amount);
	// What the pending mutation draws from and is checked against.
	ProgramSlot const& use_mut_source() const { return _kept_src_flag ? _kept_src_prog : _src_prog; }

	ProgramSlot _src_prog;
	ProgramSlot _dst_prog;
	// The source before a capture, while the work of keys before it is
	// pending.
	ProgramSlot _kept_src_prog;
	bool _kept_src_flag = false;
	// Of the waiting mutations, the first ones that draw from the kept source.
	int _nbr_queued_kept = 0;
	PresetConsistencyInterface* _checker_ptr = nullptr;
	int _held_key = -1;
	// Next parameter to mutate, the program's count once all are: check and
	// morph due, one more once checked: morph due; -1: nothing pending.
	int _mut_pos = -1;
	float _mut_amount = 0.0f;
	float _mut_time_s = 0.0f;
	// Amounts of the mutations waiting behind the pending one, in key order.
	std::array<float, MAX_QUEUED> _queued_amount_arr {};
	int _nbr_queued = 0;
	// The last mutation's result is morphed to once it is checked.
	bool _morph_due_flag = false;
	// The mutation key went up before its morph started.
	bool _released_flag = false;
	// Ticks until the morph stops, 0 for none.
	int _stop_countdown = 0;
};

}  // namespace mppi
