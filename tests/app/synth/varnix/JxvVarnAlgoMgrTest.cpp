// The Varnix manager's configuration over the synthesizer's 1216 parameters,
// and its modes driven through the Varnix settings of the DSP part.
#include "mppi/host/BankManager.h"
#include "mppi/hidden/HPDspMgr.h"
#include "mppi/varnix/ParamMutatorAdsrAmp.h"
#include "mppi/varnix/ParamMutatorAdsrTime.h"
#include "mppi/varnix/ParamMutatorDefault.h"
#include "mppi/varnix/ParamMutatorDefaultInt.h"
#include "mppi/varnix/ParamMutatorLfoAmp.h"
#include "mppi/varnix/ParamMutatorLfoPer.h"
#include "mppi/params/ParamReserved.h"
#include "mppi/varnix/VarnDspPart.h"
#include "mppi/varnix/VarnLedMgr.h"
#include "mppi/varnix/VarnixPresetBfKbd.h"
#include "synth/effects/CpuOpt.h"
#include "synth/effects/Effect.h"
#include "synth/varnix/JxvVarnAlgoMgr.h"
#include "synth/effects/MixStage.h"
#include "synth/params/ParamMutatorDelayTime.h"
#include "synth/params/ParamMutatorP2Pr.h"
#include "synth/params/ParamMutatorP2Spsl.h"
#include "synth/params/ParamMutatorTranspCoarse.h"
#include "synth/params/ParamTempo.h"
#include "synth/effects/ScratchBufArray.h"
#include "synth/engine/SynthCore.h"
#include "synth/varnix/VarnixLfoMorpher1.h"
#include "synth/varnix/VarnixLfoMorpher2.h"
#include "synth/varnix/VarnixMultiParamCtrl.h"

