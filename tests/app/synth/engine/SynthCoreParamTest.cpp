#include "synth/engine/SynthCore.h"

#include "synth/params/ParamPhantomVca.h"

#include "app/synth/support/SynthCoreFixture.h"

#include "lib/mppi/support/ParamText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{

using plx_test::name_of;

struct NumberedParam
{
	int _index;
	const char* _name;
	double _def;
};

// Host numbers the presets and the preset codec's part masks rely on.
const NumberedParam NUMBERED_ARR[] =
{
	{   1, "Osc 1 Master Transp Coarse", 0 },
	{  15, "Osc 1 Master Transp Fine", 0 },
	{  29, "Osc 1 Slave Transp Coarse", 0 },
	{  43, "Osc 1 Slave Transp Fine", 0 },
	{  57, "Osc 1 Sync Pos", 0 },
	{  71, "Osc 1 Sync Speed", 0 },
	{  85, "Osc 1 Link Pitch", 0 },
	{  99, "Osc 1 Link Speed", 0 },
	{ 113, "Osc 1 Auto-Gain", 0 },
	{ 114, "Osc 1 Sync Style", 1 },
	{ 115, "Osc 1 Playback mode", 1 },
	{ 116, "Osc 1 Loop", 1 },
	{ 117, "Osc 2 Master Transp Coarse", 0 },
	{ 187, "Osc 2 Sync Speed", 0 },
	{ 229, "Osc 2 Auto-Gain", 0 },
	{ 232, "Osc 2 Loop", 1 },
	{ 233, "Voice Filter type", 0 },
	{ 234, "Voice Filter Cutoff", 1000 },
	{ 248, "Voice Filter Reso", 1 },
	{ 262, "Osc Sub Brightness Type", 1 },
	{ 263, "Osc Sub Brightness Amount", 0 },
	{ 277, "Osc Sub Gain", 0 },
	{ 291, "Osc Sub Pitch Transp Coarse", 0 },
	{ 305, "Osc Sub Pitch Transp Fine", 0 },
	{ 319, "Noise Gain", 0 },
	{ 333, "Noise Color", 0 },
	{ 347, "Noise Balance", 0 },
	{ 361, "Noise Stereo", 0 },
	{ 362, "Osc Spread", 0 },
	{ 376, "Osc Balance", 0 },
	{ 390, "VCA", 1 },
	{ 404, "Portamento time", 0 },
	{ 405, "Polyphony Mode", 0 },
};

TEST(SynthCoreParamTest, NumbersNamesAndDefaultsFollowTheTable)
{
	plx_test::SynthCoreFixture fx;
	for (NumberedParam const& row : NUMBERED_ARR)
	{
		SCOPED_TRACE(row._index);
		mppi::NormalizedParamInterface& param = fx.param(row._index);
		EXPECT_EQ(name_of(param), row._name);
		EXPECT_NEAR(param.get_val(), row._def, 1e-6 * std::max(1.0, row._def));
	}
	EXPECT_EQ(fx.f.reg.get_next_param_id(), SynthCore::PARAM_END);
	EXPECT_EQ(SynthCore::PARAM_END, 406);
}

TEST(SynthCoreParamTest, ModulationSettingsFollowTheirParameter)
{
	plx_test::SynthCoreFixture fx;
	// The thirteen numbers after a modulated parameter carry its name.
	for (int index : { 1, 234, 390 })
	{
		const std::string main_name = name_of(fx.param(index));
		for (int k = 1; k <= 13; ++k)
		{
			EXPECT_EQ(name_of(fx.param(index + k)).rfind(main_name, 0), 0u) << index + k;
		}
	}
}

TEST(SynthCoreParamTest, PolyphonyIsHiddenAndStartsAtEight)
{
	plx_test::SynthCoreFixture fx;
	ASSERT_EQ(fx.hp.get_nbr_param(), 1);
	EXPECT_EQ(name_of(fx.polyphony()), "Polyphony");
	EXPECT_EQ(fx.polyphony().get_val(), 8.0);
	EXPECT_EQ(fx.core->get_polyphony(), 8);
	for (int index = 1; index < SynthCore::PARAM_END; ++index)
	{
		EXPECT_NE(name_of(fx.param(index)), "Polyphony") << index;
	}
}

