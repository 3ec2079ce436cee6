#include "synth/presets/BankConverter.h"
#include "synth/presets/JxvPresetCodec.h"
#include "synth/presets/PresetConsistency.h"
#include "synth/engine/SampleBanker.h"
#include "synth/engine/SampleLoadObj.h"
#include "synth/engine/SplDsp.h"
#include "synth/engine/SplLevelIndex.h"
#include "synth/engine/SplLevelProfile.h"

#include "app/synth/support/SampleFixture.h"
#include "support/TempEnv.h"

#include "dsp/SplLoadObjInfo.h"
#include "dsp/SplMipFile.h"

#include "mppi/host/BankManager.h"
#include "mppi/host/ProgramSlot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace
{

int band_param(int band, int ofs)
{
	return 652 + 141 * band + ofs;
}

// Oscillator balance centred, spread, sub and noise off; "Poly" mode or not;
// every band parallel, without distortion.
mppi::ProgramSlot make_prog(bool poly_flag)
{
	mppi::ProgramSlot prog;
	prog.set_nbr_param(1216);
	prog.set_param(376, 0.5f);
	prog.set_param(347, 0.5f);
	prog.set_param(405, poly_flag ? 0.0f : 0.5f);
	return prog;
}

double vca_of(mppi::ProgramSlot const& prog)
{
	return 4 * (std::pow(256.0, prog.get_param(390)) - 1) / 255;
}

float mix_norm(double g)
{
	return float(std::log(1 + 99 * g) / std::log(100.0));
}

float band_gain_norm(double g)
{
	return float(std::log(1 + 999 * g / 10) / std::log(1000.0));
}

// Voiced as the factory programs are: the oscillators into bands 1 and 2 at
// -12 dB, the bands at -22 dB, centred, no modulation; a pad's slow attack;
// then checked.
mppi::ProgramSlot make_voiced()
{
	mppi::ProgramSlot prog = make_prog(true);
	prog.set_param(406, mix_norm(0.25));
	prog.set_param(406 + 14 * 5, mix_norm(0.25));
	for (int j = 0; j < 4; ++j)
	{
		prog.set_param(band_param(j, 113), band_gain_norm(0.08));
		prog.set_param(band_param(j, 127), 0.5f);
		for (int ofs : { 71, 85, 113, 127 })
		{
			prog.set_param(band_param(j, ofs + 7), 0.5f);
		}
	}
	for (int i = 0; i < 16; ++i)
	{
		prog.set_param(406 + 14 * i + 7, 0.5f);
	}
	for (int param : { 248, 277, 319 })
	{
		prog.set_param(param + 7, 0.5f);
	}
	prog.set_param(248, 0.25f);  // resonance 1
	// The amplitude envelope: a slow attack of 4 beats, at once down to 50 %,
	// the full velocity amount.
	prog.set_param(390 + 8, float(std::log(4.0 / 256 * 65535 + 1) / std::log(65536.0)));
	prog.set_param(390 + 11, 0.75f);
	prog.set_param(390 + 13, 1.0f);
	PresetConsistency pc;
	pc.check_preset(prog);
	return prog;
}

double level_of(mppi::ProgramSlot const& prog)
{
	PresetConsistency pc;
	pc.get_data(prog);
	return pc.estimate_level();
}

double master_vol_of(mppi::ProgramSlot const& prog)
{
	return 10 * (std::pow(1000.0, prog.get_param(630)) - 1) / 999;
}

}  // namespace

TEST(PresetConsistencyCheck, vca_level_from_the_voice_mixer)
{
	PresetConsistency pc;
	mppi::ProgramSlot poly = make_prog(true);
	pc.check_preset(poly);
	EXPECT_NEAR(pc.get_vca_level(), 2.0, 1e-9);
	EXPECT_NEAR(poly.get_param(390), std::log(128.5) / std::log(256.0), 1e-6);
	EXPECT_NEAR(poly.get_param(390), 0.8757, 1e-4);

	mppi::ProgramSlot mono = make_prog(false);
	pc.check_preset(mono);
	EXPECT_NEAR(vca_of(mono), 4 / std::sqrt(3.0), 1e-5);
	EXPECT_NEAR(vca_of(mono), 2.3094, 1e-4);
}

