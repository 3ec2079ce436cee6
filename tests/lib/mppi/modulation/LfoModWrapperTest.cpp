/*
 * Checks an LFO wrapped as a modulation source: which settings its flags create, how they are
 * scaled, printed and scanned, and how phase and fade move from tick to tick. The LFO advances
 * only in tick, and only while its depth is large enough; a new phase is held as pending until the
 * next tick takes it. Triggers reach it through a source and a channel, and can resync the phase
 * and restart the fade. A change of tempo takes effect after update_time.
 */
#include "mppi/modulation/LfoModWrapper.h"
#include "mppi/modulation/MidiModParam.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/modulation/ParamLfoDepth.h"
#include "mppi/modulation/ParamLfoFadeIn.h"
#include "mppi/modulation/ParamLfoPer.h"
#include "mppi/modulation/ParamLfoResync.h"
#include "mppi/modulation/ParamLfoSh.h"
#include "mppi/modulation/ParamLfoSmooth.h"
#include "mppi/modulation/ParamLfoWf.h"

#include "lib/mppi/support/RegistryStub.h"
#include "lib/mppi/support/ParamText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace mppi;
using plx_test::NotifyCounter;
using plx_test::name_of;
using plx_test::print_of;

namespace
{

std::string unit_of(NormalizedParamInterface const& p)
{
	char buf[64];
	p.get_unit(buf, sizeof(buf));
	return buf;
}

double scan_of(NormalizedParamInterface const& p, const char* txt, bool& ok)
{
	return p.scan_val(txt, ok);
}

class LfoFixture : public ::testing::Test
{
protected:
	// Has to run before a test touches a setting: init creates the ones the flags ask for, and the
	// accessor of a missing one gives null.
	void make(int flags)
	{
		_lfo.init("Cutoff", flags, _reg, 3);
		_lfo.set_observer(&_obs);
		_lfo.set_default_state();
	}

	// The registry's time unit: tempo 120, so one beat is half a second.
	static constexpr long BEAT_SPL = 22050;

	plx_test::RegistryStub _reg;
	LfoModWrapper _lfo;
	NotifyCounter _obs;
};

}  // namespace

TEST_F(LfoFixture, registers_the_settings_in_order_with_their_names)
{
	struct Case
	{
		// Bit 8 adds S&H and bit 64 the delay, so 127 differs from 63 only by the last name. Per,
		// Amt and WF come even with 64 + 8 = 72, where the three lowest bits are clear.
		int _flags;
		std::vector<std::string> _names;
	};
	const Case case_arr[] =
	{
		{ 7, { "Cutoff", "Cutoff LFO Per", "Cutoff LFO Amt", "Cutoff LFO WF" } },
		{ 63, { "Cutoff", "Cutoff LFO Per", "Cutoff LFO Amt", "Cutoff LFO WF", "Cutoff LFO S&H", "Cutoff LFO Smooth", "Cutoff LFO Resync" } },
		{ 127, { "Cutoff", "Cutoff LFO Per", "Cutoff LFO Amt", "Cutoff LFO WF", "Cutoff LFO S&H", "Cutoff LFO Smooth", "Cutoff LFO Resync", "Cutoff LFO Delay" } },
		{ 64 + 8, { "Cutoff", "Cutoff LFO Per", "Cutoff LFO Amt", "Cutoff LFO WF", "Cutoff LFO S&H", "Cutoff LFO Delay" } }
	};
	for (Case const& c : case_arr)
	{
		plx_test::RegistryStub reg;
		// The main parameter comes first, as its owner registers it.
		ParamLfoDepth* main_ptr = new ParamLfoDepth;
		reg.register_param(PluginInternal::ParamSPtr(main_ptr));
		LfoModWrapper lfo;
		lfo.init("Cutoff", c._flags, reg, 7);
		ASSERT_EQ(int(c._names.size()) - 1, reg.get_next_param_id() - 1) << "flags " << c._flags;
		// Starts at 1 because index 0 is the main parameter, which the LFO does not name or set
		// up.
		for (int i = 1; i < reg.get_next_param_id(); ++i)
		{
			EXPECT_EQ(c._names[size_t(i)], name_of(reg.use_param(i))) << "flags " << c._flags;
			// The last argument of init reaches each setting the LFO registers as its automation
			// level.
			EXPECT_EQ(7, reg.use_param(i).get_automation_level());
			EXPECT_EQ(dynamic_cast<mppi::MidiModParam*>(&reg.use_param(i)), reg.use_midi_mod_param(i));
			EXPECT_NE(nullptr, reg.use_midi_mod_param(i));
		}
		EXPECT_EQ("Cutoff LFO Trig Dest", lfo.use_dest(0).get_name());
		// There is a single destination, and an index past it gives the same one.
		EXPECT_EQ(&lfo.use_dest(0), &lfo.use_dest(3));
		EXPECT_EQ(1, lfo.get_nbr_dest());
	}
}

