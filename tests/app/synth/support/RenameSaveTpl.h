#pragma once

#include "PresetStLdRig.h"
#include "support/TempEnv.h"

#include "synth/browser/BrowserPresetMgr.h"
#include "synth/browser/BrowserTreeListener.h"
#include "synth/editor/JxvPresetMgr.h"

#include "mppi/host/BtpbFileOp.h"
#include "pengui/EventTranslator.h"
#include "pengui/TextBox.h"
#include "pengui/TreeView.h"
#include "sys/DialogScript.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

namespace plx_test
{

// What a user of either edition does to keep a program under a new name:
// in the browser unfold a bank and double-click one of its programs, type
// a name into the name box of the preset panel, press Save As and name a
// file. The file then holds that program under the new name, in the slot
// of the host's current program, where it plays. The harness H is the
// edition's pane harness; the editor is open.
template <class H>
class RenameSaveTpl
{
public:
	static constexpr int PROGRAM = 3;

	explicit RenameSaveTpl(H& h) : _h(h) {}

	// tree: the browser's tree view, name_tb the preset panel's name box,
	// save_as the browser's save-as button.
	void run(pengui::TreeView& tree, pengui::TextBox& name_tb, pengui::ControlInterface& save_as)
	{
		std::string const new_name = "Kept Under A New Name";
		mppi::BankManager const file_bank = make_part_bank(40, "Stored ");
		std::string const bank_path = _dir.file("Stored.jxv");
		EXPECT_EQ(0, mppi::BtpbFileOp::save_bank(bank_path.c_str(), file_bank));
		BrowserTreeListener& tree_l = _h.gui().use_browser_preset_mgr().use_tree_listener();
		EXPECT_EQ(0, tree_l.set_root_and_rescan(_dir.path()));
		_h.idle();

		// Line 0 is the root folder, line 1 the bank; a press in the bank's
		// indentation unfolds it, its programs follow.
		pengui::Coord2D const origin = tree.use_int_ctrl().get_coord();
		int const line_h = tree.use_int_ctrl().get_line_spacing();
		press(origin + pengui::Coord2D(4, line_h + line_h / 2), 1);
		pengui::Coord2D const line = origin + pengui::Coord2D(60, (2 + PROGRAM) * line_h + line_h / 2);
		press(line, 2);
		// The interpolator takes the DSP part to the program at its first step.
		for (int i = 0; i < 20; ++i)
		{
			std::this_thread::sleep_for(std::chrono::milliseconds(10));
			_h.idle();
		}
		EXPECT_STREQ(name_tb.get_text(), file_bank[PROGRAM].get_name()) << "the loaded program's name shows";

		pengui::Rect const& box = name_tb.get_box();
		press(name_tb.get_coord() + pengui::Coord2D(box.left + 4, box.top + 4), 1);
		EXPECT_TRUE(_h.win().use_text_editor().type_text(new_name, true));
		_h.idle();
		EXPECT_STREQ(name_tb.get_text(), new_name.c_str());

		std::string const saved_path = _dir.file("Renamed.jxv");
		_dialogs.push(sys::DialogScript::Answer { 1, saved_path });
		pengui::Rect const& sa_box = save_as.get_box();
		press(save_as.get_coord() + pengui::Coord2D((sa_box.left + sa_box.right) / 2, (sa_box.top + sa_box.bottom) / 2),
		      1);
		mppi::BankManager saved;
		ASSERT_EQ(0, mppi::BtpbFileOp::load_bank(saved_path.c_str(), saved, nullptr, false));
		ASSERT_EQ(saved.get_nbr_prog(), 12);
		EXPECT_STREQ(saved[0].get_name(), new_name.c_str());
		mppi::ProgramSlot const& loaded = file_bank[PROGRAM];
		ASSERT_EQ(saved[0].get_nbr_param(), loaded.get_nbr_param());
		for (int i = 0; i < loaded.get_nbr_param(); ++i)
		{
			EXPECT_NEAR(saved[0].get_param(i), loaded.get_param(i), 1e-6) << "parameter " << i;
		}
		for (int p = 1; p < saved.get_nbr_prog(); ++p)
		{
			EXPECT_STREQ(saved[p].get_name(), _h.gui().use_preset_mgr().use_bank()[p].get_name()) << p;
		}
	}


private:
	// nbr presses and releases at pos, a double click for 2.
	void press(pengui::Coord2D const& pos, int nbr)
	{
		using Ev = pengui::EventTranslator;
		for (int i = 0; i < nbr; ++i)
		{
			for (Ev::Type type : { Ev::Type_MOTION, Ev::Type_PRESS, Ev::Type_RELEASE })
			{
				Ev::PointerEvent ev;
				ev._type = type;
				ev._button = (type == Ev::Type_MOTION) ? 0 : 1;
				ev._pos = pos;
				_h.win().post_event(ev);
			}
		}
		_h.idle();
		_h.idle();
	}

	H& _h;
	TempDir _dir;
	sys::DialogScript _dialogs;
};

}  // namespace plx_test