TEST(PresetConsistencyCheck, overloaded_band_gains_are_scaled)
{
	PresetConsistency pc;
	mppi::ProgramSlot prog = make_prog(true);
	prog.set_param(406, 1.0f);                  // "Bus1" into band 1 at gain 1: s = 2
	prog.set_param(406 + 14 * 1, mix_norm(0.25)); // band 2: s = 0.5, kept
	pc.get_data(prog);
	pc.fix_vca_data();
	pc.fix_mix_data();
	EXPECT_NEAR(pc.get_mix_gain(0, 0), 0.5, 1e-6);
	EXPECT_NEAR(pc.get_band_input(0), 1.0, 1e-12);
	EXPECT_NEAR(pc.get_mix_gain(0, 1), 0.25, 1e-6);
	EXPECT_NEAR(pc.get_band_input(1), 0.5, 1e-6);
}

TEST(PresetConsistencyCheck, cutoffs_move_by_filter_type)
{
	struct Case { int type; double hz; double expect; };
	const Case cases[] = { { 0, 50, 100 }, { 7, 9000, 7000 }, { 27, 9000, 5000 }, { 22, 9000, 9000 } };
	mppi::ProgramSlot prog = make_prog(true);
	for (int j = 0; j < 4; ++j)
	{
		prog.set_param(band_param(j, 14), float(cases[j].type / 29.0));
		prog.set_param(band_param(j, 15), float(std::log2(cases[j].hz / 20) / 10));
	}
	PresetConsistency pc;
	pc.get_data(prog);
	pc.fix_band_filter_data();
	for (int j = 0; j < 4; ++j)
	{
		EXPECT_NEAR(pc.get_cutoff(j), cases[j].expect, 0.01) << cases[j].type;
	}
	pc.check_preset(prog);
	EXPECT_NEAR(20 * std::pow(2.0, 10.0 * prog.get_param(band_param(1, 15))), 7000, 0.05);
}

TEST(PresetConsistencyCheck, master_volume_is_the_inverse_of_the_band_outputs)
{
	mppi::ProgramSlot prog = make_prog(true);
	for (int j = 0; j < 4; ++j)
	{
		prog.set_param(406 + 14 * j, mix_norm(0.5));  // weight 2 x 0.5: input level 1
	}
	PresetConsistency pc;
	pc.check_preset(prog);
	EXPECT_NEAR(pc.get_master_vol(), 0.25, 1e-6);
	EXPECT_NEAR(10 * (std::pow(1000.0, prog.get_param(630)) - 1) / 999, 0.25, 1e-5);

	// A short program is left alone.
	mppi::ProgramSlot small;
	small.set_nbr_param(100);
	pc.check_preset(small);
	EXPECT_EQ(small.get_param(99), 0.0f);
}

// A change that lets the output reach higher than its source could is voiced
// down to a decibel under the source's level by the master volume: the level
// counts each setting as far as its LFO and envelope take it. A mutation once opened a
// band's gain envelope and LFO (+46 % each) and played a chord at +15 dBFS.
TEST(PresetConsistencyCheck, a_change_that_can_reach_higher_than_its_source_is_brought_down_to_it)
{
	const struct
	{
		const char* _what;
		int _param;
		float _val;
	} case_arr[] = {
		{ "band gain +20 dB", band_param(0, 113), band_gain_norm(0.8) },
		{ "band gain envelope +46 %", band_param(0, 113 + 7), 0.73f },
		{ "band gain LFO 46 %", band_param(0, 113 + 2), 0.46f },
		{ "band pan LFO 50 %", band_param(1, 127 + 2), 0.5f },
		{ "distortion level LFO 100 %", band_param(0, 71 + 2), 1.0f },
		{ "mix gain envelope +100 %", 406 + 7, 1.0f },
		{ "voice filter resonance +13 dB", 248, 0.52f },
		{ "VCA LFO 25 %", 390 + 2, 0.25f },
		{ "sub gain envelope +100 %", 277 + 7, 1.0f },
		{ "VCA release 96 beats", 390 + 12, 0.9116f },
		{ "VCA attack from 4 beats to none", 390 + 8, 0.0f },
		{ "VCA sustain from 50 % to full", 390 + 11, 1.0f },
		{ "VCA velocity amount from +100 % to none", 390 + 13, 0.5f },
	};
	const mppi::ProgramSlot src = make_voiced();
	for (auto const& c : case_arr)
	{
		mppi::ProgramSlot plain = src;
		plain.set_param(c._param, c._val);
		mppi::ProgramSlot prog = plain;
		PresetConsistency pc;
		pc.check_preset(plain);
		pc.check_preset_from(prog, src);
		EXPECT_GT(level_of(plain), level_of(src) * 1.1) << c._what;
		EXPECT_NEAR(level_of(prog), level_of(src) * PresetConsistency::LEVEL_ROOM, level_of(src) * 1e-5) << c._what;
		EXPECT_LT(master_vol_of(prog), master_vol_of(plain) / 1.1) << c._what;
	}
}

