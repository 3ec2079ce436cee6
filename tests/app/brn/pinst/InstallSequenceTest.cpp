#include "PinstTestSupport.h"

#include "brn/zlog/Debugger.h"
#include "support/EnvVar.h"
#include "support/LinkSwapper.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <sys/stat.h>
#include <unistd.h>

using brn::pinst::Engine;
using pinst_test::ScriptRun;

namespace
{

namespace fs = std::filesystem;
typedef brn::zlog::Debugger Dbg;

// The installer's temporary folder points into the test's own tree.
class InstallSequenceTest : public ::testing::Test
{
protected:
	void SetUp() override
	{
		char const* old = std::getenv("TMPDIR");
		_old_tmp = (old != nullptr) ? old : "";
		_had_tmp = (old != nullptr);
		fs::create_directories(_tmp_path);
		setenv("TMPDIR", _tmp_path.c_str(), 1);
	}

	void TearDown() override
	{
		if (_had_tmp)
		{
			setenv("TMPDIR", _old_tmp.c_str(), 1);
		}
		else
		{
			unsetenv("TMPDIR");
		}
	}

	static int mode_of(std::string const& path)
	{
		struct stat st {};
		return (::stat(path.c_str(), &st) == 0) ? int(st.st_mode & 0777) : -1;
	}

	static std::vector<std::string> list(std::string const& dir)
	{
		std::vector<std::string> names;
		std::error_code ec;
		for (auto const& e : fs::directory_iterator(dir, ec))
		{
			names.push_back(e.path().filename().string());
		}
		std::sort(names.begin(), names.end());
		return names;
	}