#include "app/synth/support/EngineHarness.h"
#include "app/synth/support/VarnProbeMgr.h"
#include "lib/mppi/support/VarnTrace.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace
{

constexpr auto BEAT = mppi::TimeUnit::BasicUnitType_BEAT;

// The registry as the DSP root offers it, with its Varnix manager already
// built when the engine's parameters register.
class VarnRegistry : public plx_test::EngineRegistryStub
{
public:
	explicit VarnRegistry(JxvVarnAlgoMgr& mgr) : _mgr(mgr) {}
	// Handing out the manager as the rule sink lets the engine's parameters give it their mutation
	// rules as they register.
	MutationRuleSinkInterface* use_mutation_rule_sink() override { return &_mgr; }
	int get_nbr_param() const override { return get_next_param_id(); }
	mppi::NormalizedParamInterface& get_param_ref(int index) const override { return use_param(index); }

	JxvVarnAlgoMgr& _mgr;
};

// The whole engine's 1216 parameters, registered in the DSP root's order,
// then the manager's init.
struct FullEngine
{
	// Declared before the registry, whose constructor takes a reference to it. The trace stands
	// before the morpher and the LED stub for the same reason.
	plx_test::VarnProbeMgr mgr;
	VarnRegistry reg { mgr };
	mppi::ModChannel chn;
	mppi::HPDspMgr hp;
	std::unique_ptr<ScratchBufArray> bufs { new ScratchBufArray };
	// The three engine parts are pointers because they may only be built in the constructor body,
	// once the tempo has taken number 0.
	std::unique_ptr<SynthCore> core;
	std::unique_ptr<MixStage> mix;
	std::unique_ptr<Effect> fx;
	plx_test::VarnTrace trace;
	plx_test::MorpherTrace morpher { trace };
	plx_test::LedTrace led { trace };
	mppi::BankManager bank { 12 };

	FullEngine()
	{
		CpuOpt::setup();
		// The tempo must be registered before anything else: EveryParameterHasItsRule takes the
		// rule of number 0 as the shared default.
		auto tempo = new ParamTempo;
		tempo->init(120, 0, reg.get_time_unit());
		reg.register_param(FullJxvParamBase::ParamSPtr(tempo));
		// Parameter numbers follow from the order of registration. Swapping the core, the mix
		// stage and the effect would shift the fixed indices that the tests below rely on.
		core = std::make_unique<SynthCore>(reg, reg._freq_unit, *bufs);
		mix = std::make_unique<MixStage>(reg, *bufs);
		fx = std::make_unique<Effect>(reg, *bufs);
		core->init(chn, hp);
		mix->init(chn);
		fx->init(chn, hp);
		// Comes last, when the registry is complete, because the rules of stepped and listed
		// parameters are laid over those of the modulation settings.
		mgr.init(reg, morpher, bank, led);
	}

	// The pointer is borrowed; the mutator list keeps ownership. The index must lie within the
	// parameters, as a negative one would turn into a huge size_t.
	mppi::ParamMutatorInterface* rule(int index) const
	{
		return mgr.use_preset_mutator()._mutator_list._mutator_arr[size_t(index)].get();
	}
};

class JxvVarnAlgoMgrConfigTest : public ::testing::Test
{
protected:
	// One engine serves the whole suite, so a test must leave its rules and groups as it found
	// them.
	static void SetUpTestSuite() { _eng = std::make_unique<FullEngine>(); }
	static void TearDownTestSuite() { _eng.reset(); }
	static std::unique_ptr<FullEngine> _eng;
};

std::unique_ptr<FullEngine> JxvVarnAlgoMgrConfigTest::_eng;

// A null pointer gives false, and a class derived from R counts as R.
template <class R>
bool is_a(mppi::ParamMutatorInterface* rule_ptr)
{
	return dynamic_cast<R*>(rule_ptr) != nullptr;
}

// Numbers at a fixed distance: range(652, 141, 4) gives 652, 793, 934 and 1075. A count of zero
// gives an empty list.
std::vector<int> range(int first, int stride, int count)
{
	std::vector<int> list;
	for (int k = 0; k < count; ++k)
	{
		list.push_back(first + stride * k);
	}
	return list;
}

TEST_F(JxvVarnAlgoMgrConfigTest, RuleKindsAtKnownNumbers)
{
	FullEngine& eng = *_eng;
	// Fatal on purpose: with another parameter count the fixed numbers below would point at other
	// parameters.
	ASSERT_EQ(eng.reg.get_next_param_id(), JxvVarnAlgoMgr::NBR_PARAM);
	struct Case
	{
		const char* _kind;
		std::vector<int> _index_list;
	};
	const Case case_arr[] =
	{
		{ "transp", { 1, 117, 29, 145, 291 } },
		{ "delay", range(652, 141, 4) },
		{ "speed", { 99, 215 } },
		{ "pitch", { 85, 201 } },
		{ "lfo per", { 2, 118, 391, 407, 653 } },
		{ "lfo amp", { 3, 119, 392, 408, 654 } },
		{ "adsr amp", { 8, 124, 397 } },
		{ "adsr time", { 9, 10, 11, 13, 125, 126, 127, 129, 398, 399, 400, 402 } },
	};
	for (Case const& c : case_arr)
	{
		for (int index : c._index_list)
		{
			mppi::ParamMutatorInterface* rule_ptr = eng.rule(index);
			const std::string kind(c._kind);
			// The last branch tests no name, so "adsr time" and any unknown kind both end there. A
			// new kind in the table needs its own line in this chain.
			const bool ok =
				  (kind == "transp") ? is_a<ParamMutatorTranspCoarse>(rule_ptr)
				: (kind == "delay") ? is_a<ParamMutatorDelayTime<BEAT>>(rule_ptr)
				: (kind == "speed") ? is_a<ParamMutatorP2Spsl>(rule_ptr)
				: (kind == "pitch") ? is_a<ParamMutatorP2Pr>(rule_ptr)
				: (kind == "lfo per") ? is_a<mppi::ParamMutatorLfoPer<BEAT>>(rule_ptr)
				: (kind == "lfo amp") ? is_a<mppi::ParamMutatorLfoAmp>(rule_ptr)
				: (kind == "adsr amp") ? is_a<mppi::ParamMutatorAdsrAmp>(rule_ptr)
				: is_a<mppi::ParamMutatorAdsrTime<BEAT>>(rule_ptr);
			EXPECT_TRUE(ok) << c._kind << " at " << index;
		}
		// One rule object per kind, shared by all its parameters.
		for (int index : c._index_list)
		{
			EXPECT_EQ(eng.rule(index), eng.rule(c._index_list.front())) << c._kind << " at " << index;
		}
	}
}

TEST_F(JxvVarnAlgoMgrConfigTest, DefaultRulesOfTheListedParametersKeepTheirBounds)
{
	FullEngine& eng = *_eng;
	struct Case
	{
		std::vector<int> _index_list;
		double _min;
		double _max;
	};
	const Case case_arr[] =
	{
		{ { 630 }, 0.47152, 0.76759 },
		{ range(406, 14, 16), 0.0, 0.50119 },
		{ { 390 }, 0.0, 0.75210 },
		{ { 277 }, 0.0, 0.75210 },
		{ { 319 }, 0.0, 0.75210 },
		{ range(765, 141, 4), 0.0, 0.66796 },
		{ { 15, 131, 43, 159, 305 }, 0.4, 0.6 },
		{ { 234 }, 0.23219, 0.89658 },
		{ range(667, 141, 4), 0.13219, 0.92288 },
	};
	// Collects one rule object per case. An insertion that fails means that two cases share an
	// object, which is wrong even where their bounds agree, as with 390, 277 and 319.
	std::set<mppi::ParamMutatorInterface*> seen;
	for (Case const& c : case_arr)
	{
		mppi::ParamMutatorInterface* rule_ptr = eng.rule(c._index_list.front());
		ASSERT_TRUE(is_a<mppi::ParamMutatorDefault>(rule_ptr)) << c._index_list.front();
		EXPECT_TRUE(seen.insert(rule_ptr).second) << "a rule of its own: " << c._index_list.front();
		for (int index : c._index_list)
		{
			EXPECT_EQ(eng.rule(index), rule_ptr) << index;
		}
		// Strong mutations from both ends never leave the bounds.
		for (float start : { 0.0f, 1.0f })
		{
			for (int pass = 0; pass < 200; ++pass)
			{
				const float val = rule_ptr->mutate(start, 1.0f);
				// An unchanged value is accepted because the start itself may lie outside the
				// bounds. With 0.4 to 0.6, for instance, both 0 and 1 do.
				if (val != start)
				{
					// The table gives its bounds to five decimals at most and mutate() returns a
					// float, so a slack of 1e-4 absorbs the rounding.
					EXPECT_GE(val, c._min - 1e-4) << c._index_list.front();
					EXPECT_LE(val, c._max + 1e-4) << c._index_list.front();
				}
			}
		}
	}
}

// What each parameter's rule must be, rebuilt from the descriptions: the
// modulation settings' rules first, the stepped rule over them, and the
// listed parameters last.
TEST_F(JxvVarnAlgoMgrConfigTest, EveryParameterHasItsRule)
{
	FullEngine& eng = *_eng;
	// Parameters with a rule chosen by number. The 19 here and the 28 from the four ranges below
	// make 47, which leaves 1169 of the 1216 for the loop to check.
	std::set<int> listed = { 630, 390, 277, 319, 234, 1, 117, 29, 145, 291, 15, 131, 43, 159, 305, 99, 215, 85, 201 };
	for (std::vector<int> const& list : { range(406, 14, 16), range(765, 141, 4), range(652, 141, 4), range(667, 141, 4) })
	{
		listed.insert(list.begin(), list.end());
	}
	mppi::ParamMutatorInterface* const shared_ptr = eng.rule(0);
	ASSERT_EQ(eng.reg.use_param(0).get_range_type(), 0) << "the tempo keeps the shared default";
	ASSERT_TRUE(is_a<mppi::ParamMutatorDefault>(shared_ptr));
	// The modulation settings, by the suffix of their names.
	const std::map<std::string, std::string> suffix_kind =
	{
		{ " LFO Per", "lfo per" },
		{ " LFO Amt", "lfo amp" },
		{ " ADSR Amt", "adsr amp" },
		{ " ADSR Atk-T", "adsr time" },
		{ " ADSR Dcy-T", "adsr time" },
		{ " ADSR Sus-T", "adsr time" },
		{ " ADSR Rel-T", "adsr time" },
	};
	std::map<std::string, int> count;
	for (int index = 0; index < JxvVarnAlgoMgr::NBR_PARAM; ++index)
	{
		if (listed.count(index) > 0)
		{
			continue;
		}
		mppi::NormalizedParamInterface& param = eng.reg.use_param(index);
		mppi::ParamMutatorInterface* rule_ptr = eng.rule(index);
		std::string expected = "default";
		char name_0[256];
		param.get_name(name_0, sizeof(name_0));
		const std::string name(name_0);
		// At most one suffix can fit a name, so the order in which the map is walked does not
		// matter.
		for (auto const& [suffix, kind] : suffix_kind)
		{
			// The name must be longer than the suffix; otherwise the unsigned subtraction would
			// wrap around.
			if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
			{
				expected = kind;
			}
		}
		// Must follow the suffix search, since a stepped description overrides the kind found from
		// the name.
		if (param.get_range_type() == mppi::NormalizedParamInterface::RangeType_STEPPED)
		{
			expected = "int";
		}
		++count[expected];
		// The default is compared by identity and not by class, so an unlisted parameter with a
		// default rule of its own fails as well.
		const bool ok =
			  (expected == "default") ? (rule_ptr == shared_ptr)
			: (expected == "int") ? is_a<mppi::ParamMutatorDefaultInt>(rule_ptr)
			: (expected == "lfo per") ? is_a<mppi::ParamMutatorLfoPer<BEAT>>(rule_ptr)
			: (expected == "lfo amp") ? is_a<mppi::ParamMutatorLfoAmp>(rule_ptr)
			: (expected == "adsr amp") ? is_a<mppi::ParamMutatorAdsrAmp>(rule_ptr)
			: is_a<mppi::ParamMutatorAdsrTime<BEAT>>(rule_ptr);
		EXPECT_TRUE(ok) << "parameter " << index << ": " << expected;
	}
	// Makes sure that the stepped and the default branch were really taken; otherwise the loop
	// could pass without trying them.
	EXPECT_GT(count["int"], 0);
	EXPECT_GT(count["default"], 0);
	// Every modulated parameter's block gives one period and four times.
	EXPECT_EQ(count["adsr time"], 4 * count["adsr amp"]);
}

TEST_F(JxvVarnAlgoMgrConfigTest, StepsLaterInTheListWinOverSteppedDescriptions)
{
	FullEngine& eng = *_eng;
	// A mix gain keeps its own rule whatever its description's steps.
	EXPECT_EQ(eng.rule(406), eng.rule(420));
	EXPECT_FALSE(is_a<mppi::ParamMutatorDefaultInt>(eng.rule(406)));
	EXPECT_TRUE(is_a<ParamMutatorTranspCoarse>(eng.rule(1)));
}

TEST_F(JxvVarnAlgoMgrConfigTest, GroupsAndKeyLists)
{
	FullEngine& eng = *_eng;
	// A cast to a reference throws std::bad_cast on a mismatch, so these three lines also check
	// which class stands behind each mode.
	auto& mw = dynamic_cast<VarnixLfoMorpher1&>(eng.mgr.use_algo(JxvVarnAlgoMgr::Mode_LFO_MW));
	auto& notes = dynamic_cast<VarnixLfoMorpher2&>(eng.mgr.use_algo(JxvVarnAlgoMgr::Mode_LFO_NOTES));
	auto& multi = dynamic_cast<VarnixMultiParamCtrl&>(eng.mgr.use_algo(JxvVarnAlgoMgr::Mode_MULTI_PARAM));

	const size_t mw_sizes[] = { 1, 1, 4, 2, 1, 9, 4 };
	for (int g = 0; g < 7; ++g)
	{
		EXPECT_EQ(mw.use_group(g).size(), mw_sizes[g]) << "group " << g;
	}
	// An entry pairs the amplitude and the period of one LFO by parameter number; here the period,
	// 363, comes just before its amplitude, 364.
	EXPECT_EQ(mw.use_group(5).front()._amp_index, 364);
	EXPECT_EQ(mw.use_group(5).front()._per_index, 363);
	EXPECT_EQ(mw.use_group(5).back()._amp_index, 618);
	EXPECT_EQ(mw.use_group(6)[3]._amp_index, 1204);
	EXPECT_EQ(mw.use_group(2)[0]._per_index, 668);

	const size_t notes_sizes[] = { 1, 1, 4, 2, 10 };
	for (int g = 0; g < 5; ++g)
	{
		EXPECT_EQ(notes.use_group(g).size(), notes_sizes[g]) << "group " << g;
	}
	// Amplitude 364 also heads group 5 of the other morpher: one setting may belong to both, at
	// different places.
	EXPECT_EQ(notes.use_group(4)[1]._amp_index, 364);
	EXPECT_EQ(notes.use_group(3)[1]._amp_index, 147);

	// The lists are compared element by element, so their order counts too. A parameter may sit
	// under several keys, as 241 does under keys 1 and 3.
	const std::vector<int> key_lists[] =
	{
		{ 234, 667, 808, 949, 1090 },
		{ 241 },
		{ 29, 145 },
		{ 241, 270 },
		{ 263 },
		{ 406, 420, 434, 448 },
		{ 364, 378 },
		{ 462, 476, 490, 504 },
		range(408, 14, 16),
		{ 518, 532, 546, 560 },
		range(407, 14, 16),
		{ 574, 588, 602, 616 },
	};
	for (int key = 0; key < 12; ++key)
	{
		EXPECT_EQ(multi.use_key_list(key), key_lists[key]) << "key " << key;
	}
}

TEST_F(JxvVarnAlgoMgrConfigTest, RestoreThenInitDoesNotFillTheGroupsTwice)
{
	// A separate manager over the shared registry, so that restore() does not touch the one the
	// other tests use.
	plx_test::VarnProbeMgr mgr;
	plx_test::VarnTrace trace;
	plx_test::MorpherTrace morpher { trace };
	plx_test::LedTrace led { trace };
	mppi::BankManager bank { 12 };
	mgr.init(_eng->reg, morpher, bank, led);
	mgr.restore();
	EXPECT_EQ(mgr.do_get_mode(), -1);
	mgr.init(_eng->reg, morpher, bank, led);
	auto& multi = dynamic_cast<VarnixMultiParamCtrl&>(mgr.use_algo(JxvVarnAlgoMgr::Mode_MULTI_PARAM));
	// Key 8 controls 16 parameters. Had the first init's entries survived, there would be 32.
	EXPECT_EQ(multi.use_key_list(8).size(), 16u);
	EXPECT_EQ(mgr.get_cur_index(), JxvVarnAlgoMgr::Mode_MORPH_BF);
}

// A small manager over a DSP object without parameters, for the mode logic.
class JxvVarnAlgoMgrModeTest : public ::testing::Test
{
protected:
	JxvVarnAlgoMgrModeTest() { _mgr.init(_dsp, _morpher, _bank, _led); }

	plx_test::DspStub _dsp;
	plx_test::VarnTrace _trace;
	plx_test::MorpherTrace _morpher { _trace };
	plx_test::LedTrace _led { _trace };
	mppi::BankManager _bank { 12 };
	// Declared last and so destroyed first, while the objects handed to init() still exist.
	plx_test::VarnProbeMgr _mgr;
};

TEST_F(JxvVarnAlgoMgrModeTest, ModeSwitchesTable)
{
	EXPECT_EQ(_mgr.do_get_nbr_modes(), 7);
	EXPECT_EQ(_mgr.do_get_mode(), -1);
	// After init an algorithm is current although no mode is stored yet. This is why the first row
	// of the table, which selects that same algorithm, still counts as a change.
	EXPECT_EQ(_mgr.get_cur_index(), JxvVarnAlgoMgr::Mode_MORPH_BF);
	// Drops what init() has traced, so that the first row sees only its own entries.
	_trace.take();
	struct Case
	{
		int _mode;
		int _stored;    // mode after the call
		int _cur;       // current algorithm after the call
		bool _reset;    // key lights darkened
	};
	const Case case_arr[] =
	{
		{ 1, 1, 1, true },    // the current algorithm re-selected: it counts
		{ 1, 1, 1, false },   // same mode: nothing
		{ 0, 0, 0, true },
		{ 7, 0, 0, false },   // outside the seven
		{ -1, 0, 0, false },
		{ 6, 6, 6, true },
		{ 4, 4, 4, true },
		{ 1000, 4, 4, false },
	};
	for (Case const& c : case_arr)
	{
		// Each row starts from the mode the row before it left, so the rows cannot be reordered
		// freely. Mode 1000, for example, is refused and leaves the 4 set just before.
		_mgr.do_set_mode(c._mode);
		EXPECT_EQ(_mgr.do_get_mode(), c._stored) << "mode " << c._mode;
		EXPECT_EQ(_mgr.get_cur_index(), c._cur) << "mode " << c._mode;
		const std::vector<std::string> trace = _trace.take();
		// Only the last entry is looked at. The test for an empty trace must come first, since
		// back() needs at least one element.
		const bool reset = !trace.empty() && trace.back() == "led reset -1";
		EXPECT_EQ(reset, c._reset) << "mode " << c._mode;
	}
}

TEST_F(JxvVarnAlgoMgrModeTest, NamesSensitivityAndMorphTime)
{
	for (int mode = 0; mode < 7; ++mode)
	{
		char name_0[128];
		EXPECT_EQ(_mgr.do_get_mode_name(mode, name_0, sizeof(name_0)), 0);
		EXPECT_STREQ(name_0, JxvVarnAlgoMgr::MODE_NAME_0[mode]);
	}
	char short_0[8];
	// Eight bytes hold seven characters and the terminating zero, so the name is cut rather than
	// written past the end.
	_mgr.do_get_mode_name(1, short_0, sizeof(short_0));
	EXPECT_STREQ(short_0, "Morphin");
	// Starts as "x", so the empty string found afterwards proves that the failing call cleared the
	// buffer.
	char none_0[8] = "x";
	EXPECT_NE(_mgr.do_get_mode_name(7, none_0, sizeof(none_0)), 0);
	EXPECT_STREQ(none_0, "");

	_mgr.do_set_sensitivity(0.5f);
	_mgr.do_set_max_morph_time(3.0f);
	EXPECT_FLOAT_EQ(_mgr.do_get_sensitivity(), 0.5f);
	EXPECT_FLOAT_EQ(_mgr.do_get_max_morph_time(), 3.0f);
	for (int mode = 0; mode < 7; ++mode)
	{
		// The sensitivity reaches the algorithms of modes 0 and 1 only and the others stay at 1,
		// while the morph time reaches all seven.
		EXPECT_FLOAT_EQ(_mgr.use_algo(mode).do_get_sensibility(), (mode <= 1) ? 0.5f : 1.0f) << mode;
		EXPECT_FLOAT_EQ(_mgr.use_algo(mode).do_get_max_morph_time(), 3.0f) << mode;
	}
	// Index 7 is the first one past the seven modes.
	EXPECT_THROW(_mgr.use_algo(7), std::out_of_range);
}

TEST_F(JxvVarnAlgoMgrModeTest, RestoreForgetsTheModeAndInitStartsAgain)
{
	_mgr.do_set_mode(3);
	_mgr.restore();
	EXPECT_EQ(_mgr.do_get_mode(), -1);
	// Empties the trace, so that the check below sees only what do_set_mode(2) posts.
	_trace.take();
	_mgr.do_set_mode(2);  // no key lights without a toolkit: nothing posted
	EXPECT_TRUE(_trace.take().empty());
	// A second init() hands the toolkit over again, after which the mode that had no effect on the
	// lights is selected normally.
	_mgr.init(_dsp, _morpher, _bank, _led);
	EXPECT_EQ(_mgr.get_cur_index(), JxvVarnAlgoMgr::Mode_MORPH_BF);
	_mgr.do_set_mode(2);
	EXPECT_EQ(_mgr.do_get_mode(), 2);
}

// Mode changes on the audio thread and the editor's preset keys light the
// same keys: the editor stays the only writer of the lights' request buffer.
TEST(JxvVarnAlgoMgrLedThreads, mode_changes_and_preset_keys_light_the_keys_from_their_own_threads)
{
	plx_test::DspStub dsp;
	plx_test::VarnTrace trace;
	plx_test::MorpherTrace morpher { trace };
	// The real LED manager instead of the tracing stub, because this test is about its exchange
	// between threads.
	mppi::VarnLedMgr<12> led;
	ASSERT_EQ(0, led.init());
	led.set_sample_freq(44100.0f);
	led.activate(true);
	mppi::BankManager bank { 12 };
	plx_test::VarnProbeMgr mgr;
	mgr.init(dsp, morpher, bank, led);

	std::atomic<bool> done { false };
	std::thread audio([&] {
		for (int k = 0; ! done.load(std::memory_order_acquire); ++k)
		{
			// The mode runs through 0, 1, 2 and back to 0, so each call is a real change. A
			// repeated mode would leave the lights alone, as ModeSwitchesTable shows.
			mgr.do_set_mode(k % 3);
			led.tick(64);
		}
	});
	// This thread plays the editor and goes through all twelve keys. The values read are not
	// checked, because the audio thread may change the lights between the two calls.
	for (int k = 0; k < 20000; ++k)
	{
		led.reset_async(k % 12);
		(void) led.get_key_led_value(k % 12);
	}
	done.store(true, std::memory_order_release);
	// From here on this thread alone uses the LED manager, so it can call tick() itself and expect
	// a fixed result.
	audio.join();
	// The last request wins once the audio thread is idle again.
	led.reset_async(5);
	// The request shows after one tick: key 5 is lit, and key 4 is dark whatever the loop asked
	// for earlier.
	led.tick(64);
	EXPECT_FLOAT_EQ(1.0f, led.get_key_led_value(5));
	EXPECT_FLOAT_EQ(0.0f, led.get_key_led_value(4));
}

TEST(JxvVarnAlgoMgrRuleSetupTest, SetupCallsOutsideTheParametersAreIgnored)
{
	JxvVarnAlgoMgr mgr;
	// Taken without any init(), so the rules must exist from construction on. Only the address is
	// compared later; the pointer is not dereferenced.
	mppi::ParamMutatorInterface* before = mgr.use_preset_mutator()._mutator_list._mutator_arr[0].get();
	// This index and NBR_PARAM in the next call lie just outside the valid range of 0 to 1215, one
	// on each side.
	mgr.setup_mutator_default_lfo_per(-1);
	mgr.setup_mutator_default_adsr_time(JxvVarnAlgoMgr::NBR_PARAM);
	// A valid index must take effect, which shows that the two calls above were ignored because of
	// their numbers.
	mgr.setup_mutator_default_lfo_amp(0);
	EXPECT_TRUE(is_a<mppi::ParamMutatorLfoAmp>(mgr.use_preset_mutator()._mutator_list._mutator_arr[0].get()));
	// Entries 1 and 1215 are the nearest to the refused indices. Both must still hold the object
	// that entry 0 had at first, so the default rule is shared and replacing it in one entry
	// leaves the others alone.
	EXPECT_EQ(mgr.use_preset_mutator()._mutator_list._mutator_arr[1].get(), before);
	EXPECT_EQ(mgr.use_preset_mutator()._mutator_list._mutator_arr[JxvVarnAlgoMgr::NBR_PARAM - 1].get(), before);
}

}  // namespace