TEST_F(LfoFixture, defaults_units_and_absent_settings)
{
	make(63);
	// Flags 63 lack the 64 that asks for a delay.
	EXPECT_EQ(nullptr, _lfo.use_param_fade_in());
	EXPECT_DOUBLE_EQ(1.0, _lfo.use_param_per()->get_val());
	EXPECT_DOUBLE_EQ(1.0, _lfo.use_param_resync()->get_val());
	EXPECT_DOUBLE_EQ(0.0, _lfo.use_param_depth()->get_val());
	EXPECT_EQ("ms", unit_of(*_lfo.use_param_per()));
	EXPECT_EQ("%", unit_of(*_lfo.use_param_depth()));
	EXPECT_EQ("%", unit_of(*_lfo.use_param_resync()));
	EXPECT_EQ("", unit_of(*_lfo.use_param_wf()));
	EXPECT_EQ(NormalizedParamInterface::RangeType_STEPPED, _lfo.use_param_wf()->get_range_type());
	EXPECT_EQ(NormalizedParamInterface::RangeType_CONTINUOUS, _lfo.use_param_per()->get_range_type());
	// The text of the unit follows the registry's shared time unit, so a setting that already
	// exists changes from ms to beat.
	_reg.get_time_unit().set_unit(TimeUnit::UnitType_BEAT);
	EXPECT_EQ("beat", unit_of(*_lfo.use_param_per()));

	_lfo.set_poly_mode(true);
	EXPECT_TRUE(_lfo.use_param_per()->is_poly_mode());
	EXPECT_TRUE(_lfo.use_param_resync()->is_poly_mode());
}

TEST(LfoSettings, period_delay_and_waveform_scales)
{
	typedef LfoModWrapper::ParamPer Per;
	typedef LfoModWrapper::ParamFadeIn FadeIn;
	struct Case
	{
		double (*_fnc)(float);
		float _norm;
		double _plain;
		double _tol;
	};
	const Case case_arr[] =
	{
		{ &Per::conv_n_to_d, 0.0f, 1.0 / 64, 1e-12 },
		{ &Per::conv_n_to_d, 0.5f, 2.0, 1e-12 },
		{ &Per::conv_n_to_d, 1.0f, 256.0, 1e-12 },
		{ &FadeIn::conv_n_to_d, 0.0f, 0.0, 1e-12 },
		{ &FadeIn::conv_n_to_d, 0.5f, 256.0 * 63 / 4095, 1e-6 },
		{ &FadeIn::conv_n_to_d, 1.0f, 256.0, 1e-9 }
	};
	// The period fits 16384^n / 64, so the middle is 128 / 64 = 2 beats and the bottom is 1/64.
	// The delay fits 256 * (4096^n - 1) / 4095 instead, which can reach 0.
	for (Case const& c : case_arr)
	{
		EXPECT_NEAR(c._plain, c._fnc(c._norm), c._tol) << c._norm;
	}
	EXPECT_NEAR(3.938, FadeIn::conv_n_to_d(0.5f), 5e-4);
	EXPECT_FLOAT_EQ(0.5f, Per::conv_d_to_n(2.0));
	EXPECT_NEAR(0.5f, FadeIn::conv_d_to_n(256.0 * 63 / 4095), 1e-6);

	ParamLfoWf wf;
	wf.init(0.0, 0, "X");
	// Waveforms run from 0 to 9, so one step is 1/9 of the normalized range and 5/9 gives 5.
	EXPECT_DOUBLE_EQ(5.0, wf.denormalize_val(5.0f / 9));
	EXPECT_DOUBLE_EQ(9.0, wf.denormalize_val(1.0f));
	EXPECT_FLOAT_EQ(1.0f / 3, wf.normalize_val(3.0));
	// Values outside the range go to the nearest end: -4 becomes 0 and 18 becomes 9.
	EXPECT_EQ(0, ParamLfoWf::conv_val_to_wf(-4.0));
	EXPECT_EQ(9, ParamLfoWf::conv_val_to_wf(18.0));
}

