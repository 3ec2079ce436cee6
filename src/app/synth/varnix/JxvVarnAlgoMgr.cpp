/*
 * Runs the synthesizer's seven Varnix modes and gives each parameter a mutation rule. The
 * constructor creates one algorithm per mode; init() then sets up the shared toolkit, the rules
 * and the parameter groups before it initialises the algorithms, and do_set_mode() swaps the
 * current one through make_current(). Sample rate and morph time go to all algorithms, not just
 * the current one, so a mode change needs no catching up. Rules are shared objects in an array
 * indexed by parameter, and whichever call sets an index last decides its rule.
 */
#include "synth/varnix/JxvVarnAlgoMgr.h"

#include "basic/str_fnc.h"
#include "jx_lib/ParamVoiceFiltCutoff.h"
#include "mppi/host/DspInterface.h"
#include "mppi/params/NormalizedParamInterface.h"
#include "mppi/varnix/ParamMutatorAdsrAmp.h"
#include "mppi/varnix/ParamMutatorAdsrTime.h"
#include "mppi/varnix/ParamMutatorDefault.h"
#include "mppi/varnix/ParamMutatorDefaultInt.h"
#include "mppi/varnix/ParamMutatorLfoAmp.h"
#include "mppi/varnix/ParamMutatorLfoPer.h"
#include "mppi/varnix/VarnLedMgrDspInterface.h"
#include "mppi/varnix/VarnixMutate.h"
#include "mppi/varnix/VarnixMutatePart.h"
#include "mppi/varnix/VarnixPresetBfKbd.h"
#include "mppi/varnix/VarnixPresetKbd.h"
#include "synth/params/ParamMutatorDelayTime.h"
#include "synth/params/ParamMutatorP2Pr.h"
#include "synth/params/ParamMutatorP2Spsl.h"
#include "synth/params/ParamMutatorTranspCoarse.h"
#include "synth/varnix/VarnixLfoMorpher1.h"
#include "synth/varnix/VarnixLfoMorpher2.h"
#include "synth/varnix/VarnixMultiParamCtrl.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <stdexcept>
#include <vector>

