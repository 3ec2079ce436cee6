#include "synth/engine/SynthCore.h"

#include "dsp/AdsrRC.h"

#include "app/synth/support/SynthCoreFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{

using plx_test::SynthCoreFixture;

constexpr int PARAM_PORTA_TIME = 404;
constexpr int PARAM_POLY_MODE = 405;
constexpr int PARAM_SPREAD = 362;
constexpr int PARAM_BAL = 376;
constexpr int PARAM_SUB_GAIN = 277;
constexpr int MODE_POLY = 0;
constexpr int MODE_LEGATO = 1;
constexpr int MODE_MONO = 2;
// Enough blocks for the volume envelope to leave its attack.
constexpr int SETTLE_BLOCKS = 40;

struct NotesFixture : SynthCoreFixture
{
	explicit NotesFixture(int mode)
	{
		param(PARAM_POLY_MODE).set_val(mode);
		render();
	}

	int nbr_key_on() const
	{
		int nbr = 0;
		for (int v = 0; v < SynthCore::NBR_VOICES; ++v)
		{
			nbr += voice(v).is_key_on() ? 1 : 0;
		}
		return nbr;
	}
	int nbr_active() const
	{
		int nbr = 0;
		for (int v = 0; v < SynthCore::NBR_VOICES; ++v)
		{
			nbr += voice(v).is_active() ? 1 : 0;
		}
		return nbr;
	}
	Voice const& latest(int chn = 0) const
	{
		return voice(core->use_group(chn).get_latest_note_on_voice());
	}
	// Whether the latest voice's volume envelope has just restarted.
	bool restarted(int chn = 0) const
	{
		return latest(chn).use_env().get_cur_section() == 1;
	}
};

// One key event and what the channel's latest voice shows right after it.
struct Step
{
	char _op;          // '+' key pressed, '-' key released
	int _note;
	int _voice_note;   // the latest voice's note
	bool _key_on;      // the latest voice's key
	bool _restart;     // its envelopes started again
	int _nbr_key_on;   // voices held in all
};

struct Scenario
{
	const char* _name;
	int _mode;
	std::vector<Step> _step_arr;
};

const Scenario SCENARIO_ARR[] =
{
	{ "legato glides without restarting", MODE_LEGATO, {
		{ '+', 60, 60, true, true, 1 },
		{ '+', 64, 64, true, false, 1 },
		{ '-', 64, 60, true, false, 1 },
		{ '-', 60, 60, false, false, 0 },
	} },
	{ "mono restarts at every change of note", MODE_MONO, {
		{ '+', 60, 60, true, true, 1 },
		{ '+', 64, 64, true, true, 1 },
		{ '-', 64, 60, true, true, 1 },
		{ '-', 60, 60, false, false, 0 },
	} },
	{ "mono keeps the sounding note when a lower one is released", MODE_MONO, {
		{ '+', 60, 60, true, true, 1 },
		{ '+', 64, 64, true, true, 1 },
		{ '-', 60, 64, true, false, 1 },
		{ '-', 64, 64, false, false, 0 },
	} },
	{ "mono returns to the highest key held", MODE_MONO, {
		{ '+', 60, 60, true, true, 1 },
		{ '+', 67, 67, true, true, 1 },
		{ '+', 64, 64, true, true, 1 },
		{ '-', 64, 67, true, true, 1 },
		{ '-', 67, 60, true, true, 1 },
	} },
	{ "legato returns to the highest key held", MODE_LEGATO, {
		{ '+', 60, 60, true, true, 1 },
		{ '+', 67, 67, true, false, 1 },
		{ '+', 64, 64, true, false, 1 },
		{ '-', 64, 67, true, false, 1 },
	} },
};