TEST_F(LfoFixture, texts_of_the_settings)
{
	make(127);
	ParamLfoDepth& depth = *_lfo.use_param_depth();
	ParamLfoResync& resync = *_lfo.use_param_resync();
	ParamLfoWf& wf = *_lfo.use_param_wf();
	EXPECT_EQ("100.0", print_of(depth, 1.0));
	EXPECT_EQ("50.00", print_of(depth, 0.5));
	EXPECT_EQ("50", print_of(depth, 0.5, 3));
	// From 0.99 up the resync reads as off, while 0.985 still prints as a phase.
	EXPECT_EQ("Off", print_of(resync, 0.99));
	EXPECT_EQ("Off", print_of(resync, 1.0));
	EXPECT_EQ("98.50", print_of(resync, 0.985));
	EXPECT_EQ("O", print_of(resync, 1.0, 2));
	EXPECT_EQ("Sine", print_of(wf, 0.0));
	EXPECT_EQ("Ramp Down", print_of(wf, 5.0));
	EXPECT_EQ("Ram", print_of(wf, 5.0, 4));
	// 12 is past the last waveform and prints the name of number 9.
	EXPECT_EQ("Red Noise", print_of(wf, 12.0));
	EXPECT_EQ("25.00", print_of(*_lfo.use_param_sh(), 0.25));
	EXPECT_EQ("7.50", print_of(*_lfo.use_param_smooth(), 0.075));

	_reg.get_time_unit().set_unit(TimeUnit::UnitType_S);
	// The value is in beats: 2 beats at 120 bpm last one second.
	EXPECT_EQ("1.0000", print_of(*_lfo.use_param_per(), 2.0));
	_reg.get_time_unit().set_unit(TimeUnit::UnitType_BEAT);
	EXPECT_EQ("1 1/2", print_of(*_lfo.use_param_fade_in(), 1.5));
	EXPECT_EQ("1 ", print_of(*_lfo.use_param_fade_in(), 1.5, 3));

	struct Scan
	{
		NormalizedParamInterface const* _param_ptr;
		const char* _txt;
		bool _ok;
		double _val;
	};
	// The lines above left the unit at beats; the table below needs seconds.
	_reg.get_time_unit().set_unit(TimeUnit::UnitType_S);
	const Scan scan_arr[] =
	{
		{ &depth, "150", true, 1.0 },
		{ &depth, "25", true, 0.25 },
		{ &depth, "-3", true, 0.0 },
		{ &depth, "abc", false, 0.0 },
		{ &resync, "OFF", true, 1.0 },
		{ &resync, "turn it oFf", true, 1.0 },
		{ &resync, "40", true, 0.4 },
		{ &resync, "nan", false, 0.0 },
		{ &wf, "3", false, 0.0 },
		{ &wf, "Sine", false, 0.0 },
		{ _lfo.use_param_per(), "1000", true, 256.0 },
		{ _lfo.use_param_per(), "0.001", true, 1.0 / 64 },
		{ _lfo.use_param_per(), "1.5", true, 3.0 },
		{ _lfo.use_param_per(), "x", false, 0.0 },
		{ _lfo.use_param_fade_in(), "1000", true, 256.0 },
		{ _lfo.use_param_fade_in(), "250ms", true, 0.5 }
	};
	// At 120 bpm, "1.5" seconds are 3 beats; "1000" is limited to 256 beats and "0.001" is raised
	// to the shortest period, 1/64. A written ms overrides the unit: 250 ms are half a beat. "Off"
	// is found in any case and inside other words. The waveform accepts neither a number nor a
	// name.
	for (Scan const& s : scan_arr)
	{
		bool ok = false;
		const double val = scan_of(*s._param_ptr, s._txt, ok);
		EXPECT_EQ(s._ok, ok) << s._txt;
		if (s._ok && ok)
		{
			EXPECT_NEAR(s._val, val, 1e-9) << s._txt;
		}
	}
}

