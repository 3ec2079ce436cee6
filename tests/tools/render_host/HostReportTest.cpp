// What the plug-in tells its host of its own changes. A host takes a
// display update (or an automation report) as a change the user made to
// the program: after the host's own program change or the state of a song
// it opened, such a report marks the program modified in the host's preset
// box. Two instances of each edition in this process, as a host holds them,
// with the host's callbacks counted and the state compared before and
// after.

#include "BundleRun.h"
#include "PluginInstance.h"
#include "lib/brn/zwin/XvfbServer.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include "mppi/vst2linux/EffOpcode.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using render_host::PluginInstance;
using namespace mppi::vst2;

namespace
{

constexpr int REPORT_BLOCK = 256;

// An instance as a host has it once a project is open: started, and its
// first blocks played so that what it handed its audio thread at start is
// in place.
std::unique_ptr<PluginInstance> open_instance(char const* bundle)
{
	auto plugin = std::make_unique<PluginInstance>();
	std::string err;
	EXPECT_TRUE(plugin->load(bundle, err)) << err;
	plugin->start(48000, REPORT_BLOCK, 120);
	plugin->preroll(0.3);
	return plugin;
}

// The blocks and the plug-in's own timer of a moment after a change.
void let_settle(std::vector<std::unique_ptr<PluginInstance>> const& arr)
{
	for (int k = 0; k < 30; ++k)
	{
		for (auto const& p : arr)
		{
			p->process_silence();
		}
		PluginInstance::wait(0.01);
	}
}

TEST(HostReport, a_program_the_host_chose_and_a_state_it_set_are_reported_to_it_as_no_change)
{
	for (char const* bundle : { PLX_BUNDLE, PLX_BUNDLE2 })
	{
		SCOPED_TRACE(bundle);
		std::vector<std::unique_ptr<PluginInstance>> arr;
		arr.push_back(open_instance(bundle));
		arr.push_back(open_instance(bundle));
		PluginInstance& a = *arr [0];
		PluginInstance& b = *arr [1];
		ASSERT_NE(nullptr, a.effect());
		ASSERT_NE(nullptr, b.effect());
		let_settle(arr);

		struct Step
		{
			char const* what;
			void (*act)(PluginInstance& a, PluginInstance& b);
		};
		Step const step_arr[] = {
			{ "a program chosen in the host's list",
			  [] (PluginInstance& a, PluginInstance&) { a.dispatch(EffOpcode_SET_PROGRAM, 0, 5); } },
			{ "another one",
			  [] (PluginInstance& a, PluginInstance&) { a.dispatch(EffOpcode_SET_PROGRAM, 0, 2); } },
			{ "the other instance's program chosen",
			  [] (PluginInstance&, PluginInstance& b) { b.dispatch(EffOpcode_SET_PROGRAM, 0, 7); } },
			{ "a song opened: the other instance's state set",
			  [] (PluginInstance& a, PluginInstance& b) { EXPECT_TRUE(a.restore_state(b.get_state())); } },
		};
		for (Step const& step : step_arr)
		{
			SCOPED_TRACE(step.what);
			a.clear_reports();
			b.clear_reports();
			step.act(a, b);
			let_settle(arr);
			std::vector<unsigned char> const a_state = a.get_state();
			std::vector<unsigned char> const b_state = b.get_state();
			let_settle(arr);
			for (PluginInstance const* p : { &a, &b })
			{
				PluginInstance::Reports const r = p->get_reports();
				EXPECT_EQ(0, r.update_display) << (p == &a ? "a" : "b");
				EXPECT_EQ(0, r.automate) << (p == &a ? "a" : "b");
				EXPECT_EQ(0, r.begin_edit) << (p == &a ? "a" : "b");
			}
			// A host that compares the state finds what it set.
			EXPECT_TRUE(a_state == a.get_state()) << "the state changed on its own";
			EXPECT_TRUE(b_state == b.get_state()) << "the state changed on its own";
		}
		for (auto& p : arr)
		{
			p->close();
		}
	}
}

// With the editor open, as a host shows it: the host's program change is
// no news to it, while a preset key the user presses is (the host's list
// and its idea of the program follow).
TEST(HostReport, with_the_editor_open_only_the_users_own_changes_are_reported)
{
	plx_test::XvfbServer server;
	ASSERT_TRUE(server.start("1024x768x24")) << "Xvfb (scripts/setup.sh installs it)";
	struct Case
	{
		char const* bundle;
		// A preset key of the edition's editor, in window coordinates.
		int key_x;
		int key_y;
	};
	for (Case const& c : { Case { PLX_BUNDLE, 184, 41 }, Case { PLX_BUNDLE2, 517, 221 } })
	{
		SCOPED_TRACE(c.bundle);
		for (bool const key_flag : { false, true })
		{
			plx_test::TempDir dir;
			std::ostringstream script;
			script << "wait 500\nprogram 5\nwait 1500\n";
			if (key_flag)
			{
				script << "move " << c.key_x << " " << c.key_y << "\nclick\nwait 1000\n";
			}
			std::ofstream(dir.file("script.txt")) << script.str();
			{
				plx_test::DisplayOverride const display(server.get_name());
				ASSERT_EQ(0, plx_test::render_bundle(c.bundle, { "--editor", dir.file("script.txt") }, dir.file("out.txt")));
			}
			std::ifstream in(dir.file("out.txt"));
			std::string line;
			int nbr_display = -1;
			int nbr_automate = -1;
			int nbr_edit = -1;
			while (std::getline(in, line))
			{
				std::sscanf(line.c_str(), "reports: %d display updates, %d automation, %d edits begun", &nbr_display,
				            &nbr_automate, &nbr_edit);
			}
			ASSERT_GE(nbr_display, 0) << "no reports line";
			if (key_flag)
			{
				EXPECT_GT(nbr_display + nbr_automate, 0) << "the program the user chose is kept from the host";
			}
			else
			{
				EXPECT_EQ(0, nbr_display) << "the host's own change comes back as the plug-in's";
				EXPECT_EQ(0, nbr_automate);
				EXPECT_EQ(0, nbr_edit);
			}
		}
	}
}

}  // namespace
