/*
 * Checks the built-in MIDI preset table first as raw data, then through the manager that applies
 * it. One helper copies a preset's entries into a vector, the other gathers the parameters of the
 * six presets into a set, and the last test builds its part from that set. There the presets are
 * applied one after another to the same part, so each step also has to undo the one before.
 * Results are read back from the manager, and for two presets from the audio side too.
 */
#include "synth/presets/JxvMPCPresetConf.h"

#include "lib/mppi/support/MPCTestPart.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace mppi;

namespace
{

std::vector<MPCPresetEntry> entries_of(int nbr)
{
	std::vector<MPCPresetEntry> list;
	// A negative parameter ends the list. It is tested before the first copy, so an empty preset
	// needs a terminating entry and cannot have null data.
	for (MPCPresetEntry const* e = JxvMPCPresetConf::use_preset_conf().preset_list[nbr].data; e->param >= 0; ++e)
	{
		list.push_back(*e);
	}
	return list;
}

// Every parameter some preset names is MIDI-modulatable, as in the synthesizer.
std::set<int> preset_params()
{
	std::set<int> s;
	for (int n = 0; n < 6; ++n)
	{
		for (MPCPresetEntry const& e : entries_of(n))
		{
			s.insert(e.param);
		}
	}
	return s;
}

TEST(JxvMPCPresetConf, SixPresetsNamedInOrder)
{
	MPCPresetConf const& conf = JxvMPCPresetConf::use_preset_conf();
	ASSERT_EQ(6, conf.count_presets());
	const char* const names[] = {
		"MIDI standard", "tuned filters", "tuned filters octave",
		"layered per note", "layer per octave", "Nothing Connected"
	};
	for (int n = 0; n < 6; ++n)
	{
		EXPECT_STREQ(names[n], conf.preset_list[n].name);
	}
	// Null data ends the table itself, unlike "Nothing Connected", whose data begins with a
	// terminating entry.
	EXPECT_EQ(nullptr, conf.preset_list[6].data);
	const size_t counts[] = { 32, 4, 4, 2, 2, 0 };
	for (int n = 0; n < 6; ++n)
	{
		EXPECT_EQ(counts[n], entries_of(n).size()) << n;
	}
}

TEST(JxvMPCPresetConf, EntriesOfTheTable)
{
	const std::vector<MPCPresetEntry> std_list = entries_of(0);
	// Levels are floats widened to double for an exact comparison: the table must hold
	// double(0.3f), not 0.3.
	const struct { size_t k; int param, src, curve; float lvl; } checks[] = {
		{ 0, 17, 6, 0, 0.3f }, { 4, 234, 18, 0, 0.2f }, { 5, 236, 19, 0, 0.4f },
		{ 9, 376, 11, 13, 0.5f }, { 13, 400, 8, 4, 1.0f }, { 15, 404, 9, 0, 1.0f },
		{ 16, 408, 5, 0, 0.5f }, { 27, 562, 5, 0, 0.5f },
		{ 28, 709, 12, 13, 1.0f }, { 31, 864, 13, 0, 0.5f }
	};
	for (auto const& c : checks)
	{
		MPCPresetEntry const& e = std_list[c.k];
		EXPECT_EQ(c.param, e.param) << c.k;
		EXPECT_EQ(c.src, e.src) << c.k;
		EXPECT_EQ(c.curve, e.curve) << c.k;
		EXPECT_EQ(double(c.lvl), e.sens) << c.k;
	}
	// Entries 16 to 27 lie 14 parameters apart, from 408 to 408 + 14 * 11 = 562.
	for (int k = 0; k < 12; ++k)
	{
		EXPECT_EQ(408 + 14 * k, std_list[size_t(16 + k)].param);
	}
	EXPECT_EQ(0.30000001192092896, std_list[0].sens);
	// Ascending parameters, so a snapshot of an applied preset equals it.
	for (int n = 0; n < 6; ++n)
	{
		const std::vector<MPCPresetEntry> list = entries_of(n);
		for (size_t k = 1; k < list.size(); ++k)
		{
			EXPECT_LT(list[k - 1].param, list[k].param) << n;
		}
	}
	const struct { int n; int curve; float lvl; } pitch[] = { { 1, 13, 0.64f }, { 2, 12, 0.12f }, { 3, 12, 1.0f }, { 4, 11, 1.0f } };
	for (auto const& p : pitch)
	{
		for (MPCPresetEntry const& e : entries_of(p.n))
		{
			EXPECT_EQ(0, e.src);
			EXPECT_EQ(p.curve, e.curve);
			EXPECT_EQ(double(p.lvl), e.sens);
		}
	}
}

TEST(JxvMPCPresetConf, EachPresetAppliesAndIsRecognised)
{
	plx_test::MPCTestPart part(1216, preset_params());
	ASSERT_EQ(0, part.init_mpc(JxvMPCPresetConf::use_preset_conf()));
	MPCMgr& mgr = part.use_mpc_mgr();
	MPCPresetMgr& pm = mgr.use_preset_mgr();
	EXPECT_EQ(7 + 1 + 3 * 1216, part.use_hp_main_mgr().get_nbr_param());

	for (int n = 0; n < 6; ++n)
	{
		pm.set_preset_param(n);
		EXPECT_EQ(n, pm.get_cur_preset_nbr());
		// The still empty custom preset also matches "Nothing Connected", and wins.
		EXPECT_EQ(n == 5 ? -1 : n, pm.get_cur_preset());
		const std::vector<MPCPresetEntry> list = entries_of(n);
		// The total catches leftovers as well: going from preset 0 to preset 1 must bring 32
		// connections down to 4.
		ASSERT_EQ(int(list.size()), mgr.get_nbr_connected_params()) << n;
		for (MPCPresetEntry const& e : list)
		{
			EXPECT_EQ(e.src, mgr.get_param_src(e.param));
			EXPECT_EQ(e.curve, mgr.get_param_curve(e.param));
			EXPECT_NEAR(e.sens, mgr.get_param_sens(e.param), 1e-6);
		}
	}
	// "tuned filters" on the audio side.
	pm.set_preset_param(1);
	// The audio side is read only after the pending changes are processed. Curve and level are
	// those expected of preset 1 in the table test.
	part.process_mpc_changes();
	for (int p : { 667, 808, 949, 1090 })
	{
		EXPECT_EQ(13, part.midi(p).get_curve());
		EXPECT_FLOAT_EQ(0.64f, part.midi(p).get_sensibility());
		EXPECT_NE(nullptr, part.midi(p).use_dest(0).get_channel());
	}
	pm.set_preset_param(5);
	part.process_mpc_changes();
	// Looks at every parameter of all six presets, so a channel left over from an earlier preset
	// would show.
	for (int p : preset_params())
	{
		EXPECT_EQ(nullptr, part.midi(p).use_dest(0).get_channel()) << p;
	}
}

}  // namespace