TEST_F(LfoFixture, runs_only_with_depth_and_follows_the_period)
{
	make(63);
	// The default depth is 0, so this tick leaves the LFO idle and its destination inactive.
	_lfo.tick(64);
	EXPECT_EQ(0.0f, _lfo.get_val());
	EXPECT_FALSE(_lfo.use_dest(0).is_active());

	// A period of one beat: a quarter of it reaches the top of the sine.
	_lfo.use_param_depth()->set_val(0.5);
	_lfo.tick(int(BEAT_SPL / 4));
	// 22050 / 4 is cut to 5512 samples, giving a phase of 0.24998, which the tolerance allows for.
	EXPECT_NEAR(0.25, _lfo.get_cur_phase(), 1e-4);
	EXPECT_NEAR(1.0f, _lfo.get_val(), 1e-3);
	EXPECT_NEAR(0.5f, _lfo.get_mod_val(), 1e-3);
	EXPECT_FLOAT_EQ(0.5f, _lfo.get_amount());
	EXPECT_TRUE(_lfo.use_dest(0).is_active());

	// A tempo change reaches the LFO through update_time.
	_reg.get_time_unit().set_tempo(60.0);
	_lfo.update_time();
	// At 60 bpm a beat lasts 44100 samples, so 11025 samples are again a quarter of a period, and
	// the phase goes from 0.25 to 0.5.
	_lfo.tick(int(BEAT_SPL / 2));
	EXPECT_NEAR(0.5, _lfo.get_cur_phase(), 1e-4);
}

TEST_F(LfoFixture, falling_waveforms_negate_their_rising_shape)
{
	make(63);
	_lfo.use_param_depth()->set_val(1.0);
	_lfo.use_param_wf()->set_val(3.0);
	_lfo.tick(int(BEAT_SPL / 8));
	const float up = _lfo.get_val();
	// Waveform 3 rises from -1 to 1 over a period, so an eighth of it gives -1 + 2 / 8 = -0.75.
	EXPECT_NEAR(-0.75f, up, 1e-4);
	// Puts the phase back so that both waveforms are read at the same point of the period; number
	// 5 then gives +0.75.
	_lfo.set_phase(0.0f);
	_lfo.use_param_wf()->set_val(5.0);
	_lfo.tick(int(BEAT_SPL / 8));
	EXPECT_NEAR(-up, _lfo.get_val(), 1e-4);
}

TEST_F(LfoFixture, tiny_depth_freezes_and_zero_depth_resets_the_phase)
{
	make(63);
	_lfo.use_param_depth()->set_val(1.0);
	_lfo.tick(1000);
	const double phase = _lfo.get_cur_phase();
	// Too small to run but not zero: the phase is kept and goes on from there once the depth is
	// raised. A depth of exactly 0 puts it back to the start.
	_lfo.use_param_depth()->set_val(0.0005);
	_lfo.tick(1000);
	_lfo.tick(1000);
	EXPECT_DOUBLE_EQ(phase, _lfo.get_cur_phase());
	EXPECT_FALSE(_lfo.use_dest(0).is_active());

	// Idle and unchanged: nobody is told.
	const int before = _obs._nbr;
	_lfo.tick(64);
	EXPECT_EQ(before, _obs._nbr);

	_lfo.use_param_depth()->set_val(0.0);
	_lfo.tick(64);
	EXPECT_EQ(0.0, _lfo.get_cur_phase());
}

