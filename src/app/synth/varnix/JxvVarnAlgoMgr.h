#pragma once

#include "basic/SharedPtr.h"
#include "mppi/varnix/PresetMutator.h"
#include "mppi/varnix/VarnAlgoMgrMixin.h"
#include "mppi/varnix/VarnAlgoMgrMultiInterface.h"
#include "mppi/varnix/VarnToolkit.h"
#include "synth/params/MutationRuleSinkInterface.h"
#include "synth/presets/PresetConsistency.h"
#include "synth/varnix/VarnixMutPartZoneSel.h"

#include <array>

namespace mppi
{
class BankManager;
class DspInterface;
class ParamMutatorInterface;
class PMorpherCmdInterface;
class VarnAlgoBase;
class VarnAlgoInterface;
class VarnLedMgrDspInterface;
}  // namespace mppi

// The synthesizer's Varnix manager: first receiver of the DSP root's MIDI
// chain, it hands the zone's keys and the modulation wheel to the algorithm of
// the selected mode. Owns the seven algorithms, the preset mutator with one
// mutation rule per parameter, the consistency checker and the part
// mutation's zone selector.
//
// The DSP root constructs it with its other parts, then, outside audio
// processing: Varnix part's init_varn(*this as VarnAlgoMgrMultiInterface, ...),
// init(...), and at teardown restore() before the Varnix part's restore_varn.
// Audio thread: MIDI (as MidiReceiverSyncInterface), do_tick before the
// Varnix part's tick, do_set_sample_freq before the Varnix part's, and every
// setter (from the Varnix settings).
class JxvVarnAlgoMgr
:	public virtual mppi::VarnAlgoMgrMultiInterface
,	public virtual mppi::VarnAlgoMgrMixin
,	public MutationRuleSinkInterface
{
public:
	enum Mode
	{
		Mode_MORPH = 0,
		Mode_MORPH_BF,
		Mode_LFO_MW,
		Mode_LFO_NOTES,
		Mode_MULTI_PARAM,
		Mode_MUTATE,
		Mode_MUTATE_PART,

		Mode_NBR_ELT
	};

	static constexpr int NBR_PARAM = 1216;
	static const char* const MODE_NAME_0[Mode_NBR_ELT];

	typedef mppi::PresetMutator<NBR_PARAM> Mutator;
	typedef basic::SharedPtr<mppi::ParamMutatorInterface> RuleSPtr;

	JxvVarnAlgoMgr();
	JxvVarnAlgoMgr(JxvVarnAlgoMgr const& other) = delete;
	JxvVarnAlgoMgr& operator=(JxvVarnAlgoMgr const& other) = delete;
	~JxvVarnAlgoMgr() override;

	// Gives every parameter its mutation rule (reading the descriptions of
	// dsp), fills the algorithms' parameter groups and makes "Morphing
	// Back&Forth" current, with no mode set yet.
	void init(mppi::DspInterface& dsp, mppi::PMorpherCmdInterface& morpher, mppi::BankManager& bank, mppi::VarnLedMgrDspInterface& led_mgr);
	// Undoes init; a later init starts again.
	void restore();

	// VarnAlgoMgrMultiInterface. A mode outside 0..6 is ignored.
	void do_set_mode(int mode) override;
	int do_get_mode() const override { return _mode; }
	int do_get_nbr_modes() const override { return Mode_NBR_ELT; }
	int do_get_mode_name(int mode, char* buf, int len) const override;

	// VarnAlgoMgrInterface
	void do_set_sample_freq(float fs) override;
	// Reaches the two morphing algorithms only.
	void do_set_sensitivity(float s) override;
	void do_set_max_morph_time(float t) override;

	PresetConsistency& use_consistency() { return _consistency; }
	Mutator& use_preset_mutator() { return _mutator; }
	Mutator const& use_preset_mutator() const { return _mutator; }

	// The algorithm of mode 0..6.
	mppi::VarnAlgoBase& use_algo(int mode) const;

private:
	typedef basic::SharedPtr<mppi::VarnAlgoBase> AlgoSPtr;

	// MutationRuleSinkInterface: parameter indices 0 .. NBR_PARAM - 1.
	void do_setup_mutator_default_lfo_per(int index) override;
	void do_setup_mutator_default_lfo_amp(int index) override;
	void do_setup_mutator_default_adsr_amp(int index) override;
	void do_setup_mutator_default_adsr_time(int index) override;

	void init_mutator();
	void configure_morph_algos();
	void set_rule(int index, RuleSPtr const& rule_sptr);
	template <class A>
	A* find_algo(int mode) const;
	void make_current(mppi::VarnAlgoInterface& algo);

	mppi::VarnToolkit _toolkit;
	int _mode = -1;
	std::array<AlgoSPtr, Mode_NBR_ELT> _algo_arr;
	// The groups outlive restore: a later init must not add them twice.
	bool _groups_flag = false;
	VarnixMutPartZoneSel _zone_sel;
	PresetConsistency _consistency;
	Mutator _mutator;
	RuleSPtr _lfo_per_sptr;
	RuleSPtr _lfo_amp_sptr;
	RuleSPtr _adsr_amp_sptr;
	RuleSPtr _adsr_time_sptr;
};