TEST(SynthCoreParamTest, CreatedValuesDifferFromDefaults)
{
	plx_test::SynthCoreFixture created(false);
	EXPECT_EQ(created.param(85).get_val(), 1.0);
	EXPECT_NEAR(created.param(390).get_val(), 0.2512, 1e-4);
	// Polyphony applies only once its parameter is taken at a tick.
	EXPECT_EQ(created.core->get_polyphony(), SynthCore::NBR_VOICES);

	plx_test::SynthCoreFixture def;
	EXPECT_EQ(def.param(85).get_val(), 0.0);
	EXPECT_EQ(def.param(390).get_val(), 1.0);
	EXPECT_NEAR(def.param(234).get_norm_val(), std::log2(1000.0 / 20) / 10, 1e-6);
	EXPECT_NEAR(def.core->use_voice_param(SynthCore::VoiceParam_CUTOFF).get_mod_val(), 1000.0, 1e-3);
}

// The plain settings of the mix group reach the core at the next block,
// whether or not a modulated setting of the group moves at every block.
TEST(SynthCoreParamTest, PlainMixSettingsArriveWhileTheGroupMoves)
{
	constexpr int PORTA_TIME = 404;
	constexpr int POLY_MODE = 405;
	for (int moving : { 0, 362, 376, 390 })
	{
		SCOPED_TRACE(moving);
		plx_test::SynthCoreFixture fx;
		for (int step = 1; step <= 6; ++step)
		{
			if (moving != 0)
			{
				fx.param(moving).set_norm_val(float(step % 2) * 0.25f + 0.5f);
			}
			if (step == 3)
			{
				fx.param(PORTA_TIME).set_norm_val(0.5f);
			}
			if (step == 5)
			{
				fx.param(POLY_MODE).set_val(1);
			}
			fx.render();
			EXPECT_EQ(fx.core->get_porta_time(), (step >= 3) ? float(fx.param(PORTA_TIME).get_mod_val(-1)) : 0.0f) << step;
			EXPECT_EQ(fx.core->get_poly_mode(), (step >= 5) ? 1 : 0) << step;
		}
		EXPECT_GT(fx.core->get_porta_time(), 0.0f);
	}
}

TEST(SynthCoreParamTest, ASyncSpeedChangeRaisesOnlyItsOscillatorsFlags)
{
	plx_test::SynthCoreFixture fx;
	SynthCore::OscParam& rec_1 = fx.core->use_osc_param(0);
	SynthCore::OscParam& rec_2 = fx.core->use_osc_param(1);
	// The default state's notifications are all taken by now.
	fx.render(2);
	ASSERT_FALSE(rec_1._flag());

	fx.param(71).set_val(2.0);
	EXPECT_TRUE(rec_1._mod_flag_arr[SynthCore::OscParam::Mod_SYNC_SPEED]());
	EXPECT_TRUE(rec_1._mod_group_flag());
	EXPECT_TRUE(rec_1._flag());
	EXPECT_FALSE(rec_1._plain_group_flag());
	EXPECT_FALSE(rec_1._mod_flag_arr[SynthCore::OscParam::Mod_SYNC_POS]());
	EXPECT_FALSE(rec_2._flag());

	// Taken at the next tick; the glide to the new value raises them no more.
	fx.render(40);
	EXPECT_FALSE(rec_1._flag());
	EXPECT_FALSE(rec_1._mod_flag_arr[SynthCore::OscParam::Mod_SYNC_SPEED]());
}