	plx_test::TempDir _dir;
	std::string _tmp_path = _dir.file("tmp");
	std::string _dest = _dir.file("dest");
	std::string _old_tmp;
	bool _had_tmp = false;
};

// Substitutions (every occurrence), the temporary-folder token, chunks of
// 256 KiB with their progress, and the rights of resources and programs.
TEST_F(InstallSequenceTest, installs_with_tokens_substitutions_chunks_and_rights)
{
	ScriptRun run(R"(
		brn.inst.substitute({pattern: '$DEST$', replacement: ')" + _dest + R"('});
		brn.inst.substitute({pattern: '$N$', replacement: 'n'});
		brn.inst.describe({pack: 'main', path: '$DEST$/big/$N$$N$.bin', rsrc: 'packs/big.bin', rc_id: 'big', rights: 'r', weight: 1});
		brn.inst.describe({pack: 'main', path: '!MACOSX@-32763@temp!/tool', rsrc: 'packs/tool', rc_id: 'tool', rights: 'rx', weight: 1});
		brn.console.log(JSON.stringify(brn.inst.install(['main'])));
	)");
	run.res().add("packs/big.bin", std::string(262145, 'b'));
	run.res().add("packs/tool", "#!/bin/sh\n");
	run.run();
	EXPECT_EQ((std::vector<std::string> { "V8: null" }), run.script_logs());
	EXPECT_EQ(262145u, fs::file_size(_dest + "/big/nn.bin"));
	EXPECT_EQ(pinst_test::masked(0664), mode_of(_dest + "/big/nn.bin"));
	EXPECT_EQ(pinst_test::masked(0775), mode_of(_dest + "/big"));
	EXPECT_EQ(pinst_test::masked(0775), mode_of(_tmp_path + "/tool"));
	// No temporary file stays behind.
	EXPECT_EQ((std::vector<std::string> { "nn.bin" }), list(_dest + "/big"));
	EXPECT_EQ((std::vector<std::string> { "tool" }), list(_tmp_path));
	const std::vector<float> progress = run.progress();
	ASSERT_EQ(5u, progress.size());
	EXPECT_NEAR(0.5 * 262144.0 / 262145.0, progress [0], 1e-6);
	EXPECT_NEAR(0.5, progress [1], 1e-6);
	EXPECT_NEAR(0.5, progress [2], 1e-6);
	EXPECT_NEAR(1.0, progress [3], 1e-6);
	EXPECT_NEAR(1.0, progress [4], 1e-6);
	EXPECT_TRUE(run.log().has(Dbg::Level_INFO, "Setting right r to " + _dest + "/big/nn.bin"));
}

// Failed entries advance the progress by their whole weight and the next
// ones go on; rights other than "r" and "rx" change nothing.
TEST_F(InstallSequenceTest, failures_progress_and_odd_weights)
{
	fs::create_directories(_dest + "/full/sub");
	std::ofstream(_dest + "/full/sub/keep") << "keep";
	std::ofstream(_dest + "/old.txt") << "old";
	ScriptRun run(R"(
		var d = ')" + _dest + R"(';
		brn.inst.describe({pack: 'a', path: d + '/missing/x', rsrc: 'nope', rc_id: 'id7', rights: 'r', weight: 2});
		brn.inst.describe({pack: 'a', path: d + '/empty', rsrc: 'empty', rc_id: 'e', rights: '', weight: 1});
		brn.inst.describe({pack: 'a', path: d + '/old.txt', rsrc: 'new', rc_id: 'n', rights: 'rw', weight: 1});
		brn.inst.describe({pack: 'a', path: d + '/full', rsrc: 'new', rc_id: 'n', rights: 'r', weight: 1});
		brn.inst.describe({pack: 'a', path: '!MACOS@abc@temp!/x', rsrc: 'new', rc_id: 'n', rights: 'r', weight: 1});
		var r1 = brn.inst.install(['a', 'unknown']);
		brn.inst.describe({pack: 'b', path: d + '/b1', rsrc: 'new', rc_id: 'n', rights: '', weight: 1});
		var r2 = brn.inst.install(['b', 'b']);
		brn.inst.describe({pack: 'z', path: d + '/z1', rsrc: 'new', rc_id: 'n', rights: '', weight: 0});
		var r3 = brn.inst.install(['z']);
		var r4 = brn.inst.install(['nothing']);
		brn.console.log(JSON.stringify([r1, r2, r3, r4]));
	)");
	run.res().add("empty", "");
	run.res().add("new", "new");
	run.run();
	EXPECT_EQ((std::vector<std::string> { R"(V8: ["Installation failed",null,null,null])" }), run.script_logs());
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "resource nope - id7 not found"));
	EXPECT_FALSE(fs::exists(_dest + "/missing"));
	EXPECT_EQ(0u, fs::file_size(_dest + "/empty"));
	EXPECT_EQ(0600, mode_of(_dest + "/empty"));
	std::ifstream in(_dest + "/old.txt");
	EXPECT_EQ("new", std::string(std::istreambuf_iterator<char>(in), {}));
	// A non-empty folder is never replaced, and its temporary file goes.
	EXPECT_EQ((std::vector<std::string> { "sub" }), list(_dest + "/full"));
	EXPECT_EQ((std::vector<std::string> { "b1", "empty", "full", "old.txt", "z1" }), list(_dest));
	EXPECT_TRUE(list(_tmp_path).empty());

	const std::vector<float> progress = run.progress();
	// a: 2/6 (missing), 3/6 (empty: at its end only), 3/6 + 4/6 (old.txt), 4/6 + 5/6
	// (full), 6/6 (bad token); b counted twice: 1/2 + 1/2; z: weight 0 gives 1 at the end.
	const std::vector<float> expected = { 2 / 6.f, 3 / 6.f, 4 / 6.f, 4 / 6.f, 5 / 6.f, 5 / 6.f, 1.f, 0.5f, 0.5f, 0.f, 0.f, 1.f };
	ASSERT_EQ(expected.size(), progress.size());
	for (size_t i = 0; i < expected.size(); ++i)
	{
		EXPECT_NEAR(expected [i], progress [i], 1e-6) << i;
	}
}

