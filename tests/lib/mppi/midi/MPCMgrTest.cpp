/*
 * Checks how MIDI controller assignments are stored, selected by preset and carried over to the
 * modulation channels. The setters of the manager write hidden parameters, three for each
 * parameter of the part, and the getters answer from these settings at once. The channels follow
 * only when process_mpc_changes runs, so a test must call it before it looks at a destination.
 * Presets and program entries replace the whole set of connections, and the preset number is found
 * by comparing the current settings with the preset list.
 */
#include "mppi/midi/MPCParamLayerBase.h"
#include "mppi/midi/MPCPresetConf.h"
#include "mppi/modulation/ModChannel.h"
#include "mppi/modulation/ModDest.h"
#include "mppi/host/PresetDesc.h"

#include "lib/mppi/support/MPCTestPart.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace mppi;

namespace
{

// An entry holds parameter, source, curve and level, and parameter -1 ends the list, so NONE is a
// valid preset without connections. The null pair ends LIST in the same way and is not counted:
// the manager reports 3 presets.
const MPCPresetEntry NONE[] = { { -1, 0, 0, 0.0 } };
const MPCPresetEntry TWO[] = { { 2, 6, 3, 0.5 }, { 9, 0, 13, -1.0 }, { -1, 0, 0, 0.0 } };
const MPCPresetEntry ONE[] = { { 5, 20, 1, 1.0 }, { -1, 0, 0, 0.0 } };
const MPCPresetConf::ConfData LIST[] = {
	{ TWO, "two" }, { ONE, "one" }, { NONE, "none" }, { nullptr, nullptr }
};
const MPCPresetConf CONF(LIST);

// Parameters 0, 2, 5, 9 of 12 are MIDI-modulatable; hidden 0-6 belong to the root.
class MPCMgrTest : public ::testing::Test
{
protected:
	MPCMgrTest() : _part(12, { 0, 2, 5, 9 }) {}
	void SetUp() override { ASSERT_EQ(0, _part.init_mpc(CONF)); }

	MPCMgr& mgr() { return _part.use_mpc_mgr(); }
	float hidden(int index) { return _part.use_hp_main_mgr().use_param_ref(index).get_norm_val(); }
	ModChannel* chn_of(int param) { return _part.midi(param).use_dest(0).get_channel(); }
	ModChannel* chn(int src) { return &const_cast<ModChannel&>(_chn_cont().use_channel(src)); }
	ModChannelContainerInterface const& _chn_cont()
	{
		// Parameter 0 is used because it is MIDI-modulatable; use_mpc_layer gives nullptr for
		// others such as 1. The reference cast throws if the layer has another type.
		return dynamic_cast<MPCParamLayerBase&>(*mgr().use_mpc_layer(0)).use_channel_container();
	}

