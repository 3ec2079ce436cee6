#include "app/synth/support/PresetPaneRig.h"

#include "support/LogCapture.h"

#include "mppi/host/BtpbFileOp.h"
#include "pengui/TimerMultiClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

using plx_test::PresetPaneRig;

namespace
{

// Programs told apart by generation: name and every parameter.
mppi::BankManager make_gen_bank(int gen, int nbr = 12, std::string const& prefix = "Gen ")
{
	mppi::BankManager bank(nbr);
	for (int p = 0; p < nbr; ++p)
	{
		bank [p].set_nbr_param(JXVarnixDsp::NBR_PARAM);
		for (int i = 0; i < JXVarnixDsp::NBR_PARAM; i += 7)
		{
			bank [p].set_param(i, float(gen % 1000) / 1000.0f);
		}
		bank [p].set_name(prefix + std::to_string(gen) + "." + std::to_string(p));
		bank [p].set_extra_byte_size(3);
		bank [p].set_extra_byte(2, uint8_t(gen));
	}
	return bank;
}

// Bank resources under names of their own: the process keeps a resource
// once read, so one name always holds the same bytes.
void put_bank_rsc(PresetPaneRig& rig, std::string const& name, mppi::BankManager const& bank)
{
	const std::string path = rig.dsp_f.bundle.path() + "/Contents/Resources/btpb/" + name + ".btpb";
	ASSERT_EQ(0, mppi::BtpbFileOp::save_bank(path.c_str(), bank));
}

void put_raw_rsc(PresetPaneRig& rig, std::string const& name, std::string const& bytes)
{
	std::ofstream out(rig.dsp_f.bundle.path() + "/Contents/Resources/btpb/" + name + ".btpb", std::ios::binary);
	out << bytes;
}

}  // namespace

// A bank that does not read gives way to the bundle's own factory bank
// ("Flat" programs); with that one damaged too the default programs stay.
TEST(JxvPresetMgr, the_factory_bank_fills_the_editor_bank_and_goes_once_to_the_dsp_part)
{
	struct Case
	{
		char const* rsc;
		bool bundle_bank_flag;  // the bundle's own factory bank reads
		int ret;
		char const* prefix;     // of the programs taken from the resource
		int first;              // number of the first program in its name
		int nbr_taken;
		int nbr_line;           // of the log about factory banks
	};
	const Case cases[] = {
		{ nullptr, true, 0, "", 0, 0, 0 },
		{ "pane_no_such_bank", true, 0, "Flat ", 1, 12, 2 },
		{ "pane_broken_bank", true, 0, "Flat ", 1, 12, 2 },
		{ "pane_no_such_bank", false, -1, "", 0, 0, 4 },
		{ "pane_three_bank", true, 0, "Three 3.", 0, 3, 0 },
		{ "pane_twelve_bank", true, 0, "Twelve 12.", 0, 12, 0 },
	};
	for (Case const& c : cases)
	{
		SCOPED_TRACE(std::string(c.rsc != nullptr ? c.rsc : "null") + (c.bundle_bank_flag ? "" : ", bundle's bank damaged"));
		PresetPaneRig rig(false);
		put_bank_rsc(rig, "pane_three_bank", make_gen_bank(3, 3, "Three "));
		put_bank_rsc(rig, "pane_twelve_bank", make_gen_bank(12, 12, "Twelve "));
		put_raw_rsc(rig, "pane_broken_bank", "not a bank at all, but long enough to be read as one");
		if (! c.bundle_bank_flag)
		{
			put_raw_rsc(rig, JXVarnixDsp::DEFAULT_BANK_NAME, "not a bank at all, but long enough to be read as one");
		}
		plx_test::LogCapture log;

		JxvPresetMgr mgr(12);
		EXPECT_EQ(c.ret, mgr.init(*rig.gui, c.rsc));
		EXPECT_TRUE(mgr.is_initialised());
		mppi::BankManager const& bank = mgr.use_bank();
		ASSERT_EQ(12, bank.get_nbr_prog());
		for (int p = 0; p < 12; ++p)
		{
			const std::string want = (p < c.nbr_taken) ? c.prefix + std::to_string(p + c.first) : "Default";
			EXPECT_EQ(want, bank [p].get_name()) << p;
		}
		const bool sent_flag = (c.rsc != nullptr && c.ret == 0);
		ASSERT_EQ(sent_flag ? 1u : 0u, rig.log._banks.size());
		if (sent_flag)
		{
			EXPECT_EQ(12, rig.log._banks [0].get_nbr_prog());
			EXPECT_STREQ(bank [11].get_name(), rig.log._banks [0] [11].get_name());
		}
		// A bank asked for and not read is worth a warning, which names it.
		std::vector<std::string> lines;
		for (auto const& line : log.lines())
		{
			if (line.msg.find("Factory bank") != std::string::npos)
			{
				EXPECT_EQ(brn::zlog::Debugger::Level_WARNING, line.level) << line.msg;
				lines.push_back(line.msg);
			}
		}
		ASSERT_EQ(c.nbr_line, int(lines.size())) << ::testing::PrintToString(lines);
		if (c.nbr_line > 0)
		{
			EXPECT_NE(lines.front().find(std::string(c.rsc) + ".btpb not read: "), std::string::npos) << lines.front();
			EXPECT_NE(lines.back().find(c.rsc), std::string::npos) << lines.back();
		}
	}
}