// Old items go to the Trash with a unique name and an info record; a path
// that is not there counts as erased.
TEST_F(InstallSequenceTest, erases_to_the_trash)
{
	fs::create_directories(_dest + "/olddir/inner");
	std::ofstream(_dest + "/old file.txt") << "old";
	ScriptRun run(R"(
		var d = ')" + _dest + R"(';
		brn.inst.trash({pack: 'p', path: d + '/old file.txt'});
		brn.inst.trash({pack: 'p', path: d + '/olddir/'});
		brn.inst.trash({pack: 'p', path: d + '/missing'});
		brn.console.log(JSON.stringify(brn.inst.install(['p'])));
	)");
	run.run();
	EXPECT_EQ((std::vector<std::string> { "V8: null" }), run.script_logs());
	EXPECT_TRUE(list(_dest).empty());
	const std::string trash = std::string(std::getenv("XDG_DATA_HOME")) + "/Trash";
	bool file_flag = false;
	bool dir_flag = false;
	for (std::string const& name : list(trash + "/files"))
	{
		ASSERT_GT(name.size(), 32u);
		EXPECT_EQ(std::string::npos, name.find_first_not_of("0123456789abcdef", name.size() - 32)) << name;
		if (name.compare(0, 12, "old file.txt") == 0 && name.size() == 44)
		{
			file_flag = true;
			std::ifstream info(trash + "/info/" + name + ".trashinfo");
			const std::string rec((std::istreambuf_iterator<char>(info)), {});
			EXPECT_NE(std::string::npos, rec.find("[Trash Info]\nPath=")) << rec;
			EXPECT_NE(std::string::npos, rec.find("/old%20file.txt\nDeletionDate=")) << rec;
		}
		dir_flag = dir_flag || (name.compare(0, 6, "olddir") == 0 && fs::exists(trash + "/files/" + name + "/inner"));
	}
	EXPECT_TRUE(file_flag);
	EXPECT_TRUE(dir_flag);
	EXPECT_TRUE(run.log().has(Dbg::Level_INFO, "execute_erase : " + _dest + "/missing does not exists"));
}

// A substitution that would never end is refused; the others apply.
TEST_F(InstallSequenceTest, endless_substitutions_are_refused)
{
	ScriptRun run(R"(
		brn.inst.substitute({pattern: 'a', replacement: 'ba'});
		brn.inst.substitute({pattern: '', replacement: 'x'});
		brn.inst.substitute({pattern: '@D@', replacement: ')" + _dest + R"('});
		brn.inst.describe({pack: 'p', path: '@D@/a', rsrc: 'new', rc_id: 'n', rights: '', weight: 1});
		brn.console.log(JSON.stringify(brn.inst.install(['p'])));
		// Each replacement forms the pattern again with the text around it.
		brn.inst.substitute({pattern: 'fz', replacement: 'zzzBfffffff'});
		brn.inst.describe({pack: 'q', path: '@D@/EAfffffzf', rsrc: 'new', rc_id: 'n', rights: '', weight: 1});
		brn.console.log(JSON.stringify(brn.inst.install(['q'])));
	)");
	run.res().add("new", "new");
	run.run();
	EXPECT_EQ((std::vector<std::string> { "V8: null", R"(V8: "Installation failed")" }), run.script_logs());
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "substitution of 'fz' in @D@/EAfffffzf does not end"));
	EXPECT_TRUE(fs::exists(_dest + "/a"));
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "substitution of 'a' by 'ba' refused: it would never end"));
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "substitution of '' by 'x' refused: it would never end"));
}

}  // namespace

namespace
{

// A pack that trashes its earlier bundle: the new one is built beside it and
// takes its place only once whole; when a file of the pack fails or the user
// cancels, the earlier bundle has never moved, the new files and folders go
// and nothing hidden stays behind.
class InstallBundleTest : public InstallSequenceTest
{
protected:
	void SetUp() override
	{
		InstallSequenceTest::SetUp();
		fs::create_directories(_dest + "/B.vst/Contents");
		std::ofstream(_dest + "/B.vst/Contents/old.txt") << "old";
		_trash_before = trash_names();
	}

	// The Trash is the whole test program's: what came since SetUp.
	std::vector<std::string> trash_names() const
	{
		return list(std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/files");
	}

	std::vector<std::string> new_in_trash() const
	{
		std::vector<std::string> names;
		for (std::string const& name : trash_names())
		{
			if (std::find(_trash_before.begin(), _trash_before.end(), name) == _trash_before.end())
			{
				names.push_back(name);
			}
		}
		return names;
	}

	std::vector<std::string> _trash_before;

	// describe lines for the bundle, then an install of pack p and of q.
	std::string script(std::string const& files) const
	{
		return R"(
			var d = ')" + _dest + R"(';
			brn.inst.trash({pack: 'p', path: d + '/B.vst'});
			)" + files + R"(
			brn.inst.describe({pack: 'q', path: d + '/Q/q.txt', rsrc: 'new', rc_id: 'q', rights: 'r', weight: 1});
			var r = brn.inst.install(['p', 'q']);
			brn.console.log(JSON.stringify([r, brn.inst.last_failure()]));
		)";
	}

