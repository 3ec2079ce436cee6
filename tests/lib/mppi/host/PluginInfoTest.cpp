/*
 * Pins down the identity constants of the shared plug-in description, then the channel naming of a
 * pin and the clearing of the host time data. The tests are independent of each other.
 */
#include "mppi/host/PinProperty.h"
#include "mppi/host/PluginInfo.h"
#include "mppi/host/TimeInfo.h"

#include <gtest/gtest.h>

using namespace mppi;

TEST(PluginInfo, four_character_codes_read_first_character_highest)
{
	PluginInfo const& info = PluginInfo::use_instance();
	EXPECT_EQ(0x42504C58L, info.plugin_fcc_id());   // 'B' 'P' 'L' 'X'
	EXPECT_EQ(0x4272546CL, info.company_fcc_id());  // 'B' 'r' 'T' 'l'
	EXPECT_EQ(info.company_fcc_id(), info.company_fcc_id_rtas());
	EXPECT_EQ(&info, &PluginInfo::use_instance());
}

TEST(PluginInfo, identity_texts_and_versions)
{
	PluginInfo const& info = PluginInfo::use_instance();
	EXPECT_EQ("Brantel", info.company_name());
	// The company name and the four characters of company_fcc_id(), each ended by a newline.
	EXPECT_EQ("Brantel\nBrTl\n", info.rtas_company_name());
	EXPECT_EQ("Brantel/Plexivo", info.plugin_path());
	EXPECT_EQ(" VST2", info.plugin_path_suffix_win_vst());
	EXPECT_EQ("", info.plugin_path_suffix_win_wa2());
	EXPECT_EQ("Plexivo", info.plugin_name());
	EXPECT_EQ(1, info.plugin_type());
	// One version in three encodings: 0x10300 holds 1 and 3 in separate bytes, 130 is 1.3 times
	// 100, and the float is 1.3 itself.
	EXPECT_EQ(0x10300L, info.version_au());
	EXPECT_EQ(130L, info.version_int());
	EXPECT_EQ(1.3f, info.version_float());
	EXPECT_TRUE(info.is_au_automation_old());
	EXPECT_TRUE(info.is_preset_shared());
	EXPECT_FALSE(info.is_nrpn_erroneous());
}

TEST(PinProperty, channel_count_follows_the_name_list)
{
	PinProperty mono;
	EXPECT_EQ(1, mono.get_nbr_chn());
	EXPECT_EQ("", mono.get_chn_name(0));
	EXPECT_EQ("", mono.get_name());

	PinProperty stereo(2);
	EXPECT_EQ(2, stereo.get_nbr_chn());
	EXPECT_EQ("", stereo.get_chn_name(1));
	stereo.set_name("Output");
	stereo.set_chn_name(0, "Left output");
	stereo.set_chn_name(1, "Right output");

	// Going down to one channel drops the second name for good: back at two channels, channel 1 is
	// empty while channel 0 and the pin name are kept.
	stereo.set_nbr_chn(1);
	EXPECT_EQ(1, stereo.get_nbr_chn());
	EXPECT_EQ("Left output", stereo.get_chn_name(0));
	stereo.set_nbr_chn(2);
	EXPECT_EQ("Left output", stereo.get_chn_name(0));
	EXPECT_EQ("", stereo.get_chn_name(1));
	EXPECT_EQ("Output", stereo.get_name());
}

TEST(TimeInfo, clear_lowers_both_flags_and_keeps_the_tempo)
{
	TimeInfo info;
	EXPECT_FALSE(info._tempo_flag);
	EXPECT_FALSE(info._unavailable_flag);
	info._tempo = 98.5;
	info._tempo_flag = true;
	info._unavailable_flag = true;
	// Only the flags fall; the old tempo value stays readable.
	info.clear();
	EXPECT_FALSE(info._tempo_flag);
	EXPECT_FALSE(info._unavailable_flag);
	EXPECT_EQ(98.5, info._tempo);
}