namespace
{

constexpr mppi::TimeUnit::BasicUnitType BEAT = mppi::TimeUnit::BasicUnitType_BEAT;

// Host parameter numbers: oscillator blocks, the 16 mix gains, the four effect
// bands. A modulated parameter m has its LFO period at m + 1 and its LFO
// amount at m + 2.
constexpr int OSC_BASE = 1;
constexpr int OSC_STRIDE = 116;
constexpr int MIX_GAIN_BASE = 406;
constexpr int MIX_GAIN_STRIDE = 14;
constexpr int NBR_MIX_GAINS = 16;
constexpr int BAND_BASE = 652;
constexpr int BAND_STRIDE = 141;
constexpr int NBR_ALGO_BANDS = 4;
constexpr int LFO_PER = 1;
constexpr int LFO_AMP = 2;

constexpr int BAND_DLY_TIME = 0;
constexpr int BAND_CUTOFF = 15;
constexpr int BAND_OFS_113 = 113;
constexpr int BAND_OFS_127 = 127;

constexpr int OSC_TRANSP = 0;
constexpr int OSC_OFS_14 = 14;
constexpr int OSC_OFS_28 = 28;
constexpr int OSC_OFS_42 = 42;
constexpr int OSC_LINK_PITCH = 84;
constexpr int OSC_LINK_SPEED = 98;

typedef std::vector<int> IndexList;

// Gain 0 is parameter 406, gain 8 is 518 and gain 15 is 616.
int mix_gain(int k)
{
	return MIX_GAIN_BASE + MIX_GAIN_STRIDE * k;
}

// Same offset in both oscillator blocks: 28 gives 29 and 145.
IndexList osc_pair(int offset)
{
	return { OSC_BASE + offset, OSC_BASE + OSC_STRIDE + offset };
}

// One index per effect band: BAND_CUTOFF gives 667, 808, 949 and 1090.
IndexList bands(int offset)
{
	IndexList list;
	for (int b = 0; b < NBR_ALGO_BANDS; ++b)
	{
		list.push_back(BAND_BASE + BAND_STRIDE * b + offset);
	}
	return list;
}

// Mix gains first..last, each with offset added (0: the gain itself).
IndexList mix_gains(int first, int last, int offset = 0)
{
	IndexList list;
	for (int k = first; k <= last; ++k)
	{
		list.push_back(mix_gain(k) + offset);
	}
	return list;
}

IndexList join(std::initializer_list<IndexList> parts)
{
	IndexList list;
	for (IndexList const& part : parts)
	{
		list.insert(list.end(), part.begin(), part.end());
	}
	return list;
}

// ln(1 + (base - 1) x) / ln base: the normalized form of x on a log law.
double log_norm(double base, double x)
{
	// 0 and 1 map onto themselves; with base 1000, 0.025 gives about 0.47 and 0.2 about 0.77.
	return std::log(1.0 + (base - 1.0) * x) / std::log(base);
}

struct DefaultSetup
{
	double _min;
	double _max;
	float _weight;  // 0: the rule's own
	float _proba;   // 0: the rule's own
};

JxvVarnAlgoMgr::RuleSPtr make_default(DefaultSetup const& setup)
{
	auto* rule_ptr = new mppi::ParamMutatorDefault;
	JxvVarnAlgoMgr::RuleSPtr rule_sptr(rule_ptr);
	rule_ptr->set_min_max(float(setup._min), float(setup._max));
	if (setup._weight > 0)
	{
		rule_ptr->set_weight(setup._weight);
	}
	if (setup._proba > 0)
	{
		rule_ptr->set_mutation_probability(setup._proba);
	}
	return rule_sptr;
}

// LFO groups: main parameters whose (amount, period) pairs a group holds.
typedef std::vector<IndexList> GroupList;

// A group's number is its position in this list, so reordering the rows changes which group holds
// which parameters. Entries name the modulated parameter; fill_lfo_groups() derives the LFO
// indices.
GroupList lfo_mw_groups()
{
	return {
		{ 390 },
		{ 234 },
		bands(BAND_CUTOFF),
		osc_pair(OSC_OFS_28),
		{ 263 },
		join({ { 362 }, mix_gains(8, 15) }),
		bands(BAND_OFS_127),
	};
}

// Differs from lfo_mw_groups() in that 263 joins the group of 362 and the upper gains, and the
// BAND_OFS_127 parameters are left out, which makes five groups rather than seven.
GroupList lfo_notes_groups()
{
	return {
		{ 390 },
		{ 234 },
		bands(BAND_CUTOFF),
		osc_pair(OSC_OFS_28),
		join({ { 263, 362 }, mix_gains(8, 15) }),
	};
}

// The row number is the key number, 0 to 11. A parameter may sit under several keys, as 241 does
// under 1 and 3; rows 8 and 10 take the LFO amounts (408 to 618) and periods (407 to 617) of the
// 16 gains.
GroupList multi_param_keys()
{
	return {
		join({ { 234 }, bands(BAND_CUTOFF) }),
		{ 241 },
		osc_pair(OSC_OFS_28),
		{ 241, 270 },
		{ 263 },
		mix_gains(0, 3),
		{ 364, 378 },
		mix_gains(4, 7),
		mix_gains(0, 15, LFO_AMP),
		mix_gains(8, 11),
		mix_gains(0, 15, LFO_PER),
		mix_gains(12, 15),
	};
}

template <class A>
void fill_lfo_groups(A* algo_ptr, GroupList const& group_list)
{
	if (algo_ptr == nullptr)
	{
		return;
	}
	for (size_t group = 0; group < group_list.size(); ++group)
	{
		for (int m : group_list[group])
		{
			// Amount goes before period: parameter 390 in group 0 becomes add_lfo(0, 392, 391).
			algo_ptr->add_lfo(int(group), m + LFO_AMP, m + LFO_PER);
		}
	}
}

}  // namespace

const char* const JxvVarnAlgoMgr::MODE_NAME_0[Mode_NBR_ELT] = {
	"Morphing",
	"Morphing Back&Forth",
	"LFO Modifier MW",
	"LFO Modifier Notes",
	"Multi-parameter Ctrl",
	"Mutate",
	"Part mutation"
};

