/*
 * Checks the module that maps a filter type number to one of six filter breeds and forwards
 * settings and audio to the active one. A table gives the expected breed, shape, stage count,
 * label and flags for each type, and small helpers read the matching values back from the active
 * breed. Other tests follow state across type changes: settings carry over to the next breed,
 * while signal memory survives just within the same breed. Many of them excite the filter with an
 * impulse and then look for output on silent input.
 */
#include "jx_lib/FilterModule.h"

#include "FilterTestUtil.h"
#include "lib/dsp/DspTestUtil.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using jx_lib::FilterModule;

namespace
{

// Plain ints, so they can serve as table entries, case labels and operands in comparisons with the
// module's breed.
constexpr int BIQ = FilterModule::FilterBreed_BIQUAD;
constexpr int SHF = FilterModule::FilterBreed_SHELF;
constexpr int SVF = FilterModule::FilterBreed_SVF;
constexpr int MOOG = FilterModule::FilterBreed_MOOG;
constexpr int COMB = FilterModule::FilterBreed_COMB;
constexpr int RING = FilterModule::FilterBreed_RING_MOD;

// Expected properties of one type; a row's position in the table is its type number.
struct TypeRow
{
	const char* name;
	int breed;
	// For the comb breed this holds the polarity, 0 for positive and 1 for negative.
	int shape;
	// 0 for breeds that have no stage count.
	int stages;
	const char* aux_label;
	bool reso_flag;
	bool aux_flag;
};

// The names are the band parameter's texts of each type.
const TypeRow type_table[jx_lib::FilterType_NBR_ELT] = {
	{ "LP SVF 12dB",  SVF,  0, 1, "Fatness", true,  true  },
	{ "LP SVF 24dB",  SVF,  0, 2, "Fatness", true,  true  },
	{ "LP SVF 36dB",  SVF,  0, 3, "Fatness", true,  true  },
	{ "LP STD 6dB",   SHF,  0, 0, "ShLvl",   false, true  },
	{ "LP STD 12dB",  BIQ,  0, 1, "Fatness", true,  true  },
	{ "LP STD 24dB",  BIQ,  0, 2, "Fatness", true,  true  },
	{ "LP STD 36dB",  BIQ,  0, 3, "Fatness", true,  true  },
	{ "HP SVF 12dB",  SVF,  1, 1, "Fatness", true,  true  },
	{ "HP SVF 24dB",  SVF,  1, 2, "Fatness", true,  true  },
	{ "HP SVF 36dB",  SVF,  1, 3, "Fatness", true,  true  },
	{ "HP STD 6dB",   SHF,  1, 0, "ShLvl",   false, true  },
	{ "HP STD 12dB",  BIQ,  1, 1, "Fatness", true,  true  },
	{ "HP STD 24dB",  BIQ,  1, 2, "Fatness", true,  true  },
	{ "HP STD 36dB",  BIQ,  1, 3, "Fatness", true,  true  },
	{ "BP SVF 6dB",   SVF,  3, 1, "Fatness", true,  true  },
	{ "BP SVF 12dB",  SVF,  3, 2, "Fatness", true,  true  },
	{ "BP SVF 18dB",  SVF,  3, 2, "Fatness", true,  true  },
	{ "BP STD 6dB",   BIQ,  3, 1, "Fatness", true,  true  },
	{ "BP STD 12dB",  BIQ,  3, 2, "Fatness", true,  true  },
	{ "BP STD 18dB",  BIQ,  3, 3, "Fatness", true,  true  },
	{ "Peak SVF 2-p", SVF,  2, 1, "Fatness", true,  true  },
	{ "Peak SVF 4-p", SVF,  2, 2, "Fatness", true,  true  },
	{ "Peak STD 2-p", BIQ,  2, 1, "Fatness", true,  true  },
	{ "Peak STD 4-p", BIQ,  2, 2, "Fatness", true,  true  },
	{ "Notch SVF",    SVF,  4, 1, "Fatness", true,  false },
	{ "Notch STD",    BIQ,  4, 1, "Fatness", true,  false },
	{ "LP Moog",      MOOG, 0, 0, "Fatness", true,  true  },
	{ "Comb +",       COMB, 0, 0, "Fatness", true,  true  },
	{ "Comb -",       COMB, 1, 0, "Fatness", true,  true  },
	{ "Ring Mod",     RING, 0, 0, "Color",   false, true  },
};

std::string aux_label(const FilterModule& m)
{
	char buf[32];
	m.get_aux_label(buf, sizeof(buf));
	return buf;
}

// The module hands out the active breed as its base type, so the cast must follow the reported
// breed. Breeds without a shape give 0, as in their table rows.
int breed_shape(FilterModule& m)
{
	switch (m.get_filter_breed())
	{
	case BIQ:
		return static_cast<jx_lib::FilterBreedBiquad&>(m.use_breed()).get_shape();
	case SHF:
		return static_cast<jx_lib::FilterBreedShelf&>(m.use_breed()).get_shape();
	case SVF:
		return static_cast<jx_lib::FilterBreedSvf&>(m.use_breed()).get_shape();
	case COMB:
		return m.use_comb_breed().get_polarity();
	default:
		return 0;
	}
}

int breed_stages(FilterModule& m)
{
	switch (m.get_filter_breed())
	{
	case BIQ:
		return static_cast<jx_lib::FilterBreedBiquad&>(m.use_breed()).get_nbr_stages();
	case SVF:
		return static_cast<jx_lib::FilterBreedSvf&>(m.use_breed()).get_nbr_stages();
	default:
		return 0;
	}
}

// Leaves the breed with a filter memory that rings on.
void excite(FilterModule& m)
{
	// A single impulse followed by silence. The module's state moves on by 256 samples.
	std::vector<float> buf(256, 0.f);
	buf[0] = 1;
	m.process_block(buf.data(), buf.data(), long(buf.size()));
}

// Peak of the output for 64 silent samples: above 0 when the filter still holds signal, exactly 0
// when it starts clean. The call itself advances the filter.
float silence_out(FilterModule& m)
{
	std::vector<float> buf(64, 0.f);
	m.process_block(buf.data(), buf.data(), long(buf.size()));
	return dsp_test::peak(buf.data(), long(buf.size()));
}

}  // namespace

