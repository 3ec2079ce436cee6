/*
 * Checks the plain data record that describes a preset, and the small section holding a plug-in
 * identifier. The record is sized once by its parameter count, starts out with neutral or -1
 * values, and takes copies of what is put in. The tests probe the last index, the author name
 * limits and copying.
 */
#include "mppi/host/ChunkPluginId.h"
#include "mppi/host/PresetDesc.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace mppi;

TEST(PresetDesc, a_new_description_is_empty)
{
	const PresetDesc desc(1216);
	EXPECT_EQ(1216L, desc.get_nbr_param());
	EXPECT_EQ(0, desc.get_nbr_midi_mod());
	EXPECT_EQ(0L, desc.get_nbr_lfo());
	EXPECT_EQ(0, desc.get_polyphony());
	EXPECT_EQ(0L, desc.get_auth_name_len());
	EXPECT_EQ(-1, desc.get_varn_desc().get_varnix_preset());
	EXPECT_EQ(-1.0f, desc.get_varn_desc().get_varnix_morph_time());
	EXPECT_EQ(-1.0f, desc.get_varn_desc().get_varnix_sensitivity());
	// 1215 is the last index for a size of 1216; parameters, LFO phases and modulation entries are
	// all reachable up to there.
	EXPECT_EQ(0.0f, desc.get_param(1215));
	EXPECT_EQ(0.0, desc.get_lfo_phase(1215));

	PresetDescMidiMod const& mm = desc.get_midi_mod(1215);
	EXPECT_EQ(-1, mm.get_param());
	EXPECT_EQ(-1, mm.get_src());
	EXPECT_EQ(-1, mm.get_curve());
	EXPECT_EQ(0.0, mm.get_lvl());
}

TEST(PresetDesc, author_name_is_bounded_on_the_way_in_and_out)
{
	PresetDesc desc(1216);
	const std::string long_name(1100, 'a');
	desc.set_auth_name(long_name.c_str());
	// 1100 characters go in and 1023 are kept; the rest is cut off without an error.
	EXPECT_EQ(1023L, desc.get_auth_name_len());

	char buf[65];
	// Filled with a non-zero character so that the terminator must come from get_auth_name(): 65
	// bytes leave room for 64 characters plus the zero.
	std::memset(buf, 'z', sizeof(buf));
	desc.get_auth_name(buf, sizeof(buf));
	EXPECT_EQ(std::string(64, 'a'), std::string(buf));

	char big[2000];
	desc.get_auth_name(big, sizeof(big));
	EXPECT_EQ(std::string(1023, 'a'), std::string(big));
}

TEST(PresetDesc, lfo_phases_sit_at_the_lfo_index)
{
	PresetDesc desc(1216);
	desc.set_nbr_lfo(1);
	// The index is independent of the LFO count: slot 7 is usable although the count is 1, and
	// setting it does not change the count.
	desc.set_lfo_phase(7, 0.25);
	EXPECT_EQ(0.25, desc.get_lfo_phase(7));
	EXPECT_EQ(0.0, desc.get_lfo_phase(0));
	EXPECT_EQ(1L, desc.get_nbr_lfo());
}

TEST(PresetDesc, entries_and_values_are_copied_in)
{
	PresetDesc desc(16);
	PresetDescMidiMod mm;
	mm.set_param(3);
	mm.set_src(2);
	mm.set_curve(25);
	mm.set_lvl(-0.5);
	desc.set_midi_mod(0, mm);
	desc.set_nbr_midi_mod(1);
	// Changing the local entry afterwards must not reach the record, which still answers 3.
	mm.set_param(9);
	EXPECT_EQ(3, desc.get_midi_mod(0).get_param());
	EXPECT_EQ(25, desc.get_midi_mod(0).get_curve());
	EXPECT_EQ(-0.5, desc.get_midi_mod(0).get_lvl());
	EXPECT_EQ(1, desc.get_nbr_midi_mod());

	PresetDescVarn varn;
	varn.set_varnix_preset(4);
	varn.set_varnix_morph_time(2.5f);
	varn.set_varnix_sensitivity(0.75f);
	desc.set_varn_desc(varn);
	EXPECT_EQ(4, desc.get_varn_desc().get_varnix_preset());
	EXPECT_EQ(2.5f, desc.get_varn_desc().get_varnix_morph_time());
	EXPECT_EQ(0.75f, desc.get_varn_desc().get_varnix_sensitivity());

	desc.set_param(15, 0.125f);
	desc.set_polyphony(8);
	const PresetDesc copy(desc);
	EXPECT_EQ(0.125f, copy.get_param(15));
	EXPECT_EQ(8, copy.get_polyphony());
	EXPECT_EQ(3, copy.get_midi_mod(0).get_param());
}

TEST(ChunkPluginId, holds_four_characters_under_the_section_id)
{
	EXPECT_STREQ("PIID", ChunkPluginId::_id_plugin_id);
	ChunkPluginId id;
	const uint8_t name[] = { 'B', 'X', 'K', 'V', '!' };
	id.set_name(name);
	// Compares exactly four bytes, so the check does not rely on a terminator behind the name.
	EXPECT_EQ(0, std::memcmp(id.get_name(), "BXKV", 4));
}