// The algorithms stand in the order of the Mode enum, because a mode number is used directly as
// the index into _algo_arr.
JxvVarnAlgoMgr::JxvVarnAlgoMgr()
:	_algo_arr { {
		AlgoSPtr(new mppi::VarnixPresetKbd<12>),
		AlgoSPtr(new mppi::VarnixPresetBfKbd<12>),
		AlgoSPtr(new VarnixLfoMorpher1),
		AlgoSPtr(new VarnixLfoMorpher2),
		AlgoSPtr(new VarnixMultiParamCtrl),
		AlgoSPtr(new mppi::VarnixMutate(NBR_PARAM)),
		AlgoSPtr(new mppi::VarnixMutatePart(NBR_PARAM))
	} }
,	_lfo_per_sptr(new mppi::ParamMutatorLfoPer<BEAT>)
,	_lfo_amp_sptr(new mppi::ParamMutatorLfoAmp)
,	_adsr_amp_sptr(new mppi::ParamMutatorAdsrAmp)
,	_adsr_time_sptr(new mppi::ParamMutatorAdsrTime<BEAT>)
{
	// The slots share this one rule until init_mutator() or a setup call replaces it, so no
	// parameter starts without a rule.
	const RuleSPtr default_sptr(new mppi::ParamMutatorDefault);
	_mutator._mutator_list._mutator_arr.fill(default_sptr);
}

JxvVarnAlgoMgr::~JxvVarnAlgoMgr() = default;

// The toolkit comes first because init_mutator() takes the DSP from it, and the algorithms get
// their toolkit, helpers and groups before their own init() is called.
void JxvVarnAlgoMgr::init(mppi::DspInterface& dsp, mppi::PMorpherCmdInterface& morpher, mppi::BankManager& bank, mppi::VarnLedMgrDspInterface& led_mgr)
{
	_toolkit.init(dsp, bank, morpher, _mutator, led_mgr);
	init_mutator();
	for (AlgoSPtr const& algo_sptr : _algo_arr)
	{
		if (algo_sptr)
		{
			algo_sptr->set_toolkit(_toolkit);
		}
	}
	for (int mode : { int(Mode_MORPH), int(Mode_MORPH_BF) })
	{
		if (auto* kbd_ptr = find_algo<mppi::VarnixPresetKbd<12>>(mode))
		{
			kbd_ptr->set_consistency(_consistency);
		}
	}
	if (auto* mutate_ptr = find_algo<mppi::VarnixMutate>(Mode_MUTATE))
	{
		mutate_ptr->set_consistency(_consistency);
	}
	if (auto* part_ptr = find_algo<mppi::VarnixMutatePart>(Mode_MUTATE_PART))
	{
		part_ptr->set_consistency(_consistency);
		part_ptr->set_zone_selector(_zone_sel);
	}
	configure_morph_algos();
	for (AlgoSPtr const& algo_sptr : _algo_arr)
	{
		if (algo_sptr)
		{
			algo_sptr->init();
		}
	}
	// No mode yet, so that the settings' first mode, whichever, takes effect.
	if (_algo_arr[Mode_MORPH_BF])
	{
		make_current(*_algo_arr[Mode_MORPH_BF]);
	}
}

// The algorithms are restored before the toolkit they were given. Setting the mode back to -1
// makes the next do_set_mode() take effect even for the mode used last.
void JxvVarnAlgoMgr::restore()
{
	for (AlgoSPtr const& algo_sptr : _algo_arr)
	{
		if (algo_sptr)
		{
			algo_sptr->restore();
		}
	}
	_toolkit.restore();
	_mode = -1;
}