TEST(FilterModule, EveryTypeRunsItsBreedShapeStagesAndLabel)
{
	// One module walks through the whole table, so each type is also checked as a change from the
	// previous one.
	FilterModule m;
	for (int t = 0; t < jx_lib::FilterType_NBR_ELT; ++t)
	{
		const TypeRow& row = type_table[t];
		SCOPED_TRACE(row.name);
		EXPECT_EQ(row.breed, m.get_filter_breed_from_filter_type(t));
		EXPECT_EQ(row.shape, FilterModule::get_shape_from_filter_type(t));
		EXPECT_EQ(row.stages, FilterModule::get_nbr_stages_from_filter_type(t));
		m.set_type(t);
		EXPECT_EQ(t, m.get_type());
		EXPECT_EQ(row.breed, m.get_filter_breed());
		EXPECT_EQ(row.shape, breed_shape(m));
		EXPECT_EQ(row.stages, breed_stages(m));
		// One side is a std::string, so the text is compared and not the pointers.
		EXPECT_EQ(row.aux_label, aux_label(m));
		EXPECT_EQ(row.reso_flag, m.use_breed().is_using_reso());
		EXPECT_EQ(row.aux_flag, m.use_breed().is_using_aux());
	}
}

TEST(FilterModule, NewModuleIsLowPassStd12dbAt2000Hz)
{
	FilterModule m;
	EXPECT_EQ(4, m.get_type());
	EXPECT_EQ(BIQ, m.get_filter_breed());
	EXPECT_EQ(44100.f, m.get_sample_freq());
	EXPECT_EQ(2000.f, m.get_freq());
	EXPECT_EQ(0.f, m.get_reso());
	EXPECT_EQ(1.f, m.get_fatness());
	EXPECT_EQ("Fatness", aux_label(m));
	// Silence in, silence out: a new module holds no signal.
	EXPECT_EQ(0.f, silence_out(m));
	// Second-order Butterworth at 2000 Hz: -3 dB at the cut-off.
	EXPECT_NEAR(-3.01, jx_test::to_db(jx_test::measure_gain(m, 2000)), 0.05);
}