// What reaches a decibel under the source or lower keeps the plain check's
// result; a program checked against itself comes a decibel under.
TEST(PresetConsistencyCheck, a_change_that_reaches_no_higher_is_checked_as_any_program)
{
	const mppi::ProgramSlot src = make_voiced();
	for (float gain : { 0.0f, band_gain_norm(0.01), band_gain_norm(0.04) })
	{
		mppi::ProgramSlot plain = src;
		plain.set_param(band_param(0, 113), gain);
		mppi::ProgramSlot prog = plain;
		PresetConsistency pc;
		pc.check_preset(plain);
		pc.check_preset_from(prog, src);
		EXPECT_TRUE(prog.has_same_data(plain)) << gain;
	}
	mppi::ProgramSlot self = src;
	PresetConsistency pc;
	pc.check_preset_from(self, self);
	EXPECT_NEAR(master_vol_of(self), master_vol_of(src) * PresetConsistency::LEVEL_ROOM, 1e-5);
}

namespace
{

// A sample of amp times full scale, all of it in its top octave.
class FlatSample
{
public:
	explicit FlatSample(double amp)
	{
		SplSampleData data;
		for (int level = 0; level < SplSampleData::NBR_TABLES; ++level)
		{
			_table_arr[level].assign(size_t(1024 >> level), 0);
			data._table_arr[level] = _table_arr[level].data();
			data._len_arr[level] = long(_table_arr[level].size());
		}
		for (size_t pos = 0; pos < _table_arr[0].size(); ++pos)
		{
			_table_arr[0][pos] = short(std::lround((pos % 2 == 0 ? 1 : -1) * amp * 32767));
		}
		_profile.compute(data, 44100);
	}

	SplLevelProfile _profile;

private:
	std::vector<short> _table_arr[SplSampleData::NBR_TABLES];
};

}  // namespace