// Held keys are not released here: the old algorithm drops its state when it
// is deactivated.
void JxvVarnAlgoMgr::do_set_mode(int mode)
{
	// Selecting the mode already in use does nothing, which keeps the running algorithm from being
	// deactivated and started again.
	if (mode < 0 || mode >= Mode_NBR_ELT || mode == _mode)
	{
		return;
	}
	_mode = mode;
	AlgoSPtr const& algo_sptr = _algo_arr[size_t(mode)];
	if (!algo_sptr)
	{
		return;
	}
	make_current(*algo_sptr);
	// The audio thread owns the lights: reset here, not through the editor's
	// single-writer request buffer.
	if (mppi::VarnLedMgrDspInterface* led_ptr = _toolkit.use_led_mgr())
	{
		led_ptr->reset(-1);
	}
}

int JxvVarnAlgoMgr::do_get_mode_name(int mode, char* buf, int len) const
{
	if (mode < 0 || mode >= Mode_NBR_ELT)
	{
		basic::strncpy_0(buf, "", len);
		return -1;
	}
	basic::strncpy_0(buf, MODE_NAME_0[mode], len);
	return 0;
}

void JxvVarnAlgoMgr::do_set_sample_freq(float fs)
{
	for (AlgoSPtr const& algo_sptr : _algo_arr)
	{
		if (algo_sptr)
		{
			algo_sptr->do_set_sample_freq(fs);
		}
	}
}

void JxvVarnAlgoMgr::do_set_sensitivity(float s)
{
	VarnAlgoMgrMixin::do_set_sensitivity(s);
	for (int mode : { Mode_MORPH, Mode_MORPH_BF })
	{
		if (_algo_arr[size_t(mode)])
		{
			_algo_arr[size_t(mode)]->do_set_sensibility(s);
		}
	}
}

void JxvVarnAlgoMgr::do_set_max_morph_time(float t)
{
	VarnAlgoMgrMixin::do_set_max_morph_time(t);
	for (AlgoSPtr const& algo_sptr : _algo_arr)
	{
		if (algo_sptr)
		{
			algo_sptr->do_set_max_morph_time(t);
		}
	}
}

// The four setup calls hand out one shared rule per kind. They have to follow init(), since
// init_mutator() would replace their rule on any index it sets itself.
void JxvVarnAlgoMgr::do_setup_mutator_default_lfo_per(int index)
{
	set_rule(index, _lfo_per_sptr);
}

void JxvVarnAlgoMgr::do_setup_mutator_default_lfo_amp(int index)
{
	set_rule(index, _lfo_amp_sptr);
}

void JxvVarnAlgoMgr::do_setup_mutator_default_adsr_amp(int index)
{
	set_rule(index, _adsr_amp_sptr);
}

void JxvVarnAlgoMgr::do_setup_mutator_default_adsr_time(int index)
{
	set_rule(index, _adsr_time_sptr);
}

mppi::VarnAlgoBase& JxvVarnAlgoMgr::use_algo(int mode) const
{
	// A reference leaves no way to report a missing algorithm, hence the exception for a bad mode
	// or an empty slot.
	if (mode < 0 || mode >= Mode_NBR_ELT || !_algo_arr[size_t(mode)])
	{
		throw std::out_of_range("no Varnix algorithm for this mode");
	}
	return *_algo_arr[size_t(mode)];
}

