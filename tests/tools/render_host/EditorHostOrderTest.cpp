// Both editions' editors in the orders and conditions Linux hosts bring:
// the host's window sized only after the open, or unmapped then put into
// a frame; idle calls at 25 Hz, or stopped for a while; program changes
// from the host; the host's window destroyed before the close; many opens;
// several editors and an audio thread in one process.

#include "BundleRun.h"
#include "EditorSession.h"
#include "MidiScore.h"
#include "PluginInstance.h"
#include "PngRgb.h"
#include "lib/brn/zwin/XvfbServer.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace
{

using plx_test::region_changes;

struct Edition
{
	char const* bundle;
	// The box that shows the program's name, and the centre of slot 4's
	// preset key.
	int name_x;
	int name_y;
	int name_w;
	int name_h;
	int key_x;
	int key_y;
};

Edition const edition_arr[] = {
	{ PLX_BUNDLE, 719, 130, 124, 14, 184, 41 },
	{ PLX_BUNDLE2, 478, 151, 113, 13, 516, 220 },
};

class Snapshot
{
public:
	explicit Snapshot(std::string const& path) { _rgb = plx_test::read_png_rgb(path, _w, _h); }

	bool empty() const { return _rgb.empty(); }
	int width() const { return _w; }
	int height() const { return _h; }
	int nbr_pixels() const { return _w * _h; }

	// Pixels that differ from the other's; all of them when the sizes differ.
	int differences(Snapshot const& other) const
	{
		if (_w != other._w || _h != other._h)
		{
			return nbr_pixels();
		}
		int nbr = 0;
		for (std::size_t i = 0; i + 2 < _rgb.size(); i += 3)
		{
			nbr += (_rgb[i] != other._rgb[i] || _rgb[i + 1] != other._rgb[i + 1] || _rgb[i + 2] != other._rgb[i + 2]) ? 1 : 0;
		}
		return nbr;
	}

	int count_colour(std::uint8_t r, std::uint8_t g, std::uint8_t b) const
	{
		int nbr = 0;
		for (std::size_t i = 0; i + 2 < _rgb.size(); i += 3)
		{
			nbr += (_rgb[i] == r && _rgb[i + 1] == g && _rgb[i + 2] == b) ? 1 : 0;
		}
		return nbr;
	}

private:
	std::vector<std::uint8_t> _rgb;
	int _w = 0;
	int _h = 0;
};

// The editor as a host that asks its size first shows it: what the other
// orders must show too. A slow tick of the editor may still be filling in
// a box when one of two snapshots is taken: a few pixels may differ, one
// in parts_per_1000 at most (more where notes play: keys and meters light).
bool shows_the_same(Snapshot const& a, Snapshot const& ref, int parts_per_1000 = 5)
{
	return !a.empty() && a.width() == ref.width() && a.height() == ref.height()
		&& a.differences(ref) * 1000 < ref.nbr_pixels() * parts_per_1000;
}

class EditorHostOrderTest : public testing::Test
{
protected:
	void SetUp() override
	{
		ASSERT_TRUE(_server.start("1024x768x24")) << "Xvfb is missing: scripts/setup.sh installs it.";
		_display_ptr = std::make_unique<plx_test::DisplayOverride>(_server.get_name());
	}

	// The render host's editor mode with a script; its exit status.
	int run(Edition const& ed, std::string const& script, std::vector<std::string> const& opt, std::string const& name)
	{
		std::string const path = _dir.file(name + ".txt");
		std::ofstream(path) << script;
		std::vector<std::string> args { "--editor", path };
		args.insert(args.end(), opt.begin(), opt.end());
		return plx_test::render_bundle(ed.bundle, args, _dir.file(name + ".out"), _dir.file(name + ".err"));
	}

	std::string png(std::string const& name) const { return _dir.file(name + ".png"); }

	std::string read_text(std::string const& name) const
	{
		std::ifstream in(_dir.file(name));
		return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
	}

	Snapshot reference(Edition const& ed)
	{
		EXPECT_EQ(run(ed, "wait 300\nsnapshot " + png("ref") + "\n", {}, "ref"), 0);
		return Snapshot(png("ref"));
	}

	plx_test::XvfbServer _server;
	std::unique_ptr<plx_test::DisplayOverride> _display_ptr;
	plx_test::TempDir _dir;
};

TEST_F(EditorHostOrderTest, TheWholeEditorShowsWhateverSizeTheHostsWindowHasAtTheOpen)
{
	struct Case
	{
		char const* parent;
		char const* idle_hz;
	};
	Case const case_arr[] = {
		{ "late", "60" },
		{ "unmapped", "60" },
		{ "sized", "25" },
		{ "late", "25" },
	};
	for (Edition const& ed : edition_arr)
	{
		Snapshot const ref = reference(ed);
		ASSERT_FALSE(ref.empty());
		// Not one flat colour: the editor drew.
		ASSERT_LT(ref.count_colour(0, 0, 0) * 2, ref.nbr_pixels());
		for (Case const& c : case_arr)
		{
			std::string const name = std::string(c.parent) + "_" + c.idle_hz;
			ASSERT_EQ(run(ed, "wait 300\nsnapshot " + png(name) + "\n",
			              { "--editor-parent", c.parent, "--idle-hz", c.idle_hz }, name), 0)
				<< ed.bundle << " " << name << ": " << read_text(name + ".err");
			Snapshot const shot(png(name));
			EXPECT_TRUE(shows_the_same(shot, ref)) << ed.bundle << " " << name << ": "
				<< shot.width() << " x " << shot.height() << ", " << shot.differences(ref) << " pixels differ";
		}
	}
}

// The host stops its idle calls: what it uncovers is drawn again, the
// program it selects shows, and a click made meanwhile is taken when the
// idle calls come back.
TEST_F(EditorHostOrderTest, WhileTheHostsIdleCallsStopTheEditorRedrawsAndTakesClicksWhenTheyResume)
{
	for (Edition const& ed : edition_arr)
	{
		Snapshot const ref = reference(ed);
		std::string const script = "wait 300\nidle off\n"
			"cover\nwait 400\nsnapshot " + png("covered") + "\n"
			"program 3\nwait 400\nsnapshot " + png("program") + "\n"
			"move " + std::to_string(ed.key_x) + " " + std::to_string(ed.key_y) + "\nclick\nwait 400\n"
			"snapshot " + png("clicked") + "\n"
			"idle on\nwait 400\nsnapshot " + png("resumed") + "\n";
		ASSERT_EQ(run(ed, script, {}, "stop"), 0) << ed.bundle << ": " << read_text("stop.err");
		Snapshot const covered(png("covered"));
		EXPECT_EQ(covered.count_colour(255, 0, 255), 0) << ed.bundle << ": the uncovered editor was not drawn";
		EXPECT_TRUE(shows_the_same(covered, ref)) << ed.bundle;

		auto name_changes = [&] (std::string const& a, std::string const& b) {
			return region_changes(png(a), png(b), ed.name_x, ed.name_y, ed.name_w, ed.name_h);
		};
		EXPECT_GT(name_changes("covered", "program"), 0) << ed.bundle << ": the host's program does not show";
		EXPECT_EQ(name_changes("program", "clicked"), 0) << ed.bundle << ": a click was taken without idle calls";
		EXPECT_GT(name_changes("clicked", "resumed"), 0) << ed.bundle << ": the preset key's click was lost";
		// The key clicked is slot 4's: its program is the host's at the end.
		EXPECT_NE(read_text("stop.out").find("program:     4\n"), std::string::npos) << ed.bundle;
	}
}

TEST_F(EditorHostOrderTest, TheEditorOpensAgainAfterAHundredOpensAndAfterTheHostDestroyedItsWindow)
{
	for (Edition const& ed : edition_arr)
	{
		Snapshot const ref = reference(ed);
		std::string const script = "reopen 100\nwait 300\nsnapshot " + png("reopened") + "\n"
			"destroy\nwait 100\nclose\nopen\nwait 300\nsnapshot " + png("again") + "\n";
		ASSERT_EQ(run(ed, script, { "--editor-parent", "late" }, "reopen"), 0) << ed.bundle << ": " << read_text("reopen.err");
		EXPECT_TRUE(shows_the_same(Snapshot(png("reopened")), ref)) << ed.bundle;
		EXPECT_TRUE(shows_the_same(Snapshot(png("again")), ref)) << ed.bundle;
	}
}

// One process, as a host holds it: two instances of the first edition and
// one of the second, each editor in a window of its own, while an audio
// thread plays all three.
TEST_F(EditorHostOrderTest, SeveralEditorsOfBothEditionsShowAtOnceWhileAudioRuns)
{
	std::vector<Snapshot> ref_arr;
	for (Edition const& ed : edition_arr)
	{
		ref_arr.push_back(reference(ed));
	}
	setenv("PLEXIVO_DIALOGS", "script", 1);
	struct Instance
	{
		std::size_t edition;
		render_host::PluginInstance plugin;
		std::unique_ptr<render_host::EditorSession> session_ptr;
	};
	std::size_t const edition_of[] = { 0, 0, 1 };
	std::vector<std::unique_ptr<Instance>> inst_arr;
	for (std::size_t e : edition_of)
	{
		auto inst_ptr = std::make_unique<Instance>();
		inst_ptr->edition = e;
		std::string err;
		ASSERT_TRUE(inst_ptr->plugin.load(edition_arr[e].bundle, err)) << err;
		inst_ptr->plugin.start(44100, 256, 120);
		inst_arr.push_back(std::move(inst_ptr));
	}
	std::atomic<bool> stop_flag { false };
	std::thread audio([&] {
		std::vector<float> buf_l(256);
		std::vector<float> buf_r(256);
		float* out_arr[] = { buf_l.data(), buf_r.data() };
		// A chord held from the first block on.
		render_host::ScoreEvent const chord[] = {
			{ 0, { 0x90, 60, 100 }, 3 }, { 0, { 0x90, 64, 100 }, 3 }, { 0, { 0x90, 67, 100 }, 3 } };
		std::vector<int> const offsets { 0, 0, 0 };
		int nbr_ev = 3;
		while (!stop_flag.load())
		{
			for (auto& inst_ptr : inst_arr)
			{
				inst_ptr->plugin.process(chord, nbr_ev, offsets, out_arr, nullptr, 256);
			}
			nbr_ev = 0;
			std::this_thread::sleep_for(std::chrono::milliseconds(2));
		}
	});
	std::string err;
	for (auto& inst_ptr : inst_arr)
	{
		inst_ptr->session_ptr = std::make_unique<render_host::EditorSession>();
		EXPECT_EQ(inst_ptr->session_ptr->open(inst_ptr->plugin, err), 0) << err;
	}
	render_host::EditorScript::Command const wait { render_host::EditorScript::Op_WAIT, 0, 0, 100, "" };
	for (int round = 0; round < 3; ++round)
	{
		for (auto& inst_ptr : inst_arr)
		{
			EXPECT_EQ(inst_ptr->session_ptr->execute(wait, err), 0) << err;
		}
	}
	for (std::size_t i = 0; i < inst_arr.size(); ++i)
	{
		std::string const path = png("inst" + std::to_string(i));
		render_host::EditorScript::Command const snap_cmd { render_host::EditorScript::Op_SNAPSHOT, 0, 0, 0, path };
		EXPECT_EQ(inst_arr[i]->session_ptr->execute(snap_cmd, err), 0) << err;
		Snapshot const shot(path);
		EXPECT_TRUE(shows_the_same(shot, ref_arr[inst_arr[i]->edition], 40))
			<< "instance " << i << ": " << shot.differences(ref_arr[inst_arr[i]->edition]) << " pixels differ";
	}
	for (auto& inst_ptr : inst_arr)
	{
		inst_ptr->session_ptr->close();
	}
	stop_flag = true;
	audio.join();
	for (auto& inst_ptr : inst_arr)
	{
		inst_ptr->plugin.close();
	}
}

}  // namespace
