/*
 * Checks an ADSR envelope wrapped as a modulation source, from the registration of its settings to
 * the value it gives after a tick. A trigger travels from the source through the channel to the
 * envelope's destination, and its effect shows in get_val at the next tick; get_mod_val is that
 * value times the amount. Settings exist only after init, and the amount has to be large enough
 * when a trigger arrives, or the trigger is lost. Times are kept in beats, so the tempo matters
 * too.
 */
#include "mppi/modulation/AdsrModWrapper.h"
#include "mppi/modulation/LfoModWrapper.h"
#include "mppi/modulation/MidiModParam.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModSrc.h"
#include "mppi/host/NotifiedInterface.h"
#include "mppi/modulation/ParamAdsrAmt.h"
#include "mppi/modulation/ParamAdsrAtk.h"
#include "mppi/modulation/ParamAdsrDcy.h"
#include "mppi/modulation/ParamAdsrRls.h"
#include "mppi/modulation/ParamAdsrSusLvl.h"
#include "mppi/modulation/ParamAdsrSusTime.h"
#include "mppi/modulation/ParamAdsrVelo.h"
#include "mppi/modulation/ParamLfoDepth.h"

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

typedef ParamModTimeBase<TimeUnit::BasicUnitType_BEAT> TimeScale;

// An envelope with instant attack and decay, a held sustain, driven by a
// trigger source.
class AdsrFixture : public ::testing::Test
{
protected:
	// Has to run before a test touches a setting, since init is what creates them. The defaults
	// are loaded before the two values below are set, because set_default_state writes to settings
	// itself.
	void make(bool with_velo_flag)
	{
		_env.init("Env", _reg, 2, with_velo_flag);
		_env.set_observer(&_obs);
		_env.set_default_state();
		// 256 beats is the top of the time scale, where the sustain holds its level instead of
		// falling.
		_env.use_param_sus_time()->set_val(256.0);
		_env.use_param_sus_lvl()->set_val(0.5);
		_chn.set_source(&_trig);
		_chn.add_dest(&_env.use_dest(0));
	}

	void trigger(float v)
	{
		_trig.publish(v, -1);
	}

	// Declared before the envelope, whose init receives it, so it is destroyed after it.
	plx_test::RegistryStub _reg;
	AdsrModWrapper _env;
	NotifyCounter _obs;
	ModSrc _trig;
	ModChannel _chn;
};

}  // namespace

TEST(AdsrModWrapper, a_modulated_parameter_takes_fourteen_indices)
{
	plx_test::RegistryStub reg;
	reg.register_param(PluginInternal::ParamSPtr(new ParamLfoDepth));
	LfoModWrapper lfo;
	// Flags 63 give six settings and no delay.
	lfo.init("Cutoff", 63, reg, 0);
	AdsrModWrapper env;
	env.init("Cutoff", reg, 0, true);
	const char* const suffix_arr[] =
	{
		" LFO Per", " LFO Amt", " LFO WF", " LFO S&H", " LFO Smooth", " LFO Resync",
		" ADSR Amt", " ADSR Atk-T", " ADSR Dcy-T", " ADSR Sus-T", " ADSR Sus-L", " ADSR Rel-T", " ADSR Vel"
	};
	// One main parameter, six LFO settings and seven ADSR settings: 1 + 6 + 7 = 14.
	ASSERT_EQ(14, reg.get_next_param_id());
	for (int i = 1; i < 14; ++i)
	{
		EXPECT_EQ(std::string("Cutoff") + suffix_arr[i - 1], name_of(reg.use_param(i)));
		// The MIDI view is the setting itself, as a cast of it finds.
		EXPECT_EQ(dynamic_cast<mppi::MidiModParam*>(&reg.use_param(i)), reg.use_midi_mod_param(i));
	}
	EXPECT_EQ("Cutoff ADSR Trig Dest", env.use_dest(0).get_name());

	plx_test::RegistryStub reg_no_velo;
	AdsrModWrapper env_no_velo;
	env_no_velo.init("Cutoff", reg_no_velo, 0, false);
	// No main parameter was registered here, so the six settings take indices 0 to 5 and release
	// is the last. The velocity accessor gives null when the setting is left out.
	EXPECT_EQ(6, reg_no_velo.get_next_param_id());
	EXPECT_EQ(nullptr, env_no_velo.use_param_velo());
	EXPECT_EQ("Cutoff ADSR Rel-T", name_of(reg_no_velo.use_param(5)));
}

TEST(AdsrModWrapper, time_scale)
{
	// The points fit 256 * (2^(16n) - 1) / 65535. At n = 0.5 that is 256 * 255 / 65535, or about
	// 0.996 beats, and it gives exactly 0 at the bottom.
	const struct
	{
		double _norm;
		double _beats;
		double _tol;
	} case_arr[] =
	{
		{ 0.0, 0.0, 1e-12 },
		{ 0.5, 0.996, 1e-3 },
		{ 0.75, 16.0, 5e-3 },
		{ 1.0, 256.0, 1e-9 }
	};
	for (auto const& c : case_arr)
	{
		EXPECT_NEAR(c._beats, TimeScale::conv_n_to_d(c._norm), c._tol) << c._norm;
		EXPECT_NEAR(c._norm, TimeScale::conv_d_to_n(TimeScale::conv_n_to_d(c._norm)), 1e-6);
	}
}