// The peak types lift their cut-off by at most 40 dB at full resonance (with
// fatness 1 the level stays at 1), and far from it they pass unchanged.
TEST(FilterModule, PeakStdLiftsTheCutoffByFortyDbAtFullResonance)
{
	// The two "Peak STD" rows, with one and two stages; both must reach the same lift, since the
	// resonance is shared between the stages.
	for (int t : { 22, 23 })
	{
		FilterModule m;
		m.set_type(t);
		m.set_freq(1000);
		m.set_reso(1);
		m.set_fatness(1);
		SCOPED_TRACE(type_table[t].name);
		// A 40 dB lift multiplies by 100, so the quiet 0.001 input comes out near 0.1.
		EXPECT_NEAR(40, jx_test::to_db(jx_test::measure_gain(m, 1000, jx_test::FS, 0.001f)), 0.5);
		EXPECT_NEAR(0, jx_test::to_db(jx_test::measure_gain(m, 50)), 0.5);
	}
}

TEST(FilterModule, TypeOrBreedOutOfRangeIsIgnored)
{
	FilterModule m;
	m.set_type(26);
	excite(m);
	// The table ends at type 29, so 30 is the first number past it.
	for (int t : { -1, 30, 1000 })
	{
		EXPECT_EQ(-1, m.get_filter_breed_from_filter_type(t));
		m.set_type(t);
		EXPECT_EQ(26, m.get_type());
		EXPECT_EQ(MOOG, m.get_filter_breed());
	}
	m.set_filter_breed(FilterModule::FilterBreed_NONE);
	m.set_filter_breed(FilterModule::FilterBreed(6));
	EXPECT_EQ(MOOG, m.get_filter_breed());
	// Rejected values must not clear the active filter either.
	EXPECT_GT(silence_out(m), 0.f) << "the breed kept its memory";
}

TEST(FilterModule, SameTypeChangesAndClearsNothing)
{
	FilterModule m;
	excite(m);
	// Type 4 is already active from construction; selecting it again must leave the ringing alone.
	m.set_type(4);
	EXPECT_GT(silence_out(m), 0.f);
}

TEST(FilterModule, TypeChangeWithinBreedKeepsMemoryOtherBreedStartsSilent)
{
	FilterModule m;
	excite(m);
	m.set_type(12);   // "HP STD 24dB", still the biquad
	EXPECT_EQ(BIQ, m.get_filter_breed());
	EXPECT_GT(silence_out(m), 0.f);

	// Each type here belongs to a different breed than the one before it. The final 4 returns to
	// the biquad, which was left ringing earlier, so its old memory must be cleared on re-entry.
	for (int t : { 0, 3, 26, 27, 29, 4 })
	{
		SCOPED_TRACE(type_table[t].name);
		excite(m);
		m.set_type(t);
		EXPECT_EQ(0.f, silence_out(m));
	}
}

TEST(FilterModule, CombStartsWithEmptyDelayLine)
{
	FilterModule m;
	m.set_reso(0.9f);
	m.set_freq(500);
	m.set_type(27);
	excite(m);
	// Going by way of type 4 leaves the comb breed and enters it again; 27 to 28 directly would be
	// a change within one breed. Type 28 doubles 500 Hz to 1000 Hz, a delay of about 45 samples,
	// so leftovers would show within the 64 samples checked.
	m.set_type(4);
	m.set_type(28);
	EXPECT_EQ(0.f, silence_out(m));
}