TEST(SynthCoreNotesTest, MonophonicModesFollowTheScenarioTable)
{
	for (Scenario const& sc : SCENARIO_ARR)
	{
		SCOPED_TRACE(sc._name);
		NotesFixture fx(sc._mode);
		for (size_t k = 0; k < sc._step_arr.size(); ++k)
		{
			Step const& step = sc._step_arr[k];
			SCOPED_TRACE(std::string(1, step._op) + std::to_string(step._note));
			if (step._op == '+')
			{
				fx.note_on(0, step._note);
			}
			else
			{
				fx.note_off(0, step._note);
			}
			// One voice serves the whole channel.
			EXPECT_EQ(fx.core->use_group(0).get_latest_note_on_voice(), 0);
			EXPECT_EQ(fx.latest().get_note_id(), step._voice_note);
			EXPECT_EQ(fx.latest().is_key_on(), step._key_on);
			EXPECT_EQ(fx.restarted(), step._restart);
			EXPECT_EQ(fx.nbr_key_on(), step._nbr_key_on);
			fx.render(SETTLE_BLOCKS);
		}
	}
}

TEST(SynthCoreNotesTest, PolyStartsAVoicePerNoteAndOneNoteOffReleasesThemAll)
{
	NotesFixture fx(MODE_POLY);
	fx.note_on(0, 60);
	fx.note_on(0, 60);
	fx.note_on(1, 60);
	EXPECT_EQ(fx.nbr_key_on(), 3);
	EXPECT_EQ(fx.voice(0).get_note_id(), 60);
	EXPECT_EQ(fx.voice(1).get_note_id(), 60);
	fx.render();
	fx.note_off(0, 60);
	EXPECT_EQ(fx.nbr_key_on(), 1);
	EXPECT_TRUE(fx.voice(2).is_key_on());
	// Released voices sound on through their release.
	EXPECT_EQ(fx.nbr_active(), 3);
	// A note-off for a note not playing releases nothing.
	fx.note_off(0, 61);
	EXPECT_EQ(fx.nbr_key_on(), 1);
}

TEST(SynthCoreNotesTest, ReleasingTheLastMonophonicKeyCancelsTheNextGlide)
{
	NotesFixture fx(MODE_LEGATO);
	fx.param(PARAM_PORTA_TIME).set_val(0.1);
	fx.render();
	fx.note_on(0, 60);
	EXPECT_FALSE(fx.core->is_no_glide());
	fx.note_off(0, 60);
	EXPECT_TRUE(fx.core->is_no_glide());
	fx.note_on(0, 72);
	EXPECT_EQ(fx.latest().get_cur_base_pitch(), 72.0f);
}

TEST(SynthCoreNotesTest, ModeChangesFromPolyReleaseAndBetweenMonoModesDoNot)
{
	NotesFixture fx(MODE_POLY);
	fx.note_on(0, 60);
	fx.note_on(0, 64);
	fx.param(PARAM_POLY_MODE).set_val(MODE_LEGATO);
	fx.render();
	EXPECT_EQ(fx.core->get_poly_mode(), MODE_LEGATO);
	EXPECT_EQ(fx.nbr_key_on(), 0);

	fx.note_on(0, 62);
	fx.param(PARAM_POLY_MODE).set_val(MODE_MONO);
	fx.render();
	EXPECT_EQ(fx.core->get_poly_mode(), MODE_MONO);
	EXPECT_EQ(fx.nbr_key_on(), 1);
}

TEST(SynthCoreNotesTest, SilencingAtOnceOrWithRelease)
{
	const struct { const char* _name; int _ctrl; int _active; } case_arr[] =
	{
		{ "all notes off lets the voices release", 123, 3 },
		{ "all sound off silences at once", 120, 0 },
	};
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(c._name);
		NotesFixture fx(MODE_POLY);
		fx.note_on(0, 60);
		fx.note_on(5, 64);
		fx.note_on(9, 67);
		fx.render();
		// Any channel: the command reaches every voice.
		EXPECT_EQ(fx.core->send_midi_chn_cmd(2, 11, c._ctrl, 0), 1);
		EXPECT_EQ(fx.nbr_key_on(), 0);
		EXPECT_EQ(fx.nbr_active(), c._active);
		EXPECT_TRUE(fx.core->is_no_glide());
	}
}