TEST_F(LfoFixture, a_phase_is_taken_at_the_next_tick_and_told_even_when_idle)
{
	make(63);
	_lfo.use_param_depth()->set_val(0.0005);
	_lfo.tick(64);
	const int before = _obs._nbr;
	_lfo.set_phase(0.25f);
	EXPECT_TRUE(_lfo.is_phase_pending());
	EXPECT_FLOAT_EQ(0.25f, _lfo.get_pending_phase());
	// The old phase stays visible until a tick takes the pending one.
	EXPECT_EQ(0.0, _lfo.get_cur_phase());
	_lfo.tick(64);
	EXPECT_FALSE(_lfo.is_phase_pending());
	EXPECT_DOUBLE_EQ(0.25, _lfo.get_cur_phase());
	// Setting the phase and taking it at the tick give one notice between them, although the depth
	// keeps the LFO idle.
	EXPECT_EQ(before + 1, _obs._nbr);
	// Through the program store's interface too.
	LfoParamBase& lpb = _lfo;
	lpb.set_phase(0.5f);
	// A tick of 0 samples takes the pending phase without moving past it, so the comparison can be
	// exact.
	_lfo.tick(0);
	EXPECT_DOUBLE_EQ(0.5, lpb.get_cur_phase());
}

TEST_F(LfoFixture, note_triggers_resync_the_phase_and_restart_the_fade)
{
	make(127);
	ModSrc trig;
	ModChannel chn;
	chn.set_source(&trig);
	chn.add_dest(&_lfo.use_dest(0));
	_lfo.use_param_depth()->set_val(1.0);
	// The setting is the phase a trigger jumps to, here the middle of the period.
	_lfo.use_param_resync()->set_val(0.5);
	_lfo.use_param_fade_in()->set_val(1.0);
	_lfo.tick(5000);
	// 5000 / 22050 is about 0.227, well away from the resync phase, so a jump will be seen.
	ASSERT_GT(_lfo.get_cur_phase(), 0.2);

	// A release or a zero does nothing.
	trig.publish(-1.0f, -1);
	trig.publish(0.0f, -1);
	EXPECT_FALSE(_lfo.is_phase_pending());

	const int before = _obs._nbr;
	trig.publish(0.8f, -1);
	// The trigger itself tells the observer, before any tick.
	EXPECT_EQ(before + 1, _obs._nbr);
	EXPECT_TRUE(_lfo.is_phase_pending());
	_lfo.tick(0);
	EXPECT_DOUBLE_EQ(0.5, _lfo.get_cur_phase());
	// The fade starts again from 0.001: the value is tiny right after.
	EXPECT_NEAR(0.0, _lfo.get_val(), 0.002);
	// After the delay (one beat) the fade is full: phase 0.75, the sine's bottom.
	_lfo.tick(int(BEAT_SPL + BEAT_SPL / 4));
	// From phase 0.5, a beat and a quarter adds 1.25 periods and ends at 1.75, which wraps to
	// 0.75.
	EXPECT_NEAR(-1.0f, _lfo.get_val(), 1e-3);

	// Resync off: a trigger restarts the fade only.
	_lfo.use_param_resync()->set_val(0.99);
	_lfo.tick(64);
	trig.publish(1.0f, -1);
	EXPECT_FALSE(_lfo.is_phase_pending());
}

TEST_F(LfoFixture, without_delay_the_fade_stays_full_after_a_trigger)
{
	make(63);
	ModSrc trig;
	ModChannel chn;
	chn.set_source(&trig);
	chn.add_dest(&_lfo.use_dest(0));
	_lfo.use_param_depth()->set_val(1.0);
	_lfo.use_param_wf()->set_val(2.0);  // square: +1 over the first half
	_lfo.tick(100);
	const int before = _obs._nbr;
	// Resync defaults to 1.0, which is off, and flags 63 give no delay, so the trigger has nothing
	// to change. With both in use, as in the test above, it gives one notice.
	trig.publish(1.0f, -1);
	// Resync is off and the fade did not move: nothing to tell.
	EXPECT_EQ(before, _obs._nbr);
	_lfo.tick(100);
	// After 200 of 22050 samples the square is still in its first half, so a fade that had
	// restarted would show as a value below 1.
	EXPECT_FLOAT_EQ(1.0f, _lfo.get_val());
}