// A program morphed to while the sound keeps its samples keeps every value
// but the master volume, which comes down just as far as the program would
// play louder on those samples than MORPH_ROOM times itself on its own (five
// times the amplitude: a fifth of it, times the room); the same samples, or
// samples quieter than the room, leave it as it is. A sound of fewer voices
// than the program plays fewer of a run's notes together.
TEST(PresetConsistencyCheck, a_program_morphed_to_on_other_samples_comes_down_to_its_own_level)
{
	mppi::ProgramSlot src = make_voiced();
	// Both oscillators at their samples' own speed.
	src.set_param(1, 0.5f);
	src.set_param(117, 0.5f);
	// The samples by number; 0: none.
	const FlatSample loud(0.5);
	const FlatSample other(0.5);
	const FlatSample soft(0.1);
	const FlatSample quieter(0.5 * 0.7);
	SplLevelProfile const* const spl_arr[] = { nullptr, &loud._profile, &other._profile, &soft._profile, &quieter._profile };
	enum { NONE, LOUD, OTHER, SOFT, QUIETER };
	constexpr double room = PresetConsistency::MORPH_ROOM;
	const struct
	{
		const char* _what;
		int _play_arr[2];
		int _own_arr[2];
		int _play_voices;
		int _own_voices;
		// Sub gain, normalized; 0: none.
		float _sub;
		// The master volume's ratio, 1: unchanged, 0: lowered.
		double _ratio;
	} case_arr[] = {
		{ "the same samples", { LOUD, LOUD }, { LOUD, LOUD }, 32, 32, 0, 1 },
		{ "other samples as loud", { LOUD, LOUD }, { OTHER, OTHER }, 32, 32, 0, room },
		{ "louder samples", { LOUD, LOUD }, { SOFT, SOFT }, 32, 32, 0, 0.2 * room },
		{ "a louder sample on one oscillator", { LOUD, SOFT }, { SOFT, SOFT }, 32, 32, 0, 0 },
		{ "samples quieter than the room", { QUIETER, QUIETER }, { LOUD, LOUD }, 32, 32, 0, 1 },
		{ "no sample", { NONE, NONE }, { LOUD, LOUD }, 32, 32, 0, 1 },
		{ "samples where the program plays its sub alone", { LOUD, LOUD }, { NONE, NONE }, 32, 32, 0.5f, 0 },
		{ "as loud in as many voices", { LOUD, LOUD }, { OTHER, OTHER }, 4, 4, 0, room },
		{ "as loud in one voice, the program four", { LOUD, LOUD }, { OTHER, OTHER }, 1, 4, 0, 1 },
	};
	for (auto const& c : case_arr)
	{
		SplLevelProfile const* const play_arr[2] = { spl_arr[c._play_arr[0]], spl_arr[c._play_arr[1]] };
		SplLevelProfile const* const own_arr[2] = { spl_arr[c._own_arr[0]], spl_arr[c._own_arr[1]] };
		mppi::ProgramSlot plain = src;
		plain.set_param(277, c._sub);
		mppi::ProgramSlot prog = plain;
		PresetConsistency pc;
		pc.set_nbr_voices(c._play_voices);
		pc.limit_morph_level_by(prog, play_arr, own_arr, c._own_voices);
		for (int index = 0; index < 1216; ++index)
		{
			if (index != 630)
			{
				ASSERT_EQ(prog.get_param(index), plain.get_param(index)) << c._what << ", parameter " << index;
			}
		}
		if (c._ratio == 1)
		{
			EXPECT_TRUE(prog.has_same_data(plain)) << c._what;
			continue;
		}
		const double ratio = master_vol_of(prog) / master_vol_of(plain);
		EXPECT_LT(ratio, 0.99) << c._what;
		if (c._ratio > 0)
		{
			EXPECT_NEAR(ratio, c._ratio, c._ratio * 1e-3) << c._what;
		}
	}
}

namespace
{

class NoTweak : public SplPathTweakerInterface
{
	bool do_tweak_path(std::string&, int&) override { return false; }
};

// A sound playing key PLAY on both oscillators, a user's own "loud.wav" at a
// tenth of full scale, morphed to a program of key OWN, a shipped sample a
// quarter of full scale; the shipped levels also hold a "loud.wav", at half
// of full scale, which the index finds for PLAY by its file name.
class MorphStoreFixture
{
public:
	static constexpr long PLAY = 32;
	static constexpr long OWN = 31;

	MorphStoreFixture()
	{
		EXPECT_TRUE(plx_test::write_flat_mips(_shipped.file("loud.wav") + dsp::SplMipFile::EXTENSION, 3000, 16384));
		EXPECT_TRUE(plx_test::write_flat_mips(_shipped.file("own.wav") + dsp::SplMipFile::EXTENSION, 3000, 8192));
		EXPECT_TRUE(plx_test::write_wav(_home.file("loud.wav"), 1, 3000, [] (long, int) { return 0.1f; }));
		_play_path = plx_test::to_port(_home.file("loud.wav"));
		_bank.set_nbr_prog(2);
		plx_test::set_program_samples(_bank, 0, OWN, "^/factory^/own.wav", OWN, "^/factory^/own.wav");
		plx_test::set_program_samples(_bank, 1, PLAY, _play_path, PLAY, _play_path);
		_index.add_bank(_bank, _shipped.path());
		EXPECT_EQ(_index.get_nbr_entries(), 2);
		_banker.set_dsp(_dsp);
		_dsp.connect_proc_to_bkg_interface(_bkg);
		_dsp.sb_load_sample(PLAY, 0, _play_path.c_str());
		_dsp.sb_set_osc(0, PLAY);
		_dsp.sb_set_osc(1, PLAY);
		_pc.set_sample_source(_dsp);
		_pc.set_level_index(_index);
	}

