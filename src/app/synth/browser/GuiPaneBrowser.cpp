/*
 * Skins and places the browser controls held by the common base, and adds a status layer and a
 * name box for each of the two oscillators. init() has to run before build(), since it stores the
 * gui that the building steps dereference. build() hands the layout to place_ctrls() in the base,
 * which calls back do_build_sample_ctrls() to append the sample displays to the same group. Later
 * status and file name updates reach those displays by oscillator index.
 */
#include "synth/browser/GuiPaneBrowser.h"

#include "synth/editor/GuiConstants.h"
#include "synth/editor/JxvGuiHostInterface.h"
#include "synth/editor/JxvGuiCtrlSetup.h"

#include "basic/str_fnc.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/MacRoman.h"
#include "sys/FileOp.h"

namespace
{

char const _no_sample_0[] = "<No selected sample>";
// Zero-terminated because it is passed as a bare pointer, with no length.
char const _path_separators_0[] = { sys::FileOp::FILE_DELIMITER, sys::FileOp::FILE_DELIMITER_ALT, '\0' };

}  // namespace

GuiPaneBrowser::GuiPaneBrowser()
:	GuiPaneBrowserCommon(NOTES_TB_N, GuiConstants::BROWSER_FONT, FONT_COLOR)
{
}

GuiPaneBrowser::~GuiPaneBrowser()
{
	// Null if the pane was never built. The bundles have to leave the group here: they are members
	// of this class, so they are already destroyed when the base destructor removes its own
	// controls.
	if (pengui::CtrlGroupItem* const group_ptr = use_group_ptr())
	{
		for (SampleCtrlBundle& bundle : _spl_ctrl_arr)
		{
			group_ptr->erase(bundle._status_pl);
			group_ptr->erase(bundle._name_tb);
		}
	}
}

int GuiPaneBrowser::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	bind_ctrls(gui, ROOT_TB_MAX_LEN);
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		SampleCtrlBundle& bundle = _spl_ctrl_arr[size_t(osc)];
		// The two listeners of a bundle share the oscillator number and differ only in kind.
		bundle._status_listener.init(gui, GuiPaneOscSplListener::Kind_PIC, osc);
		bundle._name_listener.init(gui, GuiPaneOscSplListener::Kind_TEXT_BOX, osc);
	}
	return 0;
}

int GuiPaneBrowser::build(GuiPaneLayout& layout)
{
	JxvGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
	setup.setup_pb_226(_load_pb);
	setup.setup_pb_228(_save_pb);
	setup.setup_pb_227(_save_as_pb);
	setup.setup_pb_247(_autoscan_pb);
	setup.setup_pb_197(_refresh_pb);
	setup.setup_ff_67(_synth_ff);
	setup.setup_ff_68(_sample_ff);
	setup.setup_ff_69(_midi_ff);
	setup.setup_ff_70(_filter_ff);
	place_ctrls(layout, places_of<GuiPaneBrowser>(), make_tree_look());
	return 0;
}

BrowserTreeLook GuiPaneBrowser::make_tree_look() const
{
	JxvGuiHostInterface const& gui = *_gui_ptr;
	// 375 - 37 - 5 = 333, the width left beside the scroll bar and the left margin; the height
	// below is 364 - 5 = 359.
	const int tree_w = BROWSE_VIEW_W - SB_CTRL_W - TREE_CTRL_OFFSET_X;
	return BrowserTreeLook {
		gui.get_pic("sb_02_up_0"), gui.get_pic("sb_02_up_1"), gui.get_pic("sb_02_dwn_0"), gui.get_pic("sb_02_dwn_1"),
		gui.get_pic("sb_02_hnd_0"), 320, pengui::Rect(1, 0, SB_CTRL_W - 1, SB_CTRL_H),
		browser_pic_at(gui, "tv_01_fol", 12, -1), browser_pic_at(gui, "tv_01_exp", 10, 0), 12,
		GuiConstants::BROWSER_FONT, TREE_CTRL_LINE_H, TREE_SEL_COLOR,
		pengui::Coord2D(tree_w, BROWSE_VIEW_H - TREE_CTRL_OFFSET_Y),
		pengui::Coord2D(tree_w + 1, -TREE_CTRL_OFFSET_Y),
		pengui::Coord2D(BROWSE_VIEW_X + TREE_CTRL_OFFSET_X, BROWSE_VIEW_Y + TREE_CTRL_OFFSET_Y)
	};
}

void GuiPaneBrowser::do_build_sample_ctrls(pengui::CtrlGroupItem& group)
{
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		build_sample_ctrl(osc, group);
	}
}

void GuiPaneBrowser::build_sample_ctrl(int osc, pengui::CtrlGroupItem& group)
{
	SampleCtrlBundle& bundle = _spl_ctrl_arr[size_t(osc)];
	_gui_ptr->use_ctrl_setup().setup_pl_10(bundle._status_pl);
	// Passed by address, which holds as long as the pane does: the bundles sit in a fixed array
	// that never reallocates.
	bundle._status_pl.push_back_listener(&bundle._status_listener);
	bundle._status_listener.set_ci(bundle._status_pl);
	bundle._status_pl.set_rel_coord(pengui::Coord2D(OSC_SAMPLE_STATE_CTRL_X, OSC_SAMPLE_STATE_CTRL_Y_ARR[size_t(osc)]));
	group.push_back(bundle._status_pl);

	init_tb(bundle._name_tb, OSC_SAMPLE_STATE_TB_W, OSC_SAMPLE_STATE_TB_H);
	bundle._name_tb.push_back_listener(&bundle._name_listener);
	bundle._name_listener.set_ci(bundle._name_tb);
	bundle._name_tb.set_rel_coord(pengui::Coord2D(OSC_SAMPLE_STATE_TB_X, OSC_SAMPLE_STATE_TB_Y_ARR[size_t(osc)]));
	group.push_back(bundle._name_tb);
}

void GuiPaneBrowser::do_set_osc_status(SplStatus status, int osc)
{
	// An oscillator index other than 0 or 1 is ignored.
	if (osc >= 0 && osc < NBR_OSC)
	{
		browser_show_spl_status(_spl_ctrl_arr[size_t(osc)]._status_pl, status);
	}
}

void GuiPaneBrowser::do_set_osc_sample_filename(const char* path_0, int osc)
{
	if (osc < 0 || osc >= NBR_OSC)
	{
		return;
	}
	pengui::TextBox& tb = _spl_ctrl_arr[size_t(osc)]._name_tb;
	// Null stands for no sample; an empty path takes the other branch.
	if (path_0 == nullptr)
	{
		tb.set_text(_no_sample_0);
	}
	else
	{
		std::string path = sys::FileOp::conv_path_port_to_sys(path_0);
		tweak_spl_path_for_display(path);
		// Shortening comes last, so that the limit of 30 applies to the MacRoman text, one byte
		// per character, after the folder part has been tweaked.
		path = basic::compact_string_for_display(pengui::MacRoman::from_system(path), OSC_SAMPLE_NAME_MAX_LEN,
		                                         _path_separators_0);
		tb.set_text(path.c_str());
	}
	tb.refresh_display();
}
