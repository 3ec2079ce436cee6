// The first minutes of a user who installs by copying the bundle: a host
// scans the plug-in in a fresh home folder, then the editor opens. The
// browser lists a bank without the user doing anything, and follows when
// banks are put in the user's own or the shared plug-in folder later.
// Read from the editor's pixels in the render host, under a private X
// server.

#include "BundleRun.h"
#include "PngRgb.h"
#include "lib/brn/zwin/XvfbServer.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{

struct UseArea
{
	int x;
	int y;
	int w;
	int h;
};

// Where an edition's browser shows its second line (the first is the root
// folder's own), which names the first bank, in window coordinates.
struct UseEdition
{
	char const* name;
	char const* bundle;
	UseArea line_1;
};

UseEdition const use_edition_arr[] = {
	{ "Plexivo", PLX_BUNDLE, { 195, 199, 200, 12 } },
	{ "Plexivo Compact", PLX_BUNDLE2, { 33, 105, 200, 10 } },
};

struct UseShown
{
	std::vector<std::uint8_t> line_1;
	int line_1_ink = -1;
};

class FirstUse
{
public:
	explicit FirstUse(UseEdition const& ed) : _ed(ed)
	{
		_env = { "BRANTEL_SHARED_ROOT=" + _shared.path() };
	}

	int scan()
	{
		return plx_test::render_bundle_as_user(_home.path(), _env, _ed.bundle, { "--info" }, _dir.file("scan.txt"));
	}

	// The editor opened as a host opens it, then looked at.
	UseShown open_editor(std::string const& display)
	{
		std::string const line_png = _dir.file("line.png");
		std::ofstream(_dir.file("script.txt"))
			<< "wait 800\n"
			<< "snapshot " << line_png << " " << _ed.line_1.x << " " << _ed.line_1.y << " " << _ed.line_1.w << " "
			<< _ed.line_1.h << "\n";
		plx_test::DisplayOverride const override(display);
		UseShown shown;
		int const ret = plx_test::render_bundle_as_user(_home.path(), _env, _ed.bundle,
			{ "--no-tempo", "--editor", _dir.file("script.txt") }, _dir.file("out.txt"), _dir.file("err.txt"));
		EXPECT_EQ(0, ret);
		int w = 0;
		int h = 0;
		shown.line_1 = plx_test::read_png_rgb(line_png, w, h);
		shown.line_1_ink = plx_test::ink_pixels(line_png, 0, 0, _ed.line_1.w, _ed.line_1.h);
		std::filesystem::remove(line_png);
		return shown;
	}

	// The bundle's factory bank copied where an install puts it, under a
	// name of its own.
	void put_bank_in(std::string const& folder, std::string const& name)
	{
		std::filesystem::create_directories(folder);
		std::filesystem::copy_file(std::string(_ed.bundle) + "/Contents/Resources/banks/Plexivo Factory.jxv",
		                           folder + "/" + name + ".jxv");
	}

	std::string user_dir() const { return _home.file(".local/share/Brantel/Plexivo"); }
	std::string shared_dir() const { return _shared.file("Brantel/Plexivo"); }

private:
	UseEdition const& _ed;
	plx_test::TempDir _home;
	plx_test::TempDir _shared;
	plx_test::TempDir _dir;
	std::vector<std::string> _env;
};

// A line of text shows, not the blank of an empty tree.
constexpr int USE_MIN_LINE_INK = 20;

TEST(FirstUse, the_browser_lists_a_bank_after_a_scan_and_follows_the_banks_installed_later)
{
	plx_test::XvfbServer server;
	ASSERT_TRUE(server.start("1024x768x24")) << "Xvfb (scripts/setup.sh installs it)";
	for (UseEdition const& ed : use_edition_arr)
	{
		SCOPED_TRACE(ed.name);
		FirstUse user(ed);
		ASSERT_EQ(0, user.scan());
		UseShown const bundle = user.open_editor(server.get_name());
		ASSERT_FALSE(bundle.line_1.empty());
		EXPECT_GT(bundle.line_1_ink, USE_MIN_LINE_INK) << "the browser is empty: the bundle's bank is not offered";

		user.put_bank_in(user.user_dir(), "Mine");
		UseShown const user_own = user.open_editor(server.get_name());
		EXPECT_GT(user_own.line_1_ink, USE_MIN_LINE_INK) << "the user's own bank is not listed";
		EXPECT_TRUE(bundle.line_1 != user_own.line_1) << "the browser stays in its first folder";

		user.put_bank_in(user.shared_dir(), "Ours");
		UseShown const shared = user.open_editor(server.get_name());
		EXPECT_GT(shared.line_1_ink, USE_MIN_LINE_INK) << "the shared bank is not listed";
		EXPECT_TRUE(user_own.line_1 != shared.line_1) << "the browser keeps the user's folder over the shared one";
		EXPECT_TRUE(bundle.line_1 != shared.line_1);
	}
}

}  // namespace