TEST(FilterModule, SettingsMadeUnderOneBreedReachTheNext)
{
	FilterModule m;
	// The ring modulator does not use resonance, yet the value set here must still reach the
	// ladder selected next.
	m.set_type(29);
	m.set_freq(300);
	m.set_reso(0.7f);
	m.set_fatness(0.25f);
	m.set_type(26);
	const auto& moog = static_cast<const jx_lib::FilterBreedMoog&>(m.use_breed());
	EXPECT_EQ(300.f, moog.use_ladder().get_freq());
	EXPECT_FLOAT_EQ((2 - 0.7f) * 0.7f, moog.get_mapped_reso());
	EXPECT_EQ(0.25f, moog.use_ladder().get_gain_comp());

	// The rate is changed while the ladder is active, and the comb must have it once selected.
	m.set_sample_freq(48000);
	m.set_type(27);
	EXPECT_EQ(48000.f, m.use_comb_breed().get_sample_freq());
	// The comb frequency is derived in the update, so it is read after this call.
	m.update_filter();
	EXPECT_EQ(300.f, m.use_comb_breed().get_comb_freq());
}

TEST(FilterModule, SwitchingToCombAfterRateChangeDoesNotResizeItsLine)
{
	FilterModule m;
	// Reaches the delay line while the biquad is the active breed.
	auto& line = const_cast<jx_lib::FilterBreedComb&>(m.use_comb_breed()).use_comb().use_delay_line();
	m.set_sample_freq(96000);
	const float* buf = line.use_buffer();
	const auto len = line.get_len();
	// The rate change has already sized the inactive comb's line: 96000 / 20 + 2 = 4802 samples at
	// least.
	EXPECT_GE(len, 96000 / 20 + 2);
	m.set_type(27);
	// The same address and length show that the type change did not reallocate the line.
	EXPECT_EQ(buf, line.use_buffer());
	EXPECT_EQ(len, line.get_len());
}

TEST(FilterModule, CoefficientsAreRedesignedOnlyWhenASettingChanges)
{
	FilterModule m;
	std::vector<float> buf(64, 0.f);
	m.process_block(buf.data(), buf.data(), 64);
	EXPECT_FALSE(m.use_breed().is_update_needed());

	// These equal the values the module starts with, so no new design may be requested.
	m.set_freq(2000);
	m.set_reso(0);
	m.set_fatness(1);
	m.set_sample_freq(44100);
	EXPECT_FALSE(m.use_breed().is_update_needed()) << "unchanged values";

	m.set_freq(1500);
	EXPECT_TRUE(m.use_breed().is_update_needed());
	m.update_filter();
	EXPECT_FALSE(m.use_breed().is_update_needed());
	EXPECT_EQ(1500.f, static_cast<jx_lib::FilterBreedBiquad&>(m.use_breed()).use_stage(0).get_freq());

	m.set_reso(0.5f);
	// Processing carries out a pending update by itself, without a separate update_filter call.
	m.process_block(buf.data(), buf.data(), 64);
	EXPECT_FALSE(m.use_breed().is_update_needed());
}

TEST(FilterModule, BandPassSvf12And18dbFilterAlike)
{
	const auto in = dsp_test::make_noise(2048, 0.5f);
	std::vector<float> out[2];
	for (int k = 0; k < 2; ++k)
	{
		FilterModule m;
		m.set_freq(800);
		m.set_reso(0.6f);
		// Types 15 and 16 both run two band-pass stages, so their outputs must be identical to the
		// last bit.
		m.set_type(15 + k);
		out[k].resize(in.size());
		m.process_block(out[k].data(), in.data(), long(in.size()));
	}
	EXPECT_EQ(out[0], out[1]);
}
