/*
 * Feeds a seeded random stream of key, wheel, reset and tick events to whichever of seven
 * algorithms is current, and counts the heap allocations made while they are handled. The rig owns
 * the algorithms and the DSP object, bank, mutator and lights they share through one toolkit, so
 * what one mode leaves behind is there for the next. After each mode change the test checks that
 * the algorithm just left holds nothing. When the events end, it ticks until the last morph is
 * over and checks the range of the parameters.
 */
#include "synth/presets/PresetConsistency.h"
#include "synth/varnix/VarnixLfoMorpher1.h"
#include "synth/varnix/VarnixLfoMorpher2.h"
#include "synth/varnix/VarnixMultiParamCtrl.h"
#include "synth/varnix/VarnixMutPartZoneSel.h"

#include "mppi/host/BankManager.h"
#include "mppi/varnix/ParamMutatorDefault.h"
#include "mppi/varnix/PresetMutator.h"
#include "mppi/varnix/VarnLedMgr.h"
#include "mppi/varnix/VarnToolkit.h"
#include "mppi/varnix/VarnixMutate.h"
#include "mppi/varnix/VarnixMutatePart.h"
#include "mppi/varnix/VarnixPresetBfKbd.h"
#include "mppi/varnix/VarnixPresetKbd.h"

#include "lib/mppi/support/MorphDsp.h"
#include "support/AllocWatch.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>

namespace
{

using plx_test::AllocWatch;
using plx_test::MorphDsp;

constexpr int NBR_ALGO_PARAM = 1216;
constexpr int NBR_MODES = 7;
constexpr int ALGO_TICK_LEN = 64;

// The seven algorithms in mode order, wired as the manager wires them, on a
// DSP object with a real morpher and real key lights. Modes change as the
// manager changes them: the old one leaves, the lights are reset, the new
// one comes.
class AllModesRig
{
public:
	AllModesRig()
	:	_dsp("VarnixAlgoAudioThreadTest", NBR_ALGO_PARAM, { 405, 650 }, {}, 0.0f, 1e9f)
	,	_bank(12)
	{
		_dsp.init_morpher();
		_dsp.set_param_change_freq(20000);
		_dsp.set_sample_freq_morpher(44100);
		_dsp.apply_writes(true);
		// The host stub records writes: room for them all, so recording
		// does not allocate either.
		_dsp._host._pi_list.reserve(1 << 22);
		_dsp._host._host_list.reserve(1 << 20);
		for (int prog = 0; prog < _bank.get_nbr_prog(); ++prog)
		{
			_bank[prog].set_nbr_param(NBR_ALGO_PARAM);
			for (int index = 0; index < NBR_ALGO_PARAM; ++index)
			{
				// Gives 0 to 16 sixteenths, so both ends of the range occur: index 1 of program 2
				// gives 33 % 17 = 16, thus 1.0.
				_bank[prog].set_param(index, float((index * 7 + prog * 13) % 17) / 16);
			}
		}
		// One rule object serves every slot of the mutator.
		mppi::ParamMutatorList<NBR_ALGO_PARAM>::MutatorSPtr rule_sptr(new mppi::ParamMutatorDefault);
		for (auto& slot : _mutator._mutator_list._mutator_arr)
		{
			slot = rule_sptr;
		}
		_led.init();
		_led.set_sample_freq(44100);
		_led.activate(true);
		_toolkit.init(_dsp, _bank, *_dsp.use_preset_morpher_cmd(), _mutator, _led);

		_algo_arr[0].reset(new mppi::VarnixPresetKbd<12>);
		_algo_arr[1].reset(new mppi::VarnixPresetBfKbd<12>);
		// The array owns the algorithm; the typed pointer only gives access to calls that the base
		// class does not offer.
		_algo_arr[2].reset(_lfo1_ptr = new VarnixLfoMorpher1);
		_algo_arr[3].reset(_lfo2_ptr = new VarnixLfoMorpher2);
		_algo_arr[4].reset(_multi_ptr = new VarnixMultiParamCtrl);
		_algo_arr[5].reset(_mutate_ptr = new mppi::VarnixMutate(NBR_ALGO_PARAM));
		_algo_arr[6].reset(_part_ptr = new mppi::VarnixMutatePart(NBR_ALGO_PARAM));
		for (int lfo = 0; lfo < 9; ++lfo)
		{
			// LFO 8, for example, has its amount at 520 and its period at 519. With nine LFOs the
			// groups wrap, so some hold two.
			const int main = 406 + 14 * lfo;
			_lfo1_ptr->add_lfo(lfo % 7, main + 2, main + 1);
			_lfo2_ptr->add_lfo(lfo % 5, main + 2, main + 1);
		}
		for (int key = 0; key < 12; ++key)
		{
			// Neighbouring keys share a parameter: 653 is under keys 0 and 1, so holding both
			// moves it twice per wheel step.
			_multi_ptr->add_param_to_key(key, 652 + key);
			_multi_ptr->add_param_to_key(key, 653 + key);
		}
		_mutate_ptr->set_consistency(_checker);
		_part_ptr->set_consistency(_checker);
		_part_ptr->set_zone_selector(_zone_sel);
		for (auto& algo_uptr : _algo_arr)
		{
			algo_uptr->set_toolkit(_toolkit);
			algo_uptr->do_set_max_morph_time(0.05f);
			algo_uptr->init();
		}
		// Matches the initial _mode of 0, so the first set_mode() leaves an algorithm that was
		// really activated.
		_algo_arr[0]->do_activate(true);
	}

	mppi::VarnAlgoBase& use_cur() { return *_algo_arr[size_t(_mode)]; }