TEST_F(AdsrFixture, texts_of_the_settings)
{
	make(true);
	ParamAdsrAmt& amt = *_env.use_param_amt();
	EXPECT_EQ("+50.00", print_of(amt, 0.5));
	EXPECT_EQ("-100.00", print_of(amt, -1.0));
	// A buffer of 4 leaves room for three characters and the terminating zero.
	EXPECT_EQ("+50", print_of(amt, 0.5, 4));
	EXPECT_EQ("-100.", print_of(*_env.use_param_sus_lvl(), -1.0));
	EXPECT_EQ("50.0", print_of(*_env.use_param_sus_lvl(), 0.5));
	EXPECT_EQ("+25.00", print_of(*_env.use_param_velo(), 0.25));
	EXPECT_EQ("ms", [&] { char b[8]; _env.use_param_atk()->get_unit(b, 8); return std::string(b); }());
	// The unit is shared through the registry, so the time settings now print and scan as beats.
	// It stays that way for the table below, where "1000" means 1000 beats and is limited to 256.
	_reg.get_time_unit().set_unit(TimeUnit::UnitType_BEAT);
	EXPECT_EQ("1/2", print_of(*_env.use_param_rls(), 0.5));

	struct Scan
	{
		NormalizedParamInterface const* _param_ptr;
		const char* _txt;
		bool _ok;
		double _val;
	};
	const Scan scan_arr[] =
	{
		{ &amt, "120", true, 1.0 },
		{ &amt, "-30", true, -0.3 },
		{ &amt, "letters", false, 0.0 },
		{ _env.use_param_velo(), "-250", true, -1.0 },
		{ _env.use_param_sus_lvl(), "40", true, 0.4 },
		{ _env.use_param_sus_lvl(), "x", false, 0.0 },
		{ _env.use_param_atk(), "1000", true, 256.0 },
		{ _env.use_param_dcy(), "1 1/2", true, 1.5 },
		{ _env.use_param_sus_time(), "?", false, 0.0 }
	};
	for (Scan const& s : scan_arr)
	{
		// Starts as the opposite of the expected result, so the scan has to write the flag in both
		// outcomes.
		bool ok = ! s._ok;
		const double val = s._param_ptr->scan_val(s._txt, ok);
		EXPECT_EQ(s._ok, ok) << s._txt;
		EXPECT_NEAR(s._val, val, 1e-9) << s._txt;
	}
}

TEST_F(AdsrFixture, the_velocity_setting_defaults_to_one_after_set_default_state)
{
	// A separate envelope is used so that the settings are seen as init leaves them, before the
	// defaults are loaded.
	plx_test::RegistryStub reg;
	AdsrModWrapper env;
	env.init("Env", reg, 0, true);
	EXPECT_DOUBLE_EQ(0.0, env.use_param_velo()->get_val());
	EXPECT_DOUBLE_EQ(1.0, env.use_param_sus_lvl()->get_val());
	EXPECT_DOUBLE_EQ(1.0, env.use_param_sus_time()->get_val());
	env.set_default_state();
	EXPECT_DOUBLE_EQ(1.0, env.use_param_velo()->get_val());
}

TEST_F(AdsrFixture, triggers_start_and_release_the_envelope)
{
	make(true);
	// With no sensitivity the strength of a trigger does not scale the value, so 0.8 and 1.0 both
	// end at 0.5.
	_env.use_param_velo()->set_val(0.0);
	_env.use_param_amt()->set_val(0.5);
	_env.tick(64);
	EXPECT_EQ(0.0f, _env.get_val());

	struct Step
	{
		float _trig;
		float _val;
	};
	// Sustain level 0.5, instant attack, decay and release.
	const Step step_arr[] =
	{
		{ -0.25f, 0.0f },
		{ 0.8f, 0.5f },
		{ -0.25f, 0.5f },
		{ -1.0f, 0.0f },
		{ 1.0f, 0.5f }
	};
	// A weak negative value of -0.25 neither starts the envelope nor releases a held one, while -1
	// does release it.
	for (Step const& s : step_arr)
	{
		trigger(s._trig);
		_env.tick(64);
		EXPECT_FLOAT_EQ(s._val, _env.get_val()) << s._trig;
		// The amount is 0.5, so a value of 0.5 gives a modulation of 0.25.
		EXPECT_FLOAT_EQ(s._val * 0.5f, _env.get_mod_val()) << s._trig;
	}
	EXPECT_TRUE(_env.use_dest(0).is_active());
	EXPECT_FLOAT_EQ(0.5f, _env.get_amount());
}

