/*
 * Checks the order in which DesktopPresenter offers a dialog to its ways of showing it. Each way
 * is a presenter with an optional availability test; the first that is available and answers 0 or
 * more ends the search, -1 passes the dialog on, and a plain fallback answers when nothing is
 * left. Some tests pass Stubs as the ways, the others use the standard order and steer it through
 * PATH and the bus address.
 */
#include "sys/sys_linux/DesktopPresenter.h"

#include "sys/DirectorySelector.h"
#include "sys/FileSelector.h"
#include "support/EnvVar.h"
#include "support/TempEnv.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace
{

using plx_test::EnvVar;

using B = sys::SimpleMessageBox;

// Answers as told and counts its calls.
class Stub : public B::Presenter
{
public:
	explicit Stub(int answer, std::string path = std::string()) : _answer(answer), _path(std::move(path)) {}
	int present(std::string const&, std::string const&, B::Type, int) override { ++_nbr; return _answer; }
	int present_file(sys::FileSelectorImpl::Mode, sys::FileSelector const&, std::string const&, std::string const&,
	                 std::string& path) override
	{
		++_nbr;
		// path is written only with answer 1, which lets the tests see it kept on a cancel or a
		// failure.
		path = (_answer == 1) ? _path : path;
		return _answer;
	}
	int present_directory(sys::DirectorySelector const&, std::string& path) override
	{
		++_nbr;
		path = (_answer == 1) ? _path : path;
		return _answer;
	}
	int _answer;
	std::string _path;
	int _nbr = 0;
};

TEST(DesktopPresenter, UnavailableAndFailingWaysHandTheDialogOn)
{
	Stub absent(0);
	Stub failing(-1);
	Stub chooser(1, "/picked");
	Stub after(1, "/never");
	sys::DesktopPresenter desktop({
		{ &absent, [] { return false; } },
		{ &failing, nullptr },
		{ &chooser, [] { return true; } },
		{ &after, nullptr },
	});
	sys::DirectorySelector dir;
	std::string path;
	EXPECT_EQ(desktop.present_directory(dir, path), 1);
	EXPECT_EQ(path, "/picked");
	// An unavailable way is not called at all, while failing was tried once and gave -1.
	EXPECT_EQ(absent._nbr, 0);
	EXPECT_EQ(failing._nbr, 1);
	EXPECT_EQ(after._nbr, 0);

	// A cancel is an answer: it goes no further.
	chooser._answer = 0;
	path = "kept";
	EXPECT_EQ(desktop.present_directory(dir, path), 0);
	EXPECT_EQ(path, "kept");
	EXPECT_EQ(after._nbr, 0);
}

TEST(DesktopPresenter, WhenEveryWayFailsThePlainOneAnswers)
{
	Stub failing(-1);
	sys::DesktopPresenter desktop({ { &failing, nullptr } });
	// The fallback answers a two-button question with its default button: 1 here, 0 in the next
	// line. For a panel it answers cancel.
	EXPECT_EQ(desktop.present("t", "m", B::Type_OK_CANCEL, 1), 1);
	EXPECT_EQ(desktop.present("t", "m", B::Type_YES_NO, 0), 0);
	sys::FileSelector sel;
	std::string path = "kept";
	EXPECT_EQ(desktop.present_file(sys::FileSelectorImpl::Mode_SAVE, sel, "/", "x", path), 0);
	EXPECT_EQ(path, "kept");
	EXPECT_EQ(failing._nbr, 3);
}

// The standard order on a desktop without a bus: zenity when installed,
// kdialog next, then the window presenter.
TEST(DesktopPresenter, StandardOrderTakesTheFirstInstalledProgram)
{
	EnvVar bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
	plx_test::TempDir bin;
	// Writes or overwrites a program that only exits with code. Programs added after desktop was
	// made must still be found, so PATH has to be searched for each dialog.
	auto add_program = [&bin] (char const* name, int code) {
		std::ofstream f(bin.file(name));
		f << "#!/bin/sh\nexit " << code << "\n";
		f.close();
		chmod(bin.file(name).c_str(), 0755);
	};
	EnvVar path("PATH", bin.path().c_str());
	Stub window(1);
	sys::DesktopPresenter desktop(&window);

	// bin is still empty, so the dialog reaches the window.
	EXPECT_EQ(desktop.present("t", "m", B::Type_YES_NO, 0), 1);
	EXPECT_EQ(window._nbr, 1);

	add_program("kdialog", 1);
	EXPECT_EQ(desktop.present("t", "m", B::Type_YES_NO, 0), 1);
	add_program("zenity", 0);
	// Answer 0 can only be zenity's, as kdialog and the window would both give 1.
	EXPECT_EQ(desktop.present("t", "m", B::Type_YES_NO, 0), 0);
	EXPECT_EQ(window._nbr, 1);

	// A program that breaks hands over to the next.
	add_program("zenity", 9);
	EXPECT_EQ(desktop.present("t", "m", B::Type_YES_NO, 0), 1);
	EXPECT_EQ(window._nbr, 1);
	add_program("kdialog", 9);
	// Changed to 0 so that the window's answer can be told from the 1 it gave before.
	window._answer = 0;
	EXPECT_EQ(desktop.present("t", "m", B::Type_YES_NO, 0), 0);
	EXPECT_EQ(window._nbr, 2);
}

TEST(DesktopPresenter, WithoutAnyWayThePlainPresenterAnswers)
{
	EnvVar bus("DBUS_SESSION_BUS_ADDRESS", nullptr);
	plx_test::TempDir bin;
	EnvVar path("PATH", bin.path().c_str());
	sys::DesktopPresenter desktop(nullptr);
	EXPECT_EQ(desktop.present("t", "m", B::Type_OK_CANCEL, 1), 1);
	// A single-button box answers 1 even with default 0.
	EXPECT_EQ(desktop.present("t", "m", B::Type_OK, 0), 1);
}

// An unreachable bus means no portal: the next way shows the dialog.
TEST(DesktopPresenter, ABusWithoutPortalIsPassedOver)
{
	plx_test::TempDir bin;
	// The socket path lies in a fresh folder where nothing listens, so connecting fails.
	EnvVar bus("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + bin.file("no-bus")).c_str());
	EnvVar path("PATH", bin.path().c_str());
	Stub window(1, "/w");
	sys::DesktopPresenter desktop(&window);
	sys::DirectorySelector dir;
	std::string chosen;
	EXPECT_EQ(desktop.present_directory(dir, chosen), 1);
	EXPECT_EQ(chosen, "/w");
}

}  // namespace
