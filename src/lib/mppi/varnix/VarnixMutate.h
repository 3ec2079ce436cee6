#pragma once

#include "mppi/host/ProgramSlot.h"
#include "mppi/varnix/VarnAlgoBase.h"

namespace mppi
{

class PresetConsistencyInterface;

// "Mutate": keys 0 to 8 morph toward a mutation of the kept source program,
// stronger from key to key; key 9 morphs to the last mutation again, key 10
// captures the present sound as the new source and key 11 morphs back to the
// source. Every mutation starts from the source, so repeated keys give
// independent variations instead of drifting away. Audio thread only.
class VarnixMutate : public virtual VarnAlgoBase
{
public:
	static constexpr int NBR_KEYS = 12;
	static constexpr int NBR_MUT_KEYS = 9;
	static constexpr int KEY_REMORPH = 9;
	static constexpr int KEY_CAPTURE = 10;
	static constexpr int KEY_SOURCE = 11;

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
	ProgramSlot const& use_target() const { return _dst_prog; }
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

	ProgramSlot _src_prog;
	ProgramSlot _dst_prog;
	PresetConsistencyInterface* _checker_ptr = nullptr;
	int _held_key = -1;
};

}  // namespace mppi