TEST(JxvPresetMgr, banks_from_the_dsp_part_update_the_common_programs_only_and_go_nowhere)
{
	for (int nbr : { 0, 5, 12, 20 })
	{
		SCOPED_TRACE(nbr);
		PresetPaneRig rig;
		JxvPresetMgr& mgr = rig.use_mgr();
		mgr.use_bank() [7].set_flags(0x55);
		const mppi::BankManager before = mgr.use_bank();
		const mppi::BankManager bank = make_gen_bank(40, nbr);
		rig.gui->update_bank(bank);
		for (int p = 0; p < 12; ++p)
		{
			mppi::ProgramSlot const& want = (p < nbr) ? bank [p] : before [p];
			EXPECT_STREQ(want.get_name(), mgr.use_bank() [p].get_name()) << p;
			EXPECT_EQ(want.get_param(7), mgr.use_bank() [p].get_param(7)) << p;
			EXPECT_EQ(want.get_extra_byte_size(), mgr.use_bank() [p].get_extra_byte_size()) << p;
		}
		EXPECT_EQ(0x55, mgr.use_bank() [7].get_flags());
		EXPECT_EQ(12, mgr.use_bank().get_nbr_prog());
		EXPECT_TRUE(rig.log._banks.empty());
	}
}

TEST(JxvPresetMgr, set_bank_hands_the_whole_editor_bank_to_the_dsp_part)
{
	PresetPaneRig rig;
	rig.use_mgr().set_bank(make_gen_bank(9, 4));
	ASSERT_EQ(1u, rig.log._banks.size());
	EXPECT_EQ(12, rig.log._banks [0].get_nbr_prog());
	EXPECT_STREQ("Gen 9.3", rig.log._banks [0] [3].get_name());
	EXPECT_STREQ(rig.bank() [4].get_name(), rig.log._banks [0] [4].get_name());
}

TEST(JxvPresetMgr, restore_stops_a_morph_and_only_once)
{
	PresetPaneRig rig(false);
	JxvPresetMgr mgr(12);
	mgr.restore();
	EXPECT_FALSE(mgr.is_initialised());

	PresetPaneRig built;
	built.type(built.panel.use_time_tb(), "5");
	built.press_slot(2);
	ASSERT_TRUE(built.use_mgr().use_interpolator().is_interpolating());
	ASSERT_NE(-1, built.morph_timer_id());
	built.gui->restore();
	EXPECT_FALSE(built.use_mgr().use_interpolator().is_interpolating());
	EXPECT_EQ(-1, built.morph_timer_id());
	EXPECT_FALSE(built.use_mgr().is_initialised());
	built.use_mgr().restore();
	EXPECT_FALSE(built.use_mgr().is_initialised());
}

// The adapter reports banks on its own thread while the user edits: every
// bank the editor shows is one that was posted, whole.
TEST(JxvPresetMgrThreads, a_reporting_thread_posts_banks_while_the_editor_edits)
{
	PresetPaneRig rig;
	constexpr int NBR_GEN = 150;
	std::vector<mppi::BankManager> gens;
	for (int g = 1; g <= NBR_GEN; ++g)
	{
		gens.push_back(make_gen_bank(g));
	}
	std::atomic<bool> done_flag { false };
	std::atomic<int> nbr_taken { 0 };
	std::thread reporter([&] {
		for (mppi::BankManager const& bank : gens)
		{
			rig.gui->update_bank(bank);
			// Leave the editor some takes, without waiting for them.
			for (int k = 0; k < 200 && nbr_taken.load() == 0; ++k)
			{
				std::this_thread::yield();
			}
		}
		done_flag = true;
	});

	JxvPresetMgr& mgr = rig.use_mgr();
	int last_gen = 0;
	auto check_whole = [&] {
		mppi::BankManager const& bank = mgr.use_bank();
		const std::string name = bank [1].get_name();
		if (name.rfind("Gen ", 0) != 0)
		{
			return;
		}
		const int gen = std::stoi(name.substr(4));
		EXPECT_GE(gen, last_gen);
		last_gen = gen;
		for (int p = 1; p < 12; ++p)
		{
			EXPECT_EQ("Gen " + std::to_string(gen) + "." + std::to_string(p), bank [p].get_name());
			EXPECT_EQ(float(gen) / 1000.0f, bank [p].get_param(700));
			EXPECT_EQ(uint8_t(gen), bank [p].get_extra_byte(2));
		}
	};
	while (! done_flag)
	{
		if (mgr.take_posted_bank())
		{
			++nbr_taken;
			// An edit through the store/load manager sends the bank on.
			mgr.use_stld_mgr().set_preset_name(0, "Edited");
			rig.log._banks.clear();
		}
		check_whole();
		std::this_thread::yield();
	}
	reporter.join();
	mgr.take_posted_bank();
	check_whole();
	EXPECT_EQ(NBR_GEN, last_gen);
	EXPECT_GT(nbr_taken, 0);
}

TEST(JxvPresetMgrThreads, the_editors_fast_timer_takes_a_posted_bank)
{
	PresetPaneRig rig;
	std::thread reporter([&] { rig.gui->update_bank(make_gen_bank(77)); });
	reporter.join();
	// Not yet: the bank waits for the editor's thread.
	EXPECT_STREQ("Flat 4", rig.bank() [3].get_name());
	rig.gui->open(nullptr);
	EXPECT_STREQ("Gen 77.3", rig.bank() [3].get_name());

	std::thread second([&] { rig.gui->update_bank(make_gen_bank(78)); });
	second.join();
	ASSERT_TRUE(rig.win.fire_timer(rig.gui->use_timer_multi_client_fast().get_timer_id()));
	EXPECT_STREQ("Gen 78.3", rig.bank() [3].get_name());
}