	void expect_old_bundle_back() const
	{
		EXPECT_EQ((std::vector<std::string> { "B.vst" }), list(_dest));
		EXPECT_EQ((std::vector<std::string> { "Contents" }), list(_dest + "/B.vst"));
		EXPECT_EQ((std::vector<std::string> { "old.txt" }), list(_dest + "/B.vst/Contents"));
		EXPECT_TRUE(new_in_trash().empty());
	}
};

std::string const SUM_NEW = "11507a0e2f5e69d5dfa40a62a1bd7b6ee57e6bcd85c67c9b8431b36fff21c437";

}  // namespace

TEST_F(InstallBundleTest, a_failing_file_puts_the_earlier_bundle_back)
{
	ScriptRun run(script(R"(
		brn.inst.describe({pack: 'p', path: d + '/B.vst/Contents/a.txt', rsrc: 'new', rc_id: 'B/a', rights: 'r', weight: 1});
		brn.inst.describe({pack: 'p', path: d + '/B.vst/Contents/sub/deep/b.txt', rsrc: 'new', rc_id: 'B/b', rights: 'r', weight: 1});
		brn.inst.describe({pack: 'p', path: d + '/B.vst/Contents/c.txt', rsrc: 'nope', rc_id: 'B/c', rights: 'r', weight: 1});
		brn.inst.describe({pack: 'p', path: d + '/B.vst/Contents/d.txt', rsrc: 'new', rc_id: 'B/d', rights: 'r', weight: 1});
	)"));
	run.res().add("new", "new");
	run.run();
	ASSERT_EQ(1u, run.script_logs().size());
	EXPECT_EQ(R"(V8: ["Installation failed","The installer's copy of B/c is missing: download the installer again."])",
		run.script_logs().front());
	expect_old_bundle_back();
	EXPECT_FALSE(run.log().has(Dbg::Level_INFO, "Put back " + _dest + "/B.vst")) << "it never moved";
}

// A cancel that came before the install (the GUI thread handled it while the
// script was busy): nothing moves, the packs do not start, and the run ends
// as cancelled. (A cancel during the copy takes the failure's way back, which
// the test above follows; its timing is the user's, so no test pins it.)
TEST_F(InstallBundleTest, a_cancel_before_the_copy_moves_nothing)
{
	ScriptRun run(R"(
		brn.gui.synchronize();
	)" + script(R"(
		brn.inst.describe({pack: 'p', path: d + '/B.vst/Contents/a.txt', rsrc: 'new', rc_id: 'B/a', rights: 'r', weight: 1});
	)"));
	run.res().add("new", "new");
	run._hook = [](pinst_test::TestEngine& engine, Engine::EventType code, std::vector<std::string> const&) {
		if (code == Engine::EventType_GUI_SYNCHRONIZE)
		{
			engine.request_cancel(0);
		}
		return false;
	};
	run.run();
	ASSERT_EQ(1u, run.script_logs().size());
	EXPECT_EQ(R"(V8: ["Installation cancelled",""])", run.script_logs().front());
	expect_old_bundle_back();
	EXPECT_TRUE(run.progress().empty());
	EXPECT_TRUE(run.log().has(Dbg::Level_ERROR, "Installation cancelled by user"));
	EXPECT_EQ(2, run.engine().get_exit_status()) << "cancelled";
}

// A file whose content does not match its checksum, or that is missing
// while the pack lists a checksum, stops the install before anything moves:
// the earlier bundle stays where it is and no new file appears.
TEST_F(InstallBundleTest, a_damaged_pack_changes_nothing)
{
	const struct
	{
		char const* rsrc;
		char const* says;
	} cases [] = {
		{ "cut", "The installer's copy of B/a is damaged (its checksum does not match): download the installer again." },
		{ "nope", "The installer's copy of B/a is missing: download the installer again." },
	};
	for (auto const& c : cases)
	{
		ScriptRun run(script(R"(
			brn.inst.describe({pack: 'p', path: d + '/B.vst/Contents/n.txt', rsrc: 'new', rc_id: 'B/n', rights: 'r', weight: 1, sha256: ')" + SUM_NEW + R"('});
			brn.inst.describe({pack: 'p', path: d + '/B.vst/Contents/a.txt', rsrc: ')" + std::string(c.rsrc) + R"(', rc_id: 'B/a', rights: 'r', weight: 1, sha256: ')" + SUM_NEW + R"('});
		)"));
		run.res().add("new", "new");
		run.res().add("cut", "ne");
		run.run();
		ASSERT_EQ(1u, run.script_logs().size());
		EXPECT_EQ("V8: [\"Installation failed\",\"" + std::string(c.says) + "\"]", run.script_logs().front());
		expect_old_bundle_back();
		EXPECT_TRUE(run.progress().empty());
		EXPECT_EQ(1, run.engine().get_exit_status());
	}
}

// A complete pack sends the earlier bundle to the Trash under its own name.
TEST_F(InstallBundleTest, a_complete_pack_trashes_the_earlier_bundle)
{
	ScriptRun run(script(R"(
		brn.inst.describe({pack: 'p', path: d + '/B.vst/Contents/a.txt', rsrc: 'new', rc_id: 'B/a', rights: 'r', weight: 1, sha256: ')" + SUM_NEW + R"('});
	)"));
	run.res().add("new", "new");
	run.run();
	EXPECT_EQ((std::vector<std::string> { R"(V8: [null,""])" }), run.script_logs());
	EXPECT_EQ((std::vector<std::string> { "B.vst", "Q" }), list(_dest));
	EXPECT_EQ((std::vector<std::string> { "a.txt" }), list(_dest + "/B.vst/Contents"));
	const std::string trash = std::string(std::getenv("XDG_DATA_HOME")) + "/Trash";
	const std::vector<std::string> trashed = new_in_trash();
	ASSERT_EQ(1u, trashed.size());
	EXPECT_EQ(0u, trashed.front().find("B.vst")) << trashed.front();
	EXPECT_TRUE(fs::exists(trash + "/files/" + trashed.front() + "/Contents/old.txt"));
	std::ifstream info(trash + "/info/" + trashed.front() + ".trashinfo");
	const std::string rec((std::istreambuf_iterator<char>(info)), {});
	EXPECT_NE(std::string::npos, rec.find("Path=" + _dest + "/B.vst\n")) << rec;
	EXPECT_EQ(0, run.engine().get_exit_status());
}

// What runs stopped in the middle left beside the bundle: an unfinished copy
// goes; a whole one, the earlier aside or one trading places, goes to the
// Trash as the bundle it was; names of another form stay.
TEST_F(InstallBundleTest, leftovers_of_interrupted_runs_are_cleared)
{
	const std::string unfinished = _dest + "/.B.vst.new-" + std::string(32, 'a');
	fs::create_directories(unfinished + "/Contents/sub");
	std::ofstream(unfinished + "/Contents/sub/half") << "half";
	fs::create_symlink("/", unfinished + "/Contents/link");
	for (std::string const& whole : { ".B.vst.old-" + std::string(32, 'b'), ".B.vst.swap-" + std::string(32, 'c') })
	{
		fs::create_directories(_dest + "/" + whole + "/Contents");
		std::ofstream(_dest + "/" + whole + "/Contents/" + whole.substr(7, 3) + ".txt") << "whole";
	}
	fs::create_directories(_dest + "/.B.vst.new-short");
	ScriptRun run(script(R"(
		brn.inst.describe({pack: 'p', path: d + '/B.vst/Contents/a.txt', rsrc: 'new', rc_id: 'B/a', rights: 'r', weight: 1});
	)"));
	run.res().add("new", "new");
	run.run();
	EXPECT_EQ((std::vector<std::string> { R"(V8: [null,""])" }), run.script_logs());
	EXPECT_EQ((std::vector<std::string> { ".B.vst.new-short", "B.vst", "Q" }), list(_dest));
	EXPECT_EQ((std::vector<std::string> { "a.txt" }), list(_dest + "/B.vst/Contents"));
	const std::string trash = std::string(std::getenv("XDG_DATA_HOME")) + "/Trash/files/";
	std::vector<std::string> kept;
	for (std::string const& name : new_in_trash())
	{
		EXPECT_EQ(0u, name.find("B.vst")) << name;
		for (std::string const& f : list(trash + name + "/Contents"))
		{
			kept.push_back(f);
		}
	}
	std::sort(kept.begin(), kept.end());
	EXPECT_EQ((std::vector<std::string> { "old.txt", "old.txt", "swa.txt" }), kept);
	EXPECT_TRUE(run.log().has(Dbg::Level_INFO, "An interrupted run left an unfinished copy of " + _dest + "/B.vst as " + unfinished + ": it goes"));
}

// The user's file-creation mask holds for installed files and folders: no
// right is given that the user's own new files would not have.
TEST_F(InstallSequenceTest, rights_follow_the_users_mask)
{
	// In the home the user's mask holds; outside it (a shared root) nobody
	// but the owner writes, whatever the mask lets the group do.
	const struct
	{
		mode_t mask;
		bool home_flag;
		int file;
		int program;
		int dir;
	} cases [] = {
		{ 002, true, 0664, 0775, 0775 },
		{ 022, true, 0644, 0755, 0755 },
		{ 077, true, 0600, 0700, 0700 },
		{ 002, false, 0644, 0755, 0755 },
		{ 077, false, 0600, 0700, 0700 },
	};
	for (auto const& c : cases)
	{
		const mode_t old_mask = ::umask(c.mask);
		const std::string d = (c.home_flag ? std::string(std::getenv("HOME")) + "/dest" : _dest) + "/m" + std::to_string(c.mask);
		ScriptRun run(R"(
			brn.inst.describe({pack: 'p', path: ')" + d + R"(/sub/file', rsrc: 'new', rc_id: 'n', rights: 'r', weight: 1});
			brn.inst.describe({pack: 'p', path: ')" + d + R"(/sub/prog', rsrc: 'new', rc_id: 'n', rights: 'rx', weight: 1});
			brn.console.log(JSON.stringify(brn.inst.install(['p'])));
		)");
		run.res().add("new", "new");
		run.run();
		::umask(old_mask);
		EXPECT_EQ((std::vector<std::string> { "V8: null" }), run.script_logs());
		EXPECT_EQ(c.file, mode_of(d + "/sub/file")) << c.mask << " " << c.home_flag;
		EXPECT_EQ(c.program, mode_of(d + "/sub/prog")) << c.mask << " " << c.home_flag;
		EXPECT_EQ(c.dir, mode_of(d + "/sub")) << c.mask << " " << c.home_flag;
	}
}

// Run as root for a user's home, while a process of that user keeps swapping
// the folder installed into for a link to a folder of root's, the installer
// puts file after file there: the folder outside gains nothing, not even a
// file on its way in.
TEST_F(InstallSequenceTest, run_as_root_it_makes_nothing_outside_the_home_while_its_owner_swaps_the_destination_for_a_link)
{
	if (geteuid() != 0)
	{
		GTEST_SKIP() << "only root installs into another user's home";
	}
	const uid_t user = 65534;
	const std::string home = _dir.file("home");
	fs::create_directories(home + "/a");
	for (std::string const& p : { home, home + "/a" })
	{
		ASSERT_EQ(0, ::chown(p.c_str(), user, user));
	}
	const std::string outside = _dir.file("outside");
	fs::create_directories(outside);
	const plx_test::EnvVar home_var("HOME", home.c_str());
	const int nbr_files = 1000;
	// One install each: a refused one does not end the others.
	std::string script;
	for (int k = 0; k < nbr_files; ++k)
	{
		const std::string pack = "'p" + std::to_string(k) + "'";
		script += "brn.inst.describe({pack: " + pack + ", path: '" + home + "/a/f" + std::to_string(k)
			+ "', rsrc: 'new', rc_id: 'n', rights: 'r', weight: 1});\nbrn.inst.install([" + pack + "]);\n";
	}
	ScriptRun run(script);
	run.res().add("new", std::string(65536, 'n'));
	{
		plx_test::LinkSwapper swapper(home, "a", outside, user);
		run.run();
	}
	EXPECT_EQ(std::vector<std::string> {}, list(outside));
	EXPECT_LT(0u, list(home + "/a").size()) << "the race left the installer no file to put in place";
}
