/*
 * Checks how a preset morph spreads its parameter writes over audio blocks, and what its
 * background half tells the host. A morph is started through the command side and ticked with a
 * sample count; the host stub collects the writes of each tick. A separate background pass then
 * takes the queued messages and reports changed values. The order tests share ten parameters at 3
 * writes per tick, few enough to work out the written indices by hand. The last groups cover the
 * write density, which is clamped and kept in a persistent key store, and a run with both halves
 * on different threads.
 */
#include "mppi/varnix/PMorpher.h"
#include "mppi/varnix/PMorpherBkg.h"
#include "sys/PersistentKeyList.h"

#include "lib/mppi/support/MorphDsp.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <random>
#include <thread>
#include <vector>

namespace
{

using plx_test::HostStub;
using plx_test::MorphDsp;

// A DSP object whose morph density may take any value.
class Morph
{
public:
	// The bounds 0 to 1e9 let small test densities such as 3000 through unclamped.
	Morph(int nbr_param, std::set<int> const& discrete, std::set<int> const& fixed, float freq, float fs)
	:	_dsp("MorphTest", nbr_param, discrete, fixed, 0.0f, 1e9f)
	{
		// Comes before the frequency is set, because initialising takes the density from the key
		// store and would replace a value set earlier.
		_dsp.init_morpher();
		_dsp.set_param_change_freq(freq);
		_dsp.set_sample_freq_morpher(fs);
		// Applied writes change the parameter values, so val() can follow the morph.
		_dsp.apply_writes(true);
		_target.set_nbr_param(nbr_param);
	}
	void start(float time) { _dsp.use_preset_morpher_cmd()->do_start(_target, time); }
	void stop() { _dsp.use_preset_morpher_cmd()->do_stop(); }
	// Ticks and answers the indices written.
	std::vector<int> tick(int nbr_spl)
	{
		// Emptied first so that the answer holds the writes of this tick alone, in the order they
		// were made.
		_dsp._host._pi_list.clear();
		_dsp.tick_morpher(nbr_spl);
		std::vector<int> index_list;
		for (HostStub::Write const& w : _dsp._host._pi_list)
		{
			index_list.push_back(w._index);
		}
		return index_list;
	}
	float val(int index) const { return _dsp.get_param_ref(index).get_norm_val(); }
	bool is_morphing() const { return _dsp.is_morphing(); }
	// Runs one background pass and answers how many changes it reported to the host. The list is
	// cleared before and not after, so a test can still inspect the reports.
	int pass()
	{
		_dsp._host._host_list.clear();
		_dsp.use_preset_morpher_bkg()->process();
		return int(_dsp._host._host_list.size());
	}