TEST(SynthCoreNotesTest, APolyphonyChangeSilencesEveryVoiceAtOnce)
{
	NotesFixture fx(MODE_POLY);
	for (int note = 60; note < 66; ++note)
	{
		fx.note_on(0, note);
	}
	fx.render();
	EXPECT_EQ(fx.nbr_active(), 6);
	fx.polyphony().set_val(4);
	fx.render();
	EXPECT_EQ(fx.core->get_polyphony(), 4);
	EXPECT_EQ(fx.core->use_allocator().get_polyphony(), 4);
	EXPECT_EQ(fx.core->use_group(7).get_polyphony(), 4);
	EXPECT_EQ(fx.nbr_active(), 0);
	EXPECT_FALSE(fx.core->use_group(0).is_latest_note_on_voice_available());

	// Only the voices in use play now, stolen when all are busy.
	for (int note = 60; note < 66; ++note)
	{
		fx.note_on(0, note);
	}
	EXPECT_EQ(fx.nbr_active(), 4);
	for (int v = 4; v < SynthCore::NBR_VOICES; ++v)
	{
		EXPECT_FALSE(fx.voice(v).is_active()) << v;
	}
}

TEST(SynthCoreNotesTest, PitchBendReachesOnlyItsChannel)
{
	NotesFixture fx(MODE_POLY);
	fx.note_on(3, 60);
	fx.note_on(0, 60);
	EXPECT_EQ(fx.core->send_midi_pitch_bend(3, 2.0f), 1);
	EXPECT_EQ(fx.latest(3).get_pitch_bend(), 2.0f);
	EXPECT_EQ(fx.latest(0).get_pitch_bend(), 0.0f);
	EXPECT_EQ(fx.core->use_group(3).get_pitch_bend(), 2.0f);
	// A later note on the channel starts bent.
	fx.note_on(3, 67);
	EXPECT_EQ(fx.latest(3).get_pitch_bend(), 2.0f);
	EXPECT_NE(&fx.latest(3), &fx.latest(0));
}

// With portamento, a new note glides from the held voice nearest to it;
// without a held voice on its channel it starts on its own pitch.
TEST(SynthCoreNotesTest, GlidesStartFromTheNearestHeldVoice)
{
	const struct { float _note; float _start; } case_arr[] =
	{
		{ 70, 72 },
		{ 66, 60 },  // equally far: the lower voice
		{ 61, 60 },
	};
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(c._note);
		NotesFixture fx(MODE_POLY);
		fx.param(PARAM_PORTA_TIME).set_val(0.05);
		fx.render();
		fx.note_on(0, 60);
		// The first note of all never glides.
		EXPECT_EQ(fx.voice(0).get_cur_base_pitch(), 60.0f);
		fx.note_on(0, 72);
		fx.render(SETTLE_BLOCKS);
		ASSERT_EQ(fx.voice(1).get_cur_base_pitch(), 72.0f);

		fx.note_on(0, int(c._note));
		EXPECT_EQ(fx.latest().get_cur_base_pitch(), c._start);
		fx.render(SETTLE_BLOCKS);
		EXPECT_EQ(fx.latest().get_cur_base_pitch(), c._note);

		// Another channel has no voice to glide from.
		fx.note_on(4, 50);
		EXPECT_EQ(fx.latest(4).get_cur_base_pitch(), 50.0f);
	}
}