	plx_test::MPCTestPart _part;
};

TEST_F(MPCMgrTest, HiddenIndicesFollowThePresetParameter)
{
	// 7 own, the preset, then three per parameter whether MIDI or not.
	EXPECT_EQ(7 + 1 + 3 * 12, _part.use_hp_main_mgr().get_nbr_param());
	char name[32];
	_part.use_hp_main_mgr().use_param_ref(7).get_name(name, sizeof(name));
	EXPECT_STREQ("Midi Preset", name);
	mgr().set_param_src(0, 6);
	// Sources run from -1 (none) to 20 and are stored as (src + 1) / 21, so source 6 gives 7/21.
	// The settings of parameter p start at index 8 + 3 * p, in the order source, sensitivity,
	// curve: parameter 2 has 14, 15 and 16.
	EXPECT_FLOAT_EQ(7.0f / 21.0f, hidden(8));
	mgr().set_param_sens(2, 1.0);
	EXPECT_NEAR(0.87605f, hidden(15), 1e-5);
	mgr().set_param_curve(2, 3);
	EXPECT_FLOAT_EQ(0.12f, hidden(16));
	// The layer and the hidden manager must share one parameter object, not hold two copies that
	// could drift apart.
	EXPECT_EQ(&mgr().use_mpc_layer(2)->use_mc_param(2), &_part.use_hp_main_mgr().use_param_ref(16));
}

TEST_F(MPCMgrTest, Queries)
{
	EXPECT_EQ(12, mgr().get_nbr_params());
	EXPECT_EQ(4, mgr().get_nbr_midi_params());
	EXPECT_EQ(21, mgr().get_nbr_src());
	EXPECT_EQ(26, mgr().get_nbr_curve());
	EXPECT_FALSE(mgr().is_param_midi(1));
	EXPECT_EQ(nullptr, mgr().use_mpc_layer(1));
	EXPECT_EQ(2, mgr().get_next_midi_param(1));
	EXPECT_EQ(-1, mgr().get_next_midi_param(10));

	mgr().set_param_src(5, 3);
	mgr().set_param_src(9, 4);
	EXPECT_EQ(2, mgr().get_nbr_connected_params());
	// The search includes its starting index, begins at the bottom for a negative one and gives -1
	// past the last connection.
	const struct { int from; int next; } cases[] = { { 0, 5 }, { 6, 9 }, { 10, -1 }, { 12, -1 }, { -4, 5 } };
	for (auto const& c : cases)
	{
		EXPECT_EQ(c.next, mgr().get_next_connected_param(c.from)) << c.from;
	}
}

TEST_F(MPCMgrTest, ConnectionsMoveAtTheNextAudioBlock)
{
	mgr().set_param_src(2, 6);
	// The settings answer at once; the channel changes on the audio thread.
	EXPECT_TRUE(mgr().is_param_connected(2));
	EXPECT_EQ(nullptr, chn_of(2));
	_part.process_mpc_changes();
	EXPECT_EQ(chn(6), chn_of(2));

	mgr().set_param_src(2, 6);
	_part.process_mpc_changes();
	// Setting the same source twice must not register the destination a second time.
	EXPECT_EQ(1, chn(6)->get_nbr_dest());

	mgr().set_param_src(2, 20);
	_part.process_mpc_changes();
	EXPECT_EQ(chn(20), chn_of(2));
	// Moving to another source also has to remove the destination from the old channel, or both
	// controllers would drive the parameter.
	EXPECT_EQ(0, chn(6)->get_nbr_dest());

	mgr().set_param_curve(2, 7);
	mgr().set_param_sens(2, -0.5);
	_part.process_mpc_changes();
	EXPECT_EQ(7, _part.midi(2).get_curve());
	EXPECT_NEAR(-0.5f, _part.midi(2).get_sensibility(), 1e-6);
	EXPECT_EQ(chn(20), chn_of(2));

	mgr().set_param_src(2, -1);
	EXPECT_FALSE(mgr().is_param_connected(2));
	_part.process_mpc_changes();
	EXPECT_EQ(nullptr, chn_of(2));
	EXPECT_EQ(0, chn(20)->get_nbr_dest());
}

TEST_F(MPCMgrTest, ControllerReachesTheConnectedParameter)
{
	mgr().set_param_src(5, 6);
	mgr().set_param_sens(5, 1.0);
	_part.process_mpc_changes();
	_part.use_midi_receiver_mpc().send_midi_cc(0, 1, 127);
	EXPECT_GT(_part.midi(5).get_mod(-1), 0.5f);
	EXPECT_EQ(0.0f, _part.midi(9).get_mod(-1));
}

TEST_F(MPCMgrTest, ValuesOutsideTheirRangesAndNonMidiParametersAreIgnored)
{
	mgr().set_param_src(2, 4);
	mgr().set_param_curve(2, 5);
	mgr().set_param_sens(2, 0.25);
	for (int src : { -2, 21, 1000 })
	{
		mgr().set_param_src(2, src);
	}
	for (int curve : { -1, 26 })
	{
		mgr().set_param_curve(2, curve);
	}
	// NaN is dropped and leaves 0.25 in place, while the finite 9.0 below is clamped to the upper
	// limit of 4.0.
	mgr().set_param_sens(2, std::numeric_limits<double>::quiet_NaN());
	EXPECT_EQ(4, mgr().get_param_src(2));
	EXPECT_EQ(5, mgr().get_param_curve(2));
	EXPECT_NEAR(0.25, mgr().get_param_sens(2), 1e-6);
	mgr().set_param_sens(2, 9.0);
	EXPECT_NEAR(4.0, mgr().get_param_sens(2), 1e-6);

	for (int p : { -1, 1, 12, 5000 })
	{
		mgr().set_param_src(p, 3);
		EXPECT_FALSE(mgr().is_param_connected(p)) << p;
		EXPECT_EQ(-1, mgr().get_param_src(p)) << p;
	}
	// A value from the editor past the normalized range names no channel.
	_part.use_hp_main_mgr().set_param(8 + 3 * 9, 1.5f);
	// Index 8 + 3 * 9 = 35 is the source of parameter 9. Undoing the storage formula on 1.5 gives
	// 1.5 * 21 - 1 = 30.5, beyond the last source 20, so it must count as unconnected.
	EXPECT_FALSE(mgr().is_param_connected(9));
	_part.process_mpc_changes();
	EXPECT_EQ(nullptr, chn_of(9));
}

TEST_F(MPCMgrTest, ProgramEntriesReplaceEveryConnection)
{
	mgr().set_param_src(0, 1);
	PresetDesc desc(12);
	desc.set_nbr_midi_mod(4);
	// Only the first entry can be applied: parameter 1 is not MIDI-modulatable, 999 does not exist
	// and source 30 is out of range. The earlier connection of parameter 0 must go too, which
	// leaves one.
	const struct { int p, src, curve; double lvl; } entries[] = {
		{ 2, 6, 2, 0.5 }, { 1, 6, 0, 1.0 }, { 999, 3, 0, 1.0 }, { 9, 30, 0, 1.0 }
	};
	for (int k = 0; k < 4; ++k)
	{
		PresetDescMidiMod mm;
		mm.set_param(entries[k].p);
		mm.set_src(entries[k].src);
		mm.set_curve(entries[k].curve);
		mm.set_lvl(entries[k].lvl);
		desc.set_midi_mod(k, mm);
	}
	mgr().apply_preset(desc);
	EXPECT_EQ(1, mgr().get_nbr_connected_params());
	EXPECT_EQ(6, mgr().get_param_src(2));
	EXPECT_EQ(2, mgr().get_param_curve(2));
	EXPECT_NEAR(0.5, mgr().get_param_sens(2), 1e-6);
	// No preset in LIST matches this state; "two" would need curve 3 on parameter 2 and a
	// connection on parameter 9.
	EXPECT_EQ(-1, mgr().use_preset_mgr().get_cur_preset_nbr());

	mgr().apply_preset(PresetDesc(12));
	EXPECT_EQ(0, mgr().get_nbr_connected_params());
	_part.process_mpc_changes();
	EXPECT_EQ(nullptr, chn_of(2));
	EXPECT_EQ(nullptr, chn_of(0));
}

TEST_F(MPCMgrTest, PresetSelectionAppliesAndHandChangesShowCustom)
{
	MPCPresetMgr& pm = mgr().use_preset_mgr();
	EXPECT_EQ(3, pm.get_nbr_presets());
	// Nothing connected: the empty custom preset wins over "none".
	EXPECT_EQ(-1, pm.get_cur_preset());

	pm.set_preset_param(0);
	EXPECT_EQ(0, pm.get_cur_preset_nbr());
	EXPECT_EQ(2, mgr().get_nbr_connected_params());
	EXPECT_EQ(6, mgr().get_param_src(2));
	EXPECT_EQ(13, mgr().get_param_curve(9));
	EXPECT_NEAR(-1.0, mgr().get_param_sens(9), 1e-6);
	EXPECT_EQ(0, pm.get_cur_preset());

	mgr().set_param_curve(2, 4);
	EXPECT_EQ(-1, pm.get_cur_preset_nbr());
	EXPECT_FLOAT_EQ(0.0f, hidden(7));
	// Putting curve 3 back makes the settings equal to "two" again, so its number returns without
	// the preset being selected.
	mgr().set_param_curve(2, 3);
	EXPECT_EQ(0, pm.get_cur_preset_nbr());

	pm.set_preset_param(1);
	EXPECT_EQ(1, mgr().get_nbr_connected_params());
	EXPECT_EQ(20, mgr().get_param_src(5));
	_part.process_mpc_changes();
	EXPECT_EQ(chn(20), chn_of(5));
	EXPECT_EQ(nullptr, chn_of(2));

	// The custom snapshot holds the hand-made state of before.
	pm.set_preset_param(-1);
	EXPECT_EQ(2, mgr().get_nbr_connected_params());
	// The curve is 4, not 3, because the state with curve 3 matched preset 0 and so did not
	// replace the custom snapshot.
	EXPECT_EQ(4, mgr().get_param_curve(2));

	pm.set_preset_param(2);
	EXPECT_EQ(0, mgr().get_nbr_connected_params());
	for (int nbr : { 3, -2, 100 })
	{
		pm.apply_preset(nbr);
		EXPECT_EQ(0, mgr().get_nbr_connected_params()) << nbr;
	}
}

TEST_F(MPCMgrTest, RestoreThenInitRebuildsTheSameState)
{
	mgr().set_param_src(2, 6);
	_part.process_mpc_changes();
	_part.restore_mpc();
	_part.restore_hp();
	// The seven own parameters must be back before init_mpc, so that the preset lands on index 7
	// again and the total is 44.
	_part.register_own_hidden(7);
	ASSERT_EQ(0, _part.init_mpc(CONF));
	EXPECT_EQ(7 + 1 + 3 * 12, _part.use_hp_main_mgr().get_nbr_param());
	EXPECT_EQ(4, mgr().get_nbr_midi_params());
	EXPECT_EQ(0, mgr().get_nbr_connected_params());
	// Right after init, before any setter or preset call, the number is -2, distinct from the -1
	// of custom settings.
	EXPECT_EQ(-2, mgr().use_preset_mgr().get_cur_preset_nbr());
	mgr().set_param_src(2, 6);
	_part.process_mpc_changes();
	EXPECT_EQ(chn(6), chn_of(2));
	EXPECT_EQ(1, chn(6)->get_nbr_dest());
}

// Even without a MIDI-modulatable parameter, each of the 5 parameters takes its three hidden
// slots, so the index formula does not depend on which ones are modulatable.
TEST(MPCDspPart, NoMidiParameterRegistersPlaceholdersOnly)
{
	plx_test::MPCTestPart part(5, {});
	ASSERT_EQ(0, part.init_mpc(CONF));
	EXPECT_EQ(0, part.use_mpc_mgr().get_nbr_midi_params());
	EXPECT_EQ(7 + 1 + 15, part.use_hp_main_mgr().get_nbr_param());
	EXPECT_EQ(-1, part.use_mpc_mgr().get_next_midi_param(0));
}

}  // namespace