TEST_F(AdsrFixture, a_tiny_amount_keeps_the_envelope_off)
{
	make(true);
	_env.use_param_amt()->set_val(0.0005);
	_env.tick(64);
	// Taken after a tick, so notices caused by the setup and the new amount are not counted.
	const int before = _obs._nbr;
	trigger(1.0f);
	_env.tick(64);
	EXPECT_EQ(0.0f, _env.get_val());
	EXPECT_FALSE(_env.use_dest(0).is_active());
	// Only the trigger's own notice: an idle tick tells nobody.
	EXPECT_EQ(before + 1, _obs._nbr);

	// The note-on was lost: raising the amount does not start the envelope.
	_env.use_param_amt()->set_val(0.5);
	_env.tick(64);
	EXPECT_EQ(0.0f, _env.get_val());
}

TEST_F(AdsrFixture, a_negative_amount_inverts_and_a_zero_one_resets)
{
	make(true);
	_env.use_param_amt()->set_val(-0.5);
	_env.tick(1);
	trigger(1.0f);
	_env.tick(64);
	EXPECT_FLOAT_EQ(0.5f, _env.get_val());
	// Only the modulation changes sign: 0.5 * -0.5 = -0.25, while the value itself stays positive.
	EXPECT_FLOAT_EQ(-0.25f, _env.get_mod_val());

	_env.use_param_amt()->set_val(0.0);
	_env.tick(64);
	EXPECT_EQ(0.0f, _env.get_val());
	// Raising the amount again does not bring the held note back; a new trigger is needed.
	_env.use_param_amt()->set_val(0.5);
	_env.tick(64);
	EXPECT_EQ(0.0f, _env.get_val());
}

TEST_F(AdsrFixture, velocity_sensitivity_scales_the_value)
{
	make(true);
	_env.use_param_amt()->set_val(1.0);
	const struct
	{
		double _sens;
		float _velo;
		float _factor;
	} case_arr[] =
	{
		{ 0.0, 0.25f, 1.0f },
		{ 1.0, 0.25f, 0.25f },
		{ -1.0, 0.25f, 1.75f }
	};
	for (auto const& c : case_arr)
	{
		_env.use_param_velo()->set_val(c._sens);
		_env.tick(1);
		trigger(c._velo);
		_env.tick(64);
		// The factor is 1 - sens * (1 - velo). With velocity 0.25, a sensitivity of 1 gives 0.25
		// and -1 gives 1 + 0.75 = 1.75, so the value can rise above the sustain level: 0.5 * 1.75
		// = 0.875.
		EXPECT_FLOAT_EQ(0.5f * c._factor, _env.get_val()) << c._sens;
	}
}

TEST_F(AdsrFixture, without_velocity_setting_the_velocity_scales_fully)
{
	make(false);
	_env.use_param_amt()->set_val(1.0);
	_env.tick(1);
	trigger(0.5f);
	_env.tick(64);
	// Behaves like a sensitivity of 1: sustain 0.5 times velocity 0.5.
	EXPECT_FLOAT_EQ(0.25f, _env.get_val());
}

TEST_F(AdsrFixture, a_sustain_shorter_than_256_beats_falls)
{
	make(true);
	_env.use_param_amt()->set_val(1.0);
	_env.tick(1);
	trigger(1.0f);
	_env.tick(44100);
	EXPECT_FLOAT_EQ(0.5f, _env.get_val());

	// 255.9 beats at 120 bpm: the level falls to 0 over 127.95 s.
	_env.use_param_sus_time()->set_val(255.9);
	_env.tick(1);
	trigger(1.0f);
	_env.tick(2);
	_env.tick(44100);
	// One beat lasts 0.5 s, so 255.9 beats take 127.95 s. The fall is linear, and 44100 samples
	// are one second of it. The 2 extra samples are far below the tolerance.
	EXPECT_NEAR(0.5 * (1 - 1 / 127.95), _env.get_val(), 1e-4);
	EXPECT_LT(_env.get_val(), 0.5f);

	// A tempo change reaches the times through update_time.
	_reg.get_time_unit().set_tempo(240.0);
	_env.update_time();
	trigger(1.0f);
	_env.tick(2);
	_env.tick(44100);
	// At 240 bpm a beat lasts 0.25 s, so the same setting now takes 63.975 s and the level falls
	// twice as fast.
	EXPECT_NEAR(0.5 * (1 - 1 / 63.975), _env.get_val(), 1e-4);
}

TEST_F(AdsrFixture, poly_mode_reaches_every_setting)
{
	make(true);
	_env.set_poly_mode(true);
	EXPECT_TRUE(_env.use_param_amt()->is_poly_mode());
	EXPECT_TRUE(_env.use_param_rls()->is_poly_mode());
	EXPECT_TRUE(_env.use_param_velo()->is_poly_mode());
	_env.set_poly_mode(false);
	EXPECT_FALSE(_env.use_param_atk()->is_poly_mode());
}