// A master whose LFO runs tells at every tick; a new LFO or envelope setting
// of it still reaches the copies of every voice at the next block, each time.
TEST(SynthCoreParamTest, ModulationSettingsReachTheVoicesWhileTheLfoRuns)
{
	constexpr int LFO_DEPTH = 2;
	constexpr int LFO_RESYNC = 6;
	constexpr int ENV_VELO = 13;
	constexpr int VOICE = -1;
	const struct { int _master; int _setting; int _osc; int _phantom; } case_arr[] =
	{
		{  57, LFO_RESYNC, 0, OscWrapperMulti::PhantomIndex_SYNC_POS },
		{ 187, LFO_RESYNC, 1, OscWrapperMulti::PhantomIndex_SYNC_SPEED },
		{ 234, LFO_RESYNC, VOICE, Voice::ParamIndex_CUTOFF },
		{ 390, LFO_RESYNC, VOICE, Voice::ParamIndex_VCA },
		{ 390, ENV_VELO, VOICE, Voice::ParamIndex_VCA },
	};
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(c._master + c._setting);
		plx_test::SynthCoreFixture fx;
		fx.param(c._master + LFO_DEPTH).set_norm_val(0.5f);
		fx.render(2);
		// Every voice plays: a silent one reads its settings at its next note.
		for (int v = 0; v < fx.core->get_polyphony(); ++v)
		{
			fx.note_on(0, 30 + v);
		}
		mppi::NormalizedParamInterface& setting = fx.param(c._master + c._setting);
		for (float norm : { 0.25f, 1.0f, 0.5f, 0.75f })
		{
			setting.set_norm_val(norm);
			fx.render();
			const double val = setting.get_mod_val(-1);
			for (int v = 0; v < fx.core->get_polyphony(); ++v)
			{
				Voice& voice = fx.core->use_voice(v);
				ASSERT_TRUE(voice.is_active()) << v;
				ParamPhantomBase& copy = (c._osc == VOICE) ? voice.use_phantom(c._phantom) : voice.use_osc(c._osc).use_phantom(c._phantom);
				if (c._setting == ENV_VELO)
				{
					EXPECT_FLOAT_EQ(float(static_cast<ParamPhantomVca&>(copy).get_amount()), float(val)) << v;
				}
				else
				{
					const bool free_flag = (val >= ParamPhantomBase::FREE_RUN_MIN);
					EXPECT_EQ(copy.is_lfo_free(), free_flag) << v << " " << norm;
					if (! free_flag)
					{
						EXPECT_EQ(copy.get_start_phase(), float(val)) << v << " " << norm;
					}
				}
			}
			fx.render(3);
		}
	}
}

TEST(SynthCoreParamTest, StepTableIsARaisedCosineStepMinusTheIdealStep)
{
	SynthCore::StepTable table;
	SynthCore::fill_step_table(table);
	const struct { int _n; short _val; } case_arr[] =
	{
		{ 0, 0 }, { 1024, 2399 }, { 2047, 8185 }, { 2048, -8192 }, { 3072, -2399 }, { 4095, 0 }
	};
	for (auto const& c : case_arr)
	{
		EXPECT_EQ(table.get_sample(c._n % 256, c._n / 256), c._val) << c._n;
	}

	// Every voice's hard-sync oscillators share the core's one table.
	plx_test::SynthCoreFixture fx;
	EXPECT_EQ(fx.core->use_step_table().get_sample(1024 % 256, 1024 / 256), 2399);
}

TEST(SynthCoreParamTest, OversamplingStaysWithinTheRowsRoom)
{
	plx_test::SynthCoreFixture fx;
	const struct { int _asked; int _kept; } case_arr[] = { { 2, 2 }, { 1, 1 }, { 4, 2 }, { 0, 1 }, { -3, 1 } };
	for (auto const& c : case_arr)
	{
		fx.core->set_ovrspl(c._asked);
		EXPECT_EQ(fx.core->get_ovrspl(), c._kept) << c._asked;
		// A whole block still fits the scratch rows.
		fx.render();
	}
}

}  // namespace

