#include "pengui/headless/WindowImpl.h"

#include "sys/DialogScript.h"
#include "sys/DirectorySelector.h"
#include "sys/ModalScope.h"

#include "pengui/SetTimer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

// Sees whether the toolkit's modal flag is up while the panel runs.
class ModalProbe : public sys::DialogScript
{
public:
	int present_directory(sys::DirectorySelector const&, std::string& path) override
	{
		_modal_flag = pengui::WindowInterface::is_mode_modal();
		path = "/chosen";
		return 1;
	}
	bool _modal_flag = false;
};

TEST(DialogModal, ToolkitFlagIsUpOnlyWhileTheDialogRuns)
{
	pengui::headless::WindowImpl win(pengui::Coord2D(16, 16));
	ModalProbe probe;
	sys::DirectorySelector sel;
	EXPECT_EQ(sel.select_directory(), 0);
	EXPECT_TRUE(probe._modal_flag);
	EXPECT_FALSE(pengui::WindowInterface::is_mode_modal());
	EXPECT_EQ(sel.get_dir_path(), "/chosen");
}

// A timer of a window that runs what the test gives it.
class Tick : public pengui::MessageHandlerInterface
{
public:
	Tick(pengui::headless::WindowImpl& win) : _win(win)
	{
		pengui::SetTimer set(*this, 0.1f, _id);
		_win.send_message(set);
	}
	int send_message(pengui::MessageInterface&) override
	{
		if (_fnc)
		{
			_fnc();
		}
		return 0;
	}
	void fire() { _win.fire_timer(_id); }
	pengui::headless::WindowImpl& _win;
	int _id = -1;
	std::function<void()> _fnc;
};

// A question asked by one editor holds that editor only: while it shows, the
// host's event loop serves the other editors, which go on; a dialog outside
// any editor holds them all.
TEST(DialogModal, ADialogHoldsTheEditorThatAskedOnly)
{
	pengui::headless::WindowImpl win_a(pengui::Coord2D(16, 16));
	pengui::headless::WindowImpl win_b(pengui::Coord2D(16, 16));
	Tick tick_a(win_a);
	Tick tick_b(win_b);
	std::vector<std::string> seen;
	auto probe = [&] (char const* who) {
		return [&seen, who] { seen.push_back(std::string(who) + (pengui::WindowInterface::is_mode_modal() ? " held" : " free")); };
	};
	tick_b._fnc = probe("b");
	bool nested_flag = false;
	tick_a._fnc = [&] {
		if (nested_flag)
		{
			probe("a nested")();
			return;
		}
		sys::ModalScope question;
		probe("a asking")();
		tick_b.fire();
		nested_flag = true;
		tick_a.fire();
		nested_flag = false;
		seen.push_back(std::string("window a ") + (win_a.is_modal() ? "held" : "free") + ", b " + (win_b.is_modal() ? "held" : "free"));
	};
	tick_a.fire();
	tick_a._fnc = probe("a after");
	tick_a.fire();
	tick_b.fire();
	{
		sys::ModalScope outside;
		tick_a.fire();
		tick_b.fire();
	}
	tick_b.fire();
	const std::vector<std::string> want {
		"a asking held", "b free", "a nested held", "window a held, b free",
		"a after free", "b free",
		"a after held", "b held",
		"b free",
	};
	EXPECT_EQ(want, seen);
}

// The editor closed while its question shows: the question's end finds
// nothing to release.
TEST(DialogModal, AnEditorClosedDuringItsQuestion)
{
	auto win_a = std::make_unique<pengui::headless::WindowImpl>(pengui::Coord2D(16, 16));
	pengui::headless::WindowImpl win_b(pengui::Coord2D(16, 16));
	Tick tick_a(*win_a);
	bool b_held_flag = true;
	Tick tick_b(win_b);
	tick_b._fnc = [&] { b_held_flag = pengui::WindowInterface::is_mode_modal(); };
	tick_a._fnc = [&] {
		sys::ModalScope question;
		win_a.reset();
	};
	tick_a.fire();
	tick_b.fire();
	EXPECT_FALSE(b_held_flag);
	EXPECT_FALSE(pengui::WindowInterface::is_mode_modal());
}

}  // namespace