	MorphDsp _dsp;
	mppi::ProgramSlot _target;
};

TEST(PMorpherTest, PacketSizes)
{
	struct Case
	{
		float _freq;
		float _fs;
		int _nbr_spl;
		int _size;
	};
	// A packet is density x block length / sample rate, rounded up: 10000 x 64 / 44100 = 14.5
	// gives 15, and 20000 x 32 / 96000 = 6.7 gives 7. A single sample still gets one write (0.23
	// becomes 1), an empty block none.
	const Case case_arr[] =
	{
		{ 10000, 44100, 64, 15 },
		{ 30000, 48000, 64, 40 },
		{ 20000, 96000, 32, 7 },
		{ 10000, 44100, 1, 1 },
		{ 10000, 44100, 0, 0 },
		// Without a sample rate a morph still ends, in one packet.
		{ 10000, 0, 64, 1216 },
	};
	for (Case const& c : case_arr)
	{
		Morph m(1216, {}, {}, c._freq, c._fs);
		for (int i = 0; i < 1216; ++i)
		{
			// A target away from the start value turns each visit into a write, so counting writes
			// measures the packet.
			m._target.set_param(i, 1.0f);
		}
		m.start(0.0f);
		EXPECT_EQ(size_t(c._size), m.tick(c._nbr_spl).size()) << c._freq << " " << c._fs << " " << c._nbr_spl;
	}
}

// 10 parameters, 3 and 7 discrete, 5 not morphable; 3 writes per tick.
class PMorpherOrderTest : public ::testing::Test
{
protected:
	PMorpherOrderTest() : _m(10, { 3, 7 }, { 5 }, 3000.0f, 1000.0f)
	{
		for (int i = 0; i < 10; ++i)
		{
			// Targets rise in steps of 0.05: parameter 3 aims at 0.2, parameter 7 at 0.4 and
			// parameter 9 at 0.5.
			_m._target.set_param(i, float(i + 1) / 20.0f);
		}
		_m._target.set_param(4, 0.0f);
	}
	Morph _m;
};

TEST_F(PMorpherOrderTest, VisitsDiscreteFirstThenRoundRobinAndEndsExact)
{
	EXPECT_FALSE(_m.is_morphing());
	EXPECT_EQ(2, _m._dsp.get_nbr_param() - 8);
	_m.start(0.01f);  // 10 samples
	EXPECT_TRUE(_m.is_morphing());
	// The two switches come on top of the packet of 3 and jump straight to their targets. The
	// packet uses the time elapsed before this tick, so 0, 1 and 2 are written at ratio 0, with
	// their start values.
	EXPECT_EQ((std::vector<int> { 3, 7, 0, 1, 2 }), _m.tick(1));
	EXPECT_EQ(0.2f, _m.val(3));
	EXPECT_EQ(0.0f, _m.val(0));
	// Parameter 4 keeps its value (start and target 0): visited, not written.
	EXPECT_EQ((std::vector<int> { 6, 8 }), _m.tick(1));
	// Ratio 1/10 toward 7 / 20 = 0.35. The round passes over 3, 5 and 7, so this packet was 4, 6
	// and 8.
	EXPECT_FLOAT_EQ(0.35f * 0.1f, _m.val(6));
	EXPECT_EQ((std::vector<int> { 9, 0, 1 }), _m.tick(1));
	// The round wrapped after 9, and parameter 0 gets its second write at ratio 2/10 toward 0.05.
	EXPECT_FLOAT_EQ(0.05f * 0.2f, _m.val(0));
	for (int t = 3; t < 9; ++t)
	{
		_m.tick(1);
	}
	// The tick that reaches the time enters the final stage: 10 writes in
	// packets of 3.
	int nbr_tick = 0;
	// The limit of 100 ends the loop should the morph never finish. Ten parameters in packets of 3
	// take four ticks: 3 + 3 + 3 + 1.
	while (_m.is_morphing() && nbr_tick < 100)
	{
		_m.tick(1);
		++nbr_tick;
	}
	EXPECT_EQ(4, nbr_tick);
	for (int i = 0; i < 10; ++i)
	{
		// Compared exactly, because the final stage has to leave the target itself and not an
		// interpolated neighbour. Parameter 5 is not morphable and keeps its 0.
		const float expected = (i == 5) ? 0.0f : _m._target.get_param(i);
		EXPECT_EQ(expected, _m.val(i)) << i;
	}
	EXPECT_TRUE(_m.tick(1).empty());
}

// A write wakes every listener of the parameter (the voices re-read their
// modulation for it), so a switch already in place is left alone.
TEST_F(PMorpherOrderTest, the_first_tick_writes_only_the_switches_that_move)
{
	struct Case
	{
		float _val_3;
		float _val_7;
		std::vector<int> _written;
	};
	const Case case_arr[] =
	{
		{ 0.0f, 0.0f, { 3, 7, 0, 1, 2 } },
		{ 0.2f, 0.0f, { 7, 0, 1, 2 } },
		{ 0.0f, 0.4f, { 3, 0, 1, 2 } },
		{ 0.2f, 0.4f, { 0, 1, 2 } },
	};
	for (Case const& c : case_arr)
	{
		// The targets are 0.2 for 3 and 0.4 for 7, so a row that already holds one of them expects
		// no write for it. Each start begins the round at parameter 0 again, hence the common 0,
		// 1, 2.
		_m._dsp.use_param(3).set_norm_val(c._val_3);
		_m._dsp.use_param(7).set_norm_val(c._val_7);
		_m.start(0.01f);
		EXPECT_EQ(c._written, _m.tick(1)) << c._val_3 << " " << c._val_7;
		EXPECT_EQ(0.2f, _m.val(3));
		EXPECT_EQ(0.4f, _m.val(7));
		_m.stop();
	}
}

TEST(PMorpherTest, MorphBackLandsExactlyOnTheStartValues)
{
	// Pairs whose float difference does not add back exactly.
	Morph m(4, {}, {}, 1000.0f, 1000.0f);
	const float start_arr[] = { 0.2f, 0.2f, 0.3f, 0.7f };
	const float away_arr[] = { 0.45f, 0.9f, 0.65f, 0.1f };
	for (int i = 0; i < 4; ++i)
	{
		m._dsp.get_param_ref(i).set_norm_val(start_arr[i]);
		m._target.set_param(i, away_arr[i]);
	}
	// The first pass morphs to the away values; its check loop then loads the start values as the
	// next target, and the second pass goes back to them.
	for (int pass = 0; pass < 2; ++pass)
	{
		m.start(0.01f);
		for (int t = 0; t < 100 && m.is_morphing(); ++t)
		{
			m.tick(1);
		}
		for (int i = 0; i < 4; ++i)
		{
			EXPECT_EQ(m._target.get_param(i), m.val(i)) << pass << " " << i;
			m._target.set_param(i, start_arr[i]);
		}
	}
}

TEST_F(PMorpherOrderTest, TimesThatAreNotPositiveApplyTheTargetAtOnce)
{
	// NaN and infinity give no usable length and are expected to act like 0.
	const float time_arr[] = { 0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() };
	for (const float time : time_arr)
	{
		for (int i = 0; i < 10; ++i)
		{
			// Without this reset the switches would already stand at their targets from the
			// previous time, and the first tick would not write them.
			_m._dsp.use_param(i).set_norm_val(0.0f);
		}
		_m.start(time);
		EXPECT_EQ((std::vector<int> { 3, 7, 0, 1, 2 }), _m.tick(1)) << time;
		while (_m.is_morphing())
		{
			_m.tick(1);
		}
		EXPECT_EQ(0.5f, _m.val(9)) << time;
	}
}

TEST_F(PMorpherOrderTest, ForeignParameterCountIsRefused)
{
	mppi::ProgramSlot prog;
	prog.set_nbr_param(11);
	// 11 parameters against the DSP's 10: the start is dropped as a whole, so the background part
	// gets no message either and stays idle.
	_m._dsp.use_preset_morpher_cmd()->do_start(prog, 1.0f);
	EXPECT_FALSE(_m.is_morphing());
	EXPECT_TRUE(_m.tick(64).empty());
	EXPECT_EQ(0, _m.pass());
	EXPECT_EQ(mppi::PMorpherBkg::State_IDLE, _m._dsp.use_preset_morpher_bkg()->get_state());
}

TEST_F(PMorpherOrderTest, NewMorphRestartsFromPresentValues)
{
	_m.start(1.0f);
	_m.tick(1);
	_m.tick(1);
	_m.tick(1);  // 9, 0, 1 written at ratio 2/1000
	// Parameter 0 now stands at 0.05 x 0.002 = 0.0001 and parameter 6 at 0.35 x 0.001 = 0.00035.
	// The next morph has to leave from these values, not from 0.
	const float v0 = _m.val(0);
	const float v6 = _m.val(6);
	EXPECT_GT(v0, 0.0f);
	for (int i = 0; i < 10; ++i)
	{
		_m._target.set_param(i, 1.0f);
	}
	_m.start(0.01f);
	EXPECT_EQ((std::vector<int> { 3, 7, 0, 1, 2 }), _m.tick(1));
	// Ratio 0 of the new morph: the value where the old one left it.
	EXPECT_EQ(v0, _m.val(0));
	_m.tick(1);
	EXPECT_FLOAT_EQ((1.0f - v6) * 0.1f + v6, _m.val(6));
}

TEST_F(PMorpherOrderTest, StopLeavesTheValuesWhereTheyAre)
{
	_m.start(0.0f);
	_m.tick(1);  // discrete, then 0, 1, 2 of the final stage
	_m.stop();
	EXPECT_FALSE(_m.is_morphing());
	EXPECT_TRUE(_m.tick(1).empty());
	// Parameter 2 already holds its exact target 3 / 20, while 6 was still waiting for its packet
	// when the stop came.
	EXPECT_EQ(0.15f, _m.val(2));
	EXPECT_EQ(0.0f, _m.val(6));
}

TEST_F(PMorpherOrderTest, BackgroundReportsEachChangeOnceOutsideTheAudioThread)
{
	mppi::PMorpherBkg& bkg = *_m._dsp.use_preset_morpher_bkg();
	// The first pass only reads the values.
	_m._dsp.use_param(0).set_norm_val(0.9f);
	EXPECT_EQ(0, _m.pass());
	EXPECT_TRUE(bkg.is_idle());
	_m.start(0.01f);
	_m.tick(1);
	// The start waits for the next pass: the adapter's timer must not slow down.
	EXPECT_FALSE(bkg.is_idle());
	EXPECT_TRUE(_m._dsp._host._host_list.empty());
	// 3 and 7 switched; 0 was written with its start value 0.9, 1 and 2 with
	// theirs.
	EXPECT_EQ(2, _m.pass());
	EXPECT_EQ(mppi::PMorpherBkg::State_MORPHING, bkg.get_state());
	EXPECT_FALSE(bkg.is_idle());
	for (HostStub::Write const& w : _m._dsp._host._host_list)
	{
		EXPECT_EQ(160, w._priority);
		EXPECT_EQ(_m.val(w._index), w._val);
	}
	// The previous pass remembered what it reported, so with no tick in between there is nothing
	// new.
	EXPECT_EQ(0, _m.pass());
	// Writes 6 and 8 at ratio 1/10; these are the two changes the next pass reports.
	_m.tick(1);
	EXPECT_EQ(2, _m.pass());
	while (_m.is_morphing())
	{
		_m.tick(1);
	}
	// The end re-reads the values first: what the final stage wrote is not
	// reported, and the part goes idle.
	EXPECT_EQ(0, _m.pass());
	EXPECT_EQ(mppi::PMorpherBkg::State_IDLE, bkg.get_state());
	EXPECT_TRUE(bkg.is_idle());
	// An idle part does not compare values, so a change made outside a morph goes unreported.
	_m._dsp.use_param(1).set_norm_val(0.0f);
	EXPECT_EQ(0, _m.pass());
}

TEST_F(PMorpherOrderTest, StartAndEndBetweenTwoPassesReportNothing)
{
	EXPECT_EQ(0, _m.pass());
	_m.start(0.0f);
	while (_m.is_morphing())
	{
		_m.tick(1);
	}
	// This pass finds the start and the end queued together and handles both, which is why it
	// finishes idle.
	EXPECT_EQ(0, _m.pass());
	EXPECT_EQ(mppi::PMorpherBkg::State_IDLE, _m._dsp.use_preset_morpher_bkg()->get_state());
}

TEST_F(PMorpherOrderTest, FullQueueDropsTheLastMessage)
{
	mppi::PMorpherBkg& bkg = *_m._dsp.use_preset_morpher_bkg();
	// These 127 messages leave no room for another. Had the END been kept, the pass would finish
	// idle; MORPHING shows that it was dropped. That pass also empties the queue, so the second
	// END gets in.
	for (int i = 0; i < 127; ++i)
	{
		bkg.send_message(mppi::PMorpherBkgMsg_START);
	}
	bkg.send_message(mppi::PMorpherBkgMsg_END);
	_m.pass();
	EXPECT_EQ(mppi::PMorpherBkg::State_MORPHING, bkg.get_state());
	bkg.send_message(mppi::PMorpherBkgMsg_END);
	_m.pass();
	EXPECT_EQ(mppi::PMorpherBkg::State_IDLE, bkg.get_state());
}

TEST_F(PMorpherOrderTest, RestoreForgetsTheDspPart)
{
	_m.start(1.0f);
	_m.tick(1);
	_m.pass();
	// Called in the middle of a morph of 1000 samples. Later ticks and passes must still be
	// possible, and must do nothing.
	_m._dsp.restore_morpher();
	EXPECT_EQ(mppi::PMorpherBkg::State_IDLE, _m._dsp.use_preset_morpher_bkg()->get_state());
	EXPECT_FALSE(_m.is_morphing());
	EXPECT_TRUE(_m.tick(64).empty());
	EXPECT_EQ(0, _m.pass());
	EXPECT_EQ(nullptr, _m._dsp.use_preset_morpher_bkg()->get_dsp());
}

// Density in the persistent key store.
class PMorpherDspPartTest : public ::testing::Test
{
protected:
	// The DSP object serves only to find the preferences path that belongs to the name.
	static void store(std::string const& name, const char* txt)
	{
		MorphDsp dsp(name, 1, {}, {});
		sys::PersistentKeyList list(dsp.get_pref_path(), false);
		list.set_key("varnix_quality", txt);
	}
	// Builds a new object for each call, so the density comes from the store and not from an
	// earlier object's memory.
	static float load(std::string const& name)
	{
		MorphDsp dsp(name, 1, {}, {});
		dsp.init_morpher();
		return dsp.get_param_change_freq();
	}
};

TEST_F(PMorpherDspPartTest, StoredDensityIsBounded)
{
	// Shows the default for a missing key, so no test may store anything under this name.
	EXPECT_EQ(20000.0f, load("MorphKeyNone"));
	struct Case
	{
		const char* _txt;
		float _freq;
	};
	// Text that is no number, and NaN, land on the lower bound and not on the default of 20000.
	// 1e99 is too large for a float and lands on the upper bound.
	const Case case_arr[] =
	{
		{ "15000.5", 15000.5f },
		{ "5000", 10000.0f },
		{ "99999", 30000.0f },
		{ "fast", 10000.0f },
		{ "", 10000.0f },
		{ "nan", 10000.0f },
		{ "inf", 30000.0f },
		{ "-inf", 10000.0f },
		{ "1e99", 30000.0f },
	};
	int n = 0;
	for (Case const& c : case_arr)
	{
		const std::string name = "MorphKey" + std::to_string(n++);
		store(name, c._txt);
		EXPECT_EQ(c._freq, load(name)) << c._txt;
	}
}

TEST_F(PMorpherDspPartTest, ChosenDensityIsBoundedAndStoredAtOnce)
{
	struct Case
	{
		float _freq;
		float _result;
		const char* _txt;
	};
	const Case case_arr[] =
	{
		{ 25000.0f, 25000.0f, "25000.000000" },
		{ 50000.0f, 30000.0f, "30000.000000" },
		{ 0.0f, 10000.0f, "10000.000000" },
		{ std::numeric_limits<float>::quiet_NaN(), 10000.0f, "10000.000000" },
	};
	MorphDsp dsp("MorphKeySet", 1, {}, {});
	dsp.init_morpher();
	for (Case const& c : case_arr)
	{
		dsp.set_param_change_freq(c._freq);
		EXPECT_EQ(c._result, dsp.get_param_change_freq());
		std::string txt;
		// Opened anew after the set, so it reads what the set has already written to the store.
		sys::PersistentKeyList list(dsp.get_pref_path(), false);
		ASSERT_EQ(0, list.get_key("varnix_quality", txt));
		EXPECT_EQ(c._txt, txt);
		EXPECT_EQ(c._result, load("MorphKeySet"));
	}
}

// Seeded mutation of stored texts: whatever the store holds, the density
// stays within its bounds.
TEST_F(PMorpherDspPartTest, MutatedStoredTextsStayWithinBounds)
{
	const std::string seed_arr[] = { "15000.5", "20000.000000", "1e4", "-3", "0x7530" };
	std::mt19937 rnd(1234);
	const char alphabet[] = "0123456789.eE+-xXnaifNAI \t";
	for (int iter = 0; iter < 60; ++iter)
	{
		std::string txt = seed_arr[iter % 5];
		const int nbr_edit = 1 + int(rnd() % 4);
		// Stops at an empty text, since rnd() % 0 is undefined. In the edits, sizeof(alphabet) - 1
		// keeps the terminating zero out of the choice.
		for (int e = 0; e < nbr_edit && !txt.empty(); ++e)
		{
			const size_t pos = rnd() % txt.size();
			switch (rnd() % 3)
			{
			case 0: txt[pos] = alphabet[rnd() % (sizeof(alphabet) - 1)]; break;
			case 1: txt.insert(pos, 1, alphabet[rnd() % (sizeof(alphabet) - 1)]); break;
			default: txt.erase(pos, 1); break;
			}
		}
		store("MorphKeyMut", txt.c_str());
		const float freq = load("MorphKeyMut");
		EXPECT_GE(freq, 10000.0f) << txt;
		EXPECT_LE(freq, 30000.0f) << txt;
	}
}

// The audio thread morphs while the background part reports: the only link
// between them is the message queue.
TEST(PMorpherThreadTest, AudioAndBackgroundThreads)
{
	Morph m(64, { 1 }, {}, 20000.0f, 44100.0f);
	// With writes not applied the audio thread changes no parameter value the background part
	// reads, so there is nothing to report.
	m._dsp.apply_writes(false);
	for (int i = 0; i < 64; ++i)
	{
		m._target.set_param(i, 0.5f);
	}
	std::atomic<bool> done { false };
	std::thread audio([&]
	{
		for (int i = 0; i < 3000; ++i)
		{
			// A morph lasts 441 samples, about 7 blocks, plus its final packets, so it is over
			// before the next start. At 0, 850, 1700 and 2550 both conditions hold, and the stop
			// follows the start before a single tick.
			if (i % 50 == 0)
			{
				m.start(0.01f);
			}
			if (i % 170 == 0)
			{
				m.stop();
			}
			m._dsp.tick_morpher(64);
			m._dsp._host._pi_list.clear();
		}
		done = true;
	});
	while (!done)
	{
		m._dsp.use_preset_morpher_bkg()->process();
	}
	audio.join();
	// Takes messages sent after the loop's last pass. The host list is never cleared here, so its
	// check covers the whole run.
	m._dsp.use_preset_morpher_bkg()->process();
	EXPECT_TRUE(m._dsp._host._host_list.empty());
}

}  // namespace