// Balance and spread mix the two oscillators into the voice's two channels:
// gains in1->out1, in1->out2, in2->out1, in2->out2.
TEST(SynthCoreNotesTest, BalanceAndSpreadMatrices)
{
	const struct { float _bal; float _spread; float _g[4]; } case_arr[] =
	{
		{  0.0f, 0.0f, { 1.0f, 0.0f, 0.0f, 1.0f } },
		{  0.0f, 1.0f, { 0.0f, 1.0f, 1.0f, 0.0f } },
		{  0.0f, 0.5f, { 0.5f, 0.5f, 0.5f, 0.5f } },
		{  1.0f, 0.0f, { 0.0f, 1.0f, 0.0f, 1.0f } },
		{ -1.0f, 0.0f, { 1.0f, 0.0f, 1.0f, 0.0f } },
		{  0.5f, 0.0f, { 0.5f, 0.5f, 0.0f, 1.0f } },
		{ -0.5f, 1.0f, { 0.5f, 0.5f, 1.0f, 0.0f } },
	};
	for (auto const& c : case_arr)
	{
		SCOPED_TRACE(testing::Message() << "balance " << c._bal << " spread " << c._spread);
		NotesFixture fx(MODE_POLY);
		fx.param(PARAM_BAL).set_val(c._bal);
		fx.param(PARAM_SPREAD).set_val(c._spread);
		fx.render();
		fx.note_on(0, 60);
		fx.render();
		dsp::StereoLevel const& m = fx.latest().use_mix_matrix();
		EXPECT_NEAR(m._l2l, c._g[0], 1e-6f);
		EXPECT_NEAR(m._l2r, c._g[1], 1e-6f);
		EXPECT_NEAR(m._r2l, c._g[2], 1e-6f);
		EXPECT_NEAR(m._r2r, c._g[3], 1e-6f);
	}
}

// The ring-modulation bus of one voice is empty; two voices give -s1 s2.
TEST(SynthCoreNotesTest, RingModulationOfTheVoicesSubs)
{
	for (int nbr_voices : { 1, 2 })
	{
		SCOPED_TRACE(nbr_voices);
		NotesFixture fx(MODE_POLY);
		fx.core->set_sub_usage_from_mixer(false);
		fx.param(PARAM_SUB_GAIN).set_val(1.0);
		fx.render();
		for (int k = 0; k < nbr_voices; ++k)
		{
			fx.note_on(0, 48 + 7 * k);
		}
		fx.render(SETTLE_BLOCKS);
		ASSERT_TRUE(fx.core->is_using_sub());
		double sum_sq = 0;
		for (long i = 1; i < SynthCoreFixture::BLOCK_LEN; ++i)
		{
			if (i != SynthCoreFixture::BLOCK_LEN / 2)
			{
				sum_sq += double(fx.bus(ScratchBufArray::Buf_BUS_RM)[i]) * fx.bus(ScratchBufArray::Buf_BUS_RM)[i];
			}
		}
		if (nbr_voices == 1)
		{
			EXPECT_LT(sum_sq, 1e-10);
		}
		else
		{
			EXPECT_GT(sum_sq, 1e-6);
		}
	}
}

TEST(SynthCoreNotesTest, TheSubIsRenderedOnlyWhenSomethingUsesIt)
{
	NotesFixture fx(MODE_POLY);
	fx.core->set_sub_usage_from_mixer(false);
	fx.note_on(0, 60);
	fx.render();
	EXPECT_FALSE(fx.core->is_using_sub());
	for (long i = 1; i < SynthCoreFixture::BLOCK_LEN; ++i)
	{
		if (i != SynthCoreFixture::BLOCK_LEN / 2)
		{
			ASSERT_EQ(fx.bus(ScratchBufArray::Buf_BUS_SUB)[i], 0.0f) << i;
			ASSERT_EQ(fx.bus(ScratchBufArray::Buf_BUS_RM)[i], 0.0f) << i;
		}
	}
	fx.core->set_sub_usage_from_mixer(true);
	fx.render();
	EXPECT_TRUE(fx.core->is_using_sub());
	EXPECT_TRUE(fx.core->has_generated_sound());
}

}  // namespace

