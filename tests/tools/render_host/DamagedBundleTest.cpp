// A copy of a built bundle with one resource damaged, end to end through the
// render host: the instance opens and plays. A damaged picture costs the
// editor only; a damaged factory bank gives way to another copy of it; the
// log names the file.

#include "BundleRun.h"
#include "lib/brn/zwin/XvfbServer.h"
#include "support/TempEnv.h"
#include "TestPaths.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A namespace of its own: the test sources are compiled together.
namespace damaged_bundle
{

namespace fs = std::filesystem;

// The bundle's resources copied, its shared object hard-linked where it
// can be (a symbolic link would lead the plug-in back to the bundle it
// comes from): the copy is a bundle of its own.
std::string copy_bundle(std::string const& bundle, std::string const& dir)
{
	fs::path const src(bundle);
	fs::path const dst = fs::path(dir) / src.filename();
	fs::create_directories(dst / "Contents" / "x86_64-linux");
	fs::copy_file(src / "Contents" / "Info.plist", dst / "Contents" / "Info.plist");
	fs::copy(src / "Contents" / "Resources", dst / "Contents" / "Resources", fs::copy_options::recursive);
	for (fs::directory_entry const& e : fs::directory_iterator(src / "Contents" / "x86_64-linux"))
	{
		fs::path const to = dst / "Contents" / "x86_64-linux" / e.path().filename();
		std::error_code err;
		fs::create_hard_link(e.path(), to, err);
		if (err)
		{
			fs::copy_file(e.path(), to);
		}
	}
	return dst.string();
}

void damage(std::string const& path, std::string const& how)
{
	if (how == "empty")
	{
		fs::resize_file(path, 0);
	}
	else if (how == "one byte")
	{
		fs::resize_file(path, 1);
	}
	else if (how == "cut")
	{
		fs::resize_file(path, fs::file_size(path) / 2);
	}
}

// "LEVEL message" of the log's warnings and errors, in order, from the
// plug-in's log file in the home folder of a run.
std::vector<std::string> log_warnings(std::string const& home)
{
	std::vector<std::string> lines;
	std::ifstream in(home + "/XDG_STATE_HOME/Brantel Plexivo VST.log.txt");
	std::string line;
	while (std::getline(in, line))
	{
		std::vector<std::string> f;
		std::stringstream ss(line);
		std::string field;
		while (std::getline(ss, field, '\t'))
		{
			f.push_back(field);
		}
		if (f.size() > 5 && (f[4] == "WARNING" || f[4] == "ERROR"))
		{
			lines.push_back(f[4] + " " + f[5]);
		}
	}
	return lines;
}

bool in_order(std::vector<std::string> const& lines, std::vector<std::string> const& needles)
{
	auto it = lines.begin();
	for (std::string const& n : needles)
	{
		it = std::find(it, lines.end(), n);
		if (it == lines.end())
		{
			return false;
		}
		++it;
	}
	return true;
}

double wav_peak(std::string const& path)
{
	SF_INFO info {};
	SNDFILE* f = sf_open(path.c_str(), SFM_READ, &info);
	if (f == nullptr)
	{
		return -1;
	}
	std::vector<float> buf(size_t(info.frames) * size_t(info.channels));
	sf_readf_float(f, buf.data(), info.frames);
	sf_close(f);
	double p = 0;
	for (float x : buf)
	{
		p = std::isfinite(x) ? std::max(p, double(std::fabs(x))) : 1e9;
	}
	return p;
}

std::string read_text(std::string const& path)
{
	std::ifstream in(path);
	std::stringstream ss;
	ss << in.rdbuf();
	return ss.str();
}

TEST(DamagedBundle, the_instance_plays_and_only_a_damaged_picture_keeps_the_editor_shut)
{
	plx_test::XvfbServer server;
	if (!server.start("1024x768x24"))
	{
		GTEST_SKIP() << "Xvfb is not installed (scripts/setup.sh installs it): the editor test is skipped.";
	}
	plx_test::DisplayOverride display(server.get_name());
	struct Case
	{
		char const* bundle;
		char const* file;  // under Contents/Resources
		char const* how;
		// In the log, "%R" for the copy's resources folder; the editor is
		// refused with the picture's own reason.
		std::vector<std::string> lines;
	};
	auto const pic_lines = [] (std::string const& name) {
		std::string const why = "Apic header truncated. Name = " + name;
		return std::vector<std::string> { "ERROR Editor pictures not loaded, the editor stays shut: " + why,
		                                  "ERROR Editor not opened: " + why };
	};
	auto const bank_lines = [] (std::string const& file, std::string const& why, std::string const& other) {
		return std::vector<std::string> { "WARNING Factory bank %R" + file + " not read: " + why + ".",
		                                  "WARNING Factory bank read from %R" + other + " in place of %R" + file + "." };
	};
	std::string const s = "btpb/static_presets.btpb";
	std::string const d = "btpb/default_preset_bank.btpb";
	for (Case const& c : {
		Case { PLX_BUNDLE, "apic2/fd_37.apic", "empty", pic_lines("fd_37") },
		Case { PLX_BUNDLE, "apic2/fd_37.apic", "one byte", pic_lines("fd_37") },
		Case { PLX_BUNDLE2, "apic2/fc_01_0.apic", "empty", pic_lines("fc_01_0") },
		Case { PLX_BUNDLE, s.c_str(), "cut", bank_lines(s, "its bank is damaged (code -1007)", d) },
		Case { PLX_BUNDLE, d.c_str(), "empty", bank_lines(d, "it is missing or empty (code -1)", s) },
		Case { PLX_BUNDLE2, d.c_str(), "cut", bank_lines(d, "its bank is damaged (code -1007)", s) } })
	{
		std::string const what = std::string(fs::path(c.bundle).filename()) + ": " + c.file + " " + c.how;
		SCOPED_TRACE(what);
		plx_test::TempDir dir;
		std::string const bundle = copy_bundle(c.bundle, dir.path());
		std::string const rsc = bundle + "/Contents/Resources/";
		damage(rsc + c.file, c.how);
		std::vector<std::string> lines = c.lines;
		for (std::string& line : lines)
		{
			for (size_t pos = line.find("%R"); pos != std::string::npos; pos = line.find("%R"))
			{
				line.replace(pos, 2, rsc);
			}
		}

		plx_test::TempDir home;
		bool const pic_flag = (std::string(c.file).rfind("apic2/", 0) == 0);
		std::string const wav = dir.file("out.wav");
		ASSERT_EQ(plx_test::render_bundle_at_home(home.path(), bundle, { "--seconds", "1", "--out", wav }, dir.file("out.txt"),
		                                     dir.file("err.txt")), 0) << read_text(dir.file("err.txt"));
		double const peak = wav_peak(wav);
		EXPECT_GT(peak, 0.01);
		EXPECT_LT(peak, 1.0);
		if (! pic_flag)
		{
			EXPECT_TRUE(in_order(log_warnings(home.path()), lines)) << ::testing::PrintToString(log_warnings(home.path()));
		}

		// The editor is refused for a picture; a bank read from another
		// copy serves the editor as well.
		std::string const script = dir.file("editor.txt");
		std::ofstream(script) << "wait 50\n";
		int const editor_ret = plx_test::render_bundle_at_home(home.path(), bundle, { "--editor", script }, dir.file("editor_out.txt"),
		                                                  dir.file("editor_err.txt"));
		std::string const editor_err = read_text(dir.file("editor_err.txt"));
		if (pic_flag)
		{
			EXPECT_NE(editor_ret, 0);
			EXPECT_NE(editor_err.find("the plug-in's editor did not open"), std::string::npos) << editor_err;
			EXPECT_TRUE(in_order(log_warnings(home.path()), lines)) << ::testing::PrintToString(log_warnings(home.path()));
		}
		else
		{
			EXPECT_EQ(editor_ret, 0) << editor_err;
		}
	}
}

// With every copy of the factory bank damaged there is no instance, and the
// log names the files.
TEST(DamagedBundle, without_a_factory_bank_that_reads_there_is_no_instance_and_the_log_names_each_copy)
{
	plx_test::TempDir dir;
	std::string const bundle = copy_bundle(PLX_BUNDLE, dir.path());
	std::string const rsc = bundle + "/Contents/Resources/";
	for (char const* file : { "btpb/static_presets.btpb", "btpb/default_preset_bank.btpb", "banks/Plexivo Factory.jxv" })
	{
		damage(rsc + file, "cut");
	}
	plx_test::TempDir home;
	EXPECT_NE(plx_test::render_bundle_at_home(home.path(), bundle, { "--info" }, dir.file("out.txt"), dir.file("err.txt")), 0);
	EXPECT_NE(read_text(dir.file("err.txt")).find("returned no VST 2 effect"), std::string::npos) << read_text(dir.file("err.txt"));
	std::vector<std::string> const lines = log_warnings(home.path());
	EXPECT_TRUE(in_order(lines, {
		"WARNING Factory bank " + rsc + "btpb/static_presets.btpb not read: its bank is damaged (code -1007).",
		"WARNING Factory bank " + rsc + "btpb/default_preset_bank.btpb not read: its bank is damaged (code -1007).",
		"WARNING BtpbFileOp::load_bank the bank file " + rsc + "banks/Plexivo Factory.jxv is refused: it is shorter than its header says (code -1009).",
		"ERROR std::exception &e catched : 'No factory bank read: " + rsc + "btpb/static_presets.btpb, " + rsc
			+ "btpb/default_preset_bank.btpb, " + rsc + "banks/Plexivo Factory.jxv'" })) << ::testing::PrintToString(lines);
}

}  // namespace damaged_bundle