	// The loader's report of the user's sample, read from its file.
	void load_play_sample()
	{
		dsp::SplLoadObjInfo info;
		info.set_info(PLAY, _play_path.c_str(), 0);
		_obj_uptr = std::make_unique<SampleLoadObj>(info, _tweaker);
		_obj_uptr->load();
		ASSERT_EQ(_obj_uptr->get_load_result(), 0);
		_dsp.report_sample_status(PLAY, SplStatus_AVAILABLE, _obj_uptr.get(), _bkg.tag_of(PLAY));
		ASSERT_EQ(_dsp.use_slot(_dsp.find_slot(PLAY))._status, SplStatus_AVAILABLE);
	}

	plx_test::TempDir _shipped;
	plx_test::TempDir _home;
	std::string _play_path;
	mppi::BankManager _bank;
	SplLevelIndex _index;
	NoTweak _tweaker;
	plx_test::VoicesRecorder _voices;
	SampleBanker _banker;
	plx_test::GuiRecorder _gui;
	SplDsp _dsp { _voices, _banker, &_gui };
	plx_test::BkgRecorder _bkg;
	std::unique_ptr<SampleLoadObj> _obj_uptr;
	PresetConsistency _pc;
};

}  // namespace

// The shipped levels stand in for a sample only until it is loaded: then
// the sample's own level counts, also where a user's file shares its name
// with a shipped one. Loading, the index's half of full scale plays twice
// as loud as the program's own quarter (half of it, times the room);
// loaded, the user's tenth plays under the room and leaves the program be.
TEST(PresetConsistencyCheck, a_loaded_sample_is_weighed_by_its_own_level_and_not_by_a_shipped_one_of_its_name)
{
	MorphStoreFixture f;
	mppi::ProgramSlot values = make_voiced();
	values.set_param(1, 0.5f);
	values.set_param(117, 0.5f);
	mppi::ProgramSlot prog = values;
	prog.set_extra_byte_size(f._bank[0].get_extra_byte_size());
	std::copy_n(f._bank[0].use_extra_byte_buf(), prog.get_extra_byte_size(), prog.use_extra_byte_buf());

	mppi::ProgramSlot loading = values;
	f._pc.limit_morph_level(loading, prog);
	EXPECT_NEAR(master_vol_of(loading) / master_vol_of(values), 0.5 * PresetConsistency::MORPH_ROOM, 1e-3);

	f.load_play_sample();
	mppi::ProgramSlot loaded = values;
	f._pc.limit_morph_level(loaded, prog);
	EXPECT_TRUE(loaded.has_same_data(values)) << master_vol_of(loaded) / master_vol_of(values);
}

// The ring modulation bus multiplies the voices' subs: (1 + V)^n - 1 - n V
// at the loudest for n voices (nothing for one), per voice n times less. A
// band keeps it no louder than its other buses bring: 8 voices at VCA level
// 2 gave it 818 times a voice's level.
TEST(PresetConsistencyCheck, the_ring_modulation_of_a_chord_adds_no_more_to_a_band_than_its_other_buses)
{
	mppi::ProgramSlot prog = make_voiced();
	prog.set_param(406 + 14 * 12, mix_norm(0.5));  // "RM" into band 1, beside "Bus1"
	prog.set_param(406 + 14 * 15, mix_norm(0.5));  // "RM" alone into band 4
	for (int voices : { 1, 4, 8, 32 })
	{
		PresetConsistency pc;
		pc.set_nbr_voices(voices);
		pc.get_data(prog);
		pc.fix_vca_data();
		pc.fix_mix_data();
		const double v = pc.get_vca_level();
		const double n = std::min(voices, PresetConsistency::MAX_CHORD_VOICES);
		const double rm = (std::pow(1 + v, n) - 1 - n * v) / n;
		if (voices == 1)
		{
			EXPECT_NEAR(pc.get_mix_gain(3, 0), 0.5, 1e-6);
			EXPECT_NEAR(pc.get_mix_gain(3, 3), 0.5, 1e-6);
			continue;
		}
		const double bus1 = pc.get_mix_gain(0, 0) * v;  // "Bus1" at the VCA level, centred and unspread
		EXPECT_NEAR(pc.get_mix_gain(3, 0) * rm, bus1, bus1 * 1e-6) << voices;
		EXPECT_EQ(pc.get_mix_gain(3, 3), 0.0) << voices;
	}
}