namespace
{

constexpr int PARAM_OSC1_SYNC_STYLE = 114;
constexpr int PARAM_OSC1_PBK_MODE = 115;
constexpr int PARAM_FILTER_TYPE = 233;

bool plays_plain(Voice const& voice)
{
	OscWrapperMulti const& osc = voice.use_osc(0);
	return &osc.use_cur_osc() == &osc.use_osc_norm();
}

// Plain settings reach the voices in use at the next block; the others take
// them when the polyphony grows.
TEST(SynthCoreNotesTest, PlainSettingsReachTheVoicesInUse)
{
	SynthCoreFixture fx;
	ASSERT_EQ(fx.core->get_polyphony(), 8);
	fx.param(PARAM_OSC1_PBK_MODE).set_val(0);
	fx.param(PARAM_FILTER_TYPE).set_val(2);
	fx.render();
	for (int v = 0; v < 8; ++v)
	{
		EXPECT_TRUE(plays_plain(fx.voice(v))) << v;
		EXPECT_EQ(fx.voice(v).use_filter(0).get_type(), dsp::Filter2p::Type_BAND_PASS) << v;
		EXPECT_EQ(fx.voice(v).use_filter(1).get_type(), dsp::Filter2p::Type_BAND_PASS) << v;
	}
	EXPECT_FALSE(plays_plain(fx.voice(8)));
	EXPECT_NE(fx.voice(8).use_filter(0).get_type(), dsp::Filter2p::Type_BAND_PASS);

	fx.polyphony().set_val(12);
	fx.render();
	for (int v = 8; v < 12; ++v)
	{
		EXPECT_TRUE(plays_plain(fx.voice(v))) << v;
		EXPECT_EQ(fx.voice(v).use_filter(0).get_type(), dsp::Filter2p::Type_BAND_PASS) << v;
	}

	// Back to sync, crossfaded: the fade wrapper plays at once.
	fx.param(PARAM_OSC1_SYNC_STYLE).set_val(0);
	fx.param(PARAM_OSC1_PBK_MODE).set_val(1);
	fx.render();
	for (int v = 0; v < 12; ++v)
	{
		OscWrapperMulti const& osc = fx.voice(v).use_osc(0);
		EXPECT_EQ(&osc.use_cur_osc(), static_cast<OscWrapperInterface const*>(&osc.use_osc_fade())) << v;
		EXPECT_EQ(&fx.voice(v).use_osc(1).use_cur_osc(), static_cast<OscWrapperInterface const*>(&fx.voice(v).use_osc(1).use_osc_step())) << v;
	}
}

}  // namespace

namespace
{

struct BusStats
{
	int _nbr_crossings = 0;
	double _rms = 0;
};

// The "Sub" bus of one held note over 40 blocks.
BusStats sub_bus_stats(int ovrspl)
{
	NotesFixture fx(MODE_POLY);
	fx.core->set_ovrspl(ovrspl);
	fx.param(PARAM_SUB_GAIN).set_val(1.0);
	fx.render();
	fx.note_on(0, 69);
	fx.render(SETTLE_BLOCKS);
	BusStats st;
	float prev = 0;
	double sum_sq = 0;
	const int nbr_blocks = 40;
	for (int b = 0; b < nbr_blocks; ++b)
	{
		fx.render();
		for (long i = 0; i < SynthCoreFixture::BLOCK_LEN; ++i)
		{
			const float x = fx.bus(ScratchBufArray::Buf_BUS_SUB)[i];
			st._nbr_crossings += ((x < 0) != (prev < 0)) ? 1 : 0;
			prev = x;
			sum_sq += double(x) * x;
		}
	}
	st._rms = std::sqrt(sum_sq / (nbr_blocks * SynthCoreFixture::BLOCK_LEN));
	return st;
}

// Oversampled, the voices run at twice the rate and the buses come back to
// the block length: the same pitch and level at the output rate.
TEST(SynthCoreNotesTest, OversamplingKeepsPitchAndLevel)
{
	const BusStats base = sub_bus_stats(1);
	const BusStats over = sub_bus_stats(2);
	// 440 Hz over 2560 samples at 44.1 kHz: about 51 sign changes.
	EXPECT_NEAR(base._nbr_crossings, 51, 3);
	EXPECT_NEAR(over._nbr_crossings, base._nbr_crossings, 2);
	EXPECT_GT(base._rms, 0.01);
	EXPECT_NEAR(over._rms, base._rms, 0.1 * base._rms);
}

}  // namespace