	void set_mode(int mode)
	{
		// Must come before _mode changes, since use_cur() looks the algorithm up through it;
		// otherwise the old one would never be told to leave.
		use_cur().do_activate(false);
		_mode = mode;
		use_cur().do_activate(true);
		_led.reset_async(-1);
	}
	void tick()
	{
		// The algorithm goes first, so what it asks for in this tick can reach the lights and the
		// morpher within the same block.
		use_cur().do_tick(ALGO_TICK_LEN);
		_led.tick(ALGO_TICK_LEN);
		_dsp.tick_morpher(ALGO_TICK_LEN);
	}
	bool is_lit() const
	{
		for (int key = 0; key < 12; ++key)
		{
			if (_led.get_key_led_value(key) != 0.0f)
			{
				return true;
			}
		}
		return false;
	}

	MorphDsp _dsp;
	mppi::BankManager _bank;
	mppi::PresetMutator<NBR_ALGO_PARAM> _mutator;
	PresetConsistency _checker;
	VarnixMutPartZoneSel _zone_sel;
	mppi::VarnLedMgr<12> _led;
	mppi::VarnToolkit _toolkit;
	// Declared after the toolkit and the objects behind it, so the algorithms are destroyed before
	// what they use.
	std::array<std::unique_ptr<mppi::VarnAlgoBase>, NBR_MODES> _algo_arr;
	VarnixLfoMorpher1* _lfo1_ptr = nullptr;
	VarnixLfoMorpher2* _lfo2_ptr = nullptr;
	VarnixMultiParamCtrl* _multi_ptr = nullptr;
	mppi::VarnixMutate* _mutate_ptr = nullptr;
	mppi::VarnixMutatePart* _part_ptr = nullptr;
	int _mode = 0;
};

// Seeded runs of keys (some outside the zone), velocities, wheel moves,
// resets and mode changes with keys still held. The handling allocates
// nothing; every value stays normalized; after a mode change and one tick no
// light is on, the old mode keeps no key or wheel, and every morph ends.
TEST(VarnixAlgoAudioThreadTest, SeededEventRunsInEveryMode)
{
	AllModesRig rig;
	std::mt19937 rng(1234);
	std::uniform_int_distribution<int> event_dist(0, 99);
	std::uniform_int_distribution<int> key_dist(-2, 13);
	std::uniform_real_distribution<float> unit_dist(0.0f, 1.0f);
	std::uniform_int_distribution<int> mode_dist(0, NBR_MODES - 1);

	long nbr_alloc = 0;
	int nbr_mode_changes = 0;
	for (int event = 0; event < 6000; ++event)
	{
		const int kind = event_dist(rng);
		{
			// The inner block keeps the checks further down, which may allocate for their
			// messages, out of the count.
			AllocWatch watch;
			if (kind < 40)
			{
				rig.use_cur().do_send_key_down(key_dist(rng), unit_dist(rng));
			}
			else if (kind < 75)
			{
				rig.use_cur().do_send_key_up(key_dist(rng), unit_dist(rng));
			}
			else if (kind < 88)
			{
				// Steps of 1/128, as from a 7-bit controller: a draw of 0.5 gives int(63.5) = 63,
				// thus 63/128.
				rig.use_cur().do_send_modifier(float(int(unit_dist(rng) * 127)) / 128);
			}
			else if (kind < 90)
			{
				rig.use_cur().do_reset();
			}
			else
			{
				rig.tick();
			}
			nbr_alloc += watch.get_nbr_alloc();
		}
		// Kinds 97 to 99 have already ticked above. About 3 % of 6000 events, or 180, change the
		// mode, well over the 50 required below.
		if (kind >= 97)
		{
			const int old_mode = rig._mode;
			{
				AllocWatch watch;
				// The draw can return the current mode, which then leaves and comes back; the
				// checks below hold for it too.
				rig.set_mode(mode_dist(rng));
				rig.tick();
				nbr_alloc += watch.get_nbr_alloc();
			}
			++nbr_mode_changes;
			EXPECT_FALSE(rig.is_lit()) << event;
			mppi::VarnAlgoBase& old_algo = *rig._algo_arr[size_t(old_mode)];
			EXPECT_FALSE(old_algo.do_is_capturing_modifier()) << event;
			if (old_mode <= 1)
			{
				// static_cast checks nothing at run time, so only the two modes built on
				// VarnixPresetKbd may enter this branch.
				auto& kbd = static_cast<mppi::VarnixPresetKbd<12>&>(old_algo).use_kbd();
				EXPECT_EQ(kbd.get_nbr_notes_on(), 0) << event;
				EXPECT_EQ(kbd.find_highest_note_on(), -1) << event;
			}
			if (old_mode == 5)
			{
				EXPECT_EQ(rig._mutate_ptr->get_held_key(), -1) << event;
			}
		}
	}
	EXPECT_GT(nbr_mode_changes, 50);
	if (AllocWatch::is_available())
	{
		EXPECT_EQ(nbr_alloc, 0);
	}
	// 2000 ticks of 64 samples are about 2.9 s at 44100 Hz; the bound turns a morph that never
	// ends into a failure instead of a hang.
	for (int pass = 0; pass < 2000 && rig._dsp.is_morphing(); ++pass)
	{
		rig.tick();
	}
	EXPECT_FALSE(rig._dsp.is_morphing());
	for (int index = 0; index < NBR_ALGO_PARAM; ++index)
	{
		const float val = rig._dsp.get_param_ref(index).get_norm_val();
		// Written as two comparisons that must both hold, so a NaN fails as well.
		EXPECT_TRUE(val >= 0.0f && val <= 1.0f) << index << " " << val;
	}
}

}  // namespace