// Mutation keys in turn check against one source: a check against the last
// one's source comes out as a fresh checker's, also when the source changed
// in one value, or the voices did, since the last.
TEST(PresetConsistencyCheck, a_check_against_the_last_checks_source_comes_out_as_a_fresh_checkers)
{
	mppi::ProgramSlot src = make_voiced();
	// Long releases ring on over many voices, the mutation's not.
	src.set_param(390 + 12, 0.9116f);
	mppi::ProgramSlot prog = src;
	prog.set_param(390 + 12, 0.0f);
	prog.set_param(band_param(0, 113), band_gain_norm(0.8));
	const struct
	{
		const char* _what;
		int _param;
		float _val;
		int _voices;
		// The result differs from the first check's.
		bool _move_flag;
	} case_arr[] = {
		{ "the same source", -1, 0, 32, false },
		{ "the source's band gain", band_param(1, 113), band_gain_norm(0.3), 32, true },
		{ "the source's VCA release", 390 + 12, 0.5f, 32, true },
		{ "a source value no level reads", 5, 0.3f, 32, false },
		{ "fewer voices", -1, 0, 2, true },
	};
	auto values = [] (mppi::ProgramSlot const& p)
	{
		std::vector<float> val_list;
		for (int index = 0; index < p.get_nbr_param(); ++index)
		{
			val_list.push_back(p.get_param(index));
		}
		return val_list;
	};
	for (auto const& c : case_arr)
	{
		PresetConsistency warm;
		warm.set_nbr_voices(32);
		mppi::ProgramSlot first = prog;
		warm.check_preset_from(first, src);
		mppi::ProgramSlot src_now = src;
		if (c._param >= 0)
		{
			src_now.set_param(c._param, c._val);
		}
		warm.set_nbr_voices(c._voices);
		PresetConsistency fresh;
		fresh.set_nbr_voices(c._voices);
		mppi::ProgramSlot warm_out = prog;
		warm.check_preset_from(warm_out, src_now);
		mppi::ProgramSlot fresh_out = prog;
		fresh.check_preset_from(fresh_out, src_now);
		EXPECT_EQ(values(warm_out), values(fresh_out)) << c._what;
		EXPECT_EQ(values(warm_out) != values(first), c._move_flag) << c._what;
	}
}

TEST(BankConverterCheck, banks_of_twelve_with_a_valid_first_program)
{
	JxvPreset preset;
	mppi::ProgramSlot valid;
	JxvPresetCodec codec;
	codec.jxv_preset_to_program_slot(preset, valid);
	BankConverter conv;

	for (int n : { 0, 11, 13 })
	{
		mppi::BankManager bank(n);
		for (int p = 0; p < n; ++p) bank[p] = valid;
		EXPECT_FALSE(conv.convert_bank(bank)) << n;
	}
	mppi::BankManager bank(12);
	for (int p = 0; p < 12; ++p) bank[p] = valid;
	bank[5].set_extra_byte_size(0);
	EXPECT_TRUE(conv.convert_bank(bank));
	bank[0].use_extra_byte_buf()[0] = 'X';   // no "PIID"
	EXPECT_FALSE(conv.convert_bank(bank));
	EXPECT_FALSE(conv.convert_prog(bank[5]));
	EXPECT_TRUE(conv.convert_prog(bank[1]));
}