// Later steps replace what earlier ones set.
void JxvVarnAlgoMgr::init_mutator()
{
	mppi::DspInterface& dsp = *_toolkit.use_dsp();
	// The lower of the two counts keeps index valid for both the DSP's descriptions and the rule
	// array.
	const int nbr_param = std::min(NBR_PARAM, dsp.get_nbr_param());
	const RuleSPtr int_sptr(new mppi::ParamMutatorDefaultInt);
	for (int index = 0; index < nbr_param; ++index)
	{
		if (dsp.get_param_ref(index).get_range_type() == mppi::NormalizedParamInterface::RangeType_STEPPED)
		{
			set_rule(index, int_sptr);
		}
	}

	// This is ln(64.75) / ln(256), about 0.752.
	const double vol_max = log_norm(256, 0.25);
	const RuleSPtr transp_sptr(new ParamMutatorTranspCoarse);
	const RuleSPtr delay_sptr(new ParamMutatorDelayTime<BEAT>);
	const RuleSPtr speed_sptr(new ParamMutatorP2Spsl);
	const RuleSPtr pitch_sptr(new ParamMutatorP2Pr);
	// Each row ties one rule object to all its indices. The rows are applied after the loop above,
	// so a stepped parameter listed here ends up with the row's rule instead of the integer one.
	// make_default() takes minimum, maximum, weight and probability in that order.
	const struct
	{
		RuleSPtr _rule_sptr;
		IndexList _index_list;
	} step_arr[] =
	{
		{ make_default({ log_norm(1000, 0.025), log_norm(1000, 0.2), 3, 0.4f }), { 630 } },
		{ make_default({ 0, std::exp(-0.6907755), 1, 1 }), mix_gains(0, NBR_MIX_GAINS - 1) },
		{ make_default({ 0, vol_max, 4, 0.2f }), { 390 } },
		{ make_default({ 0, vol_max, 3, 0 }), { 277 } },
		{ make_default({ 0, vol_max, 0, 0 }), { 319 } },
		{ make_default({ 0, log_norm(1000, 0.1), 3, 0.4f }), bands(BAND_OFS_113) },
		{ transp_sptr, join({ osc_pair(OSC_TRANSP), osc_pair(OSC_OFS_28), { 291 } }) },
		{ make_default({ 0.4, 0.6, 0, 0 }), join({ osc_pair(OSC_OFS_14), osc_pair(OSC_OFS_42), { 305 } }) },
		{ delay_sptr, bands(BAND_DLY_TIME) },
		{ speed_sptr, osc_pair(OSC_LINK_SPEED) },
		{ pitch_sptr, osc_pair(OSC_LINK_PITCH) },
		{ make_default({ std::log2(5.0) / 10, std::log2(500.0) / 10, 3, 0 }), { 234 } },
		{ make_default({ jx_lib::ParamVoiceFiltCutoff::conv_d_to_n(50), jx_lib::ParamVoiceFiltCutoff::conv_d_to_n(12000), 3, 0 }), bands(BAND_CUTOFF) },
	};
	for (auto const& step : step_arr)
	{
		for (int index : step._index_list)
		{
			set_rule(index, step._rule_sptr);
		}
	}
}

void JxvVarnAlgoMgr::configure_morph_algos()
{
	if (_groups_flag)
	{
		return;
	}
	_groups_flag = true;
	fill_lfo_groups(find_algo<VarnixLfoMorpher1>(Mode_LFO_MW), lfo_mw_groups());
	fill_lfo_groups(find_algo<VarnixLfoMorpher2>(Mode_LFO_NOTES), lfo_notes_groups());
	if (auto* ctrl_ptr = find_algo<VarnixMultiParamCtrl>(Mode_MULTI_PARAM))
	{
		const GroupList key_list = multi_param_keys();
		for (size_t key = 0; key < key_list.size(); ++key)
		{
			for (int index : key_list[key])
			{
				ctrl_ptr->add_param_to_key(int(key), index);
			}
		}
	}
}

// Indices outside 0 to 1215 are dropped silently.
void JxvVarnAlgoMgr::set_rule(int index, RuleSPtr const& rule_sptr)
{
	if (index >= 0 && index < NBR_PARAM)
	{
		_mutator._mutator_list._mutator_arr[size_t(index)] = rule_sptr;
	}
}

// Gives null when the slot is empty or holds another type. The mode is not range-checked, so pass
// Mode constants only.
template <class A>
A* JxvVarnAlgoMgr::find_algo(int mode) const
{
	return dynamic_cast<A*>(_algo_arr[size_t(mode)].get());
}

// The old algorithm is deactivated while it is still current, and the loop length is set to the
// new one's key range before that one is activated. Passing the algorithm that is already current
// switches it off and on again, as happens when Mode_MORPH_BF is the first mode set after init().
void JxvVarnAlgoMgr::make_current(mppi::VarnAlgoInterface& algo)
{
	if (mppi::VarnAlgoInterface* cur_ptr = use_cur_algo())
	{
		cur_ptr->do_activate(false);
	}
	set_cur_algo(&algo);
	set_loop_len(algo.do_get_key_range());
	algo.do_activate(true);
}