// A spread change reaches at most a quarter of the playing voices at its
// tick, a voice that starts a note at once, and every playing voice within
// four ticks, each with the value an immediate change gives.
TEST(SynthCoreParamTest, a_spread_settings_change_reaches_every_playing_voice_within_four_ticks)
{
	constexpr int LFO_RESYNC = 6;
	constexpr int ENV_VELO = 13;
	constexpr int VOICE = -1;
	constexpr int NBR_HELD = 20;
	const struct { int _master; int _setting; int _osc; int _phantom; float _norm; } case_arr[] =
	{
		{  57, LFO_RESYNC, 0, OscWrapperMulti::PhantomIndex_SYNC_POS, 0.25f },
		{ 234, LFO_RESYNC, VOICE, Voice::ParamIndex_CUTOFF, 0.5f },
		{ 390, ENV_VELO, VOICE, Voice::ParamIndex_VCA, 0.75f },
	};
	auto read = [] (plx_test::SynthCoreFixture& fx, auto const& c, int v) {
		Voice& voice = fx.core->use_voice(v);
		ParamPhantomBase& copy = (c._osc == VOICE) ? voice.use_phantom(c._phantom) : voice.use_osc(c._osc).use_phantom(c._phantom);
		return (c._setting == ENV_VELO) ? static_cast<ParamPhantomVca&>(copy).get_amount() : copy.get_start_phase();
	};
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(c._master + c._setting);
		plx_test::SynthCoreFixture at_once;
		plx_test::SynthCoreFixture spread;
		for (plx_test::SynthCoreFixture* fx : { &at_once, &spread })
		{
			fx->polyphony().set_val(SynthCore::NBR_VOICES);
			fx->render();
			for (int n = 0; n < NBR_HELD; ++n)
			{
				fx->note_on(0, 40 + n);
			}
			fx->render(2);
			fx->param(c._master + c._setting).set_norm_val(c._norm);
		}
		spread.core->spread_next_mod_updates();
		at_once.render();
		spread.render();
		int nbr_now = 0;
		for (int v = 0; v < NBR_HELD; ++v)
		{
			nbr_now += (read(spread, c, v) == read(at_once, c, v)) ? 1 : 0;
		}
		EXPECT_LE(nbr_now, SynthCore::NBR_VOICES / 4);

		at_once.note_on(0, 90);
		spread.note_on(0, 90);
		EXPECT_EQ(read(spread, c, NBR_HELD), read(at_once, c, NBR_HELD));

		at_once.render(3);
		spread.render(3);
		for (int v = 0; v <= NBR_HELD; ++v)
		{
			ASSERT_TRUE(spread.core->use_voice(v).is_active()) << v;
			EXPECT_EQ(read(spread, c, v), read(at_once, c, v)) << v;
		}
	}
}

// A settings change reaches every playing voice at its tick; a silent voice
// keeps what it had until its next note starts, then holds what a voice that
// played through the change holds.
TEST(SynthCoreParamTest, a_settings_change_reaches_a_silent_voice_when_its_next_note_starts)
{
	constexpr int LFO_RESYNC = 6;
	constexpr int ENV_VELO = 13;
	constexpr int VOICE = -1;
	constexpr int NBR_HELD = 20;
	const struct { int _master; int _setting; int _osc; int _phantom; float _norm; } case_arr[] =
	{
		{  57, LFO_RESYNC, 0, OscWrapperMulti::PhantomIndex_SYNC_POS, 0.25f },
		{ 234, LFO_RESYNC, VOICE, Voice::ParamIndex_CUTOFF, 0.5f },
		{ 390, ENV_VELO, VOICE, Voice::ParamIndex_VCA, 0.75f },
	};
	auto read = [] (plx_test::SynthCoreFixture& fx, auto const& c, int v) {
		Voice& voice = fx.core->use_voice(v);
		ParamPhantomBase& copy = (c._osc == VOICE) ? voice.use_phantom(c._phantom) : voice.use_osc(c._osc).use_phantom(c._phantom);
		return (c._setting == ENV_VELO) ? static_cast<ParamPhantomVca&>(copy).get_amount() : copy.get_start_phase();
	};
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(c._master + c._setting);
		plx_test::SynthCoreFixture fx;
		fx.polyphony().set_val(SynthCore::NBR_VOICES);
		fx.render();
		for (int n = 0; n < NBR_HELD; ++n)
		{
			fx.note_on(0, 40 + n);
		}
		fx.render(2);
		const auto old_val = read(fx, c, NBR_HELD);
		fx.param(c._master + c._setting).set_norm_val(c._norm);
		fx.render();
		const auto new_val = read(fx, c, 0);
		ASSERT_NE(new_val, old_val);
		for (int v = 1; v < NBR_HELD; ++v)
		{
			EXPECT_EQ(read(fx, c, v), new_val) << v;
		}
		EXPECT_EQ(read(fx, c, NBR_HELD), old_val);

		fx.note_on(0, 40 + NBR_HELD);
		ASSERT_TRUE(fx.core->use_voice(NBR_HELD).is_active());
		EXPECT_EQ(read(fx, c, NBR_HELD), new_val);
		fx.render();
		EXPECT_EQ(read(fx, c, NBR_HELD), new_val);
	}
}
