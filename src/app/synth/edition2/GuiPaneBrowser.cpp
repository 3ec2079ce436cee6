/*
 * Runs the preset browser pane in two phases: init() stores the host, binds the shared controls
 * and prepares the sample listeners, then build() skins the controls and places them in the pane
 * layout. The sample pictures are added through the do_build_sample_ctrls() hook and later show
 * the states given to do_set_osc_status().
 */
#include "synth/edition2/GuiPaneBrowser.h"

#include "synth/browser/BrowserPresetMgr.h"
#include "synth/presets/BankFileNode.h"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/JxvGuiHostInterface.h"
#include "synth/edition2/JxvGuiCtrlSetup.h"

#include "pengui/CtrlGroupItem.h"

namespace edition2
{

namespace
{

// A program's notes fill as many lines as the pane shows; a negative MIDI
// modulation count names no source.
constexpr BankFileNode::InfoRule _info_rule { GuiPaneBrowser::NOTES_TB_N, true };

}  // namespace

GuiPaneBrowser::GuiPaneBrowser()
:	GuiPaneBrowserCommon(NOTES_TB_N, FONT_ID, FONT_COLOR)
{
}

GuiPaneBrowser::~GuiPaneBrowser()
{
	// The pictures are destroyed after this body, so they have to leave the longer-lived group
	// here. Without a group there is nothing to undo.
	if (pengui::CtrlGroupItem* const group_ptr = use_group_ptr())
	{
		for (SampleCtrlBundle& bundle : _spl_ctrl_arr)
		{
			group_ptr->erase(bundle._status_pl);
		}
	}
}

GuiPaneLayout* GuiPaneBrowser::use_pane_layout() const
{
	// build() takes this edition's layout only.
	return static_cast<GuiPaneLayout*>(use_layout_ptr());
}

int GuiPaneBrowser::init(JxvGuiHostInterface& gui)
{
	set_gui(gui);
	gui.use_browser_preset_mgr().use_tree_listener().use_bank_file_tree().set_info_rule(_info_rule);
	bind_ctrls(gui, ROOT_TB_MAX_LEN);
	for (int osc = 0; osc < NBR_OSC; ++osc)
	{
		_spl_ctrl_arr[size_t(osc)]._status_listener.init(gui, GuiPaneOscSplListener::Kind_PIC, osc);
	}
	return 0;
}

int GuiPaneBrowser::build(GuiPaneLayout& layout)
{
	JxvGuiCtrlSetup& setup = _gui_ptr->use_ctrl_setup();
	setup.setup_pb_145(_load_pb);
	setup.setup_pb_147(_save_pb);
	setup.setup_pb_146(_save_as_pb);
	setup.setup_pb_158(_autoscan_pb);
	setup.setup_pb_144(_refresh_pb);
	setup.setup_ff_04(_synth_ff);
	setup.setup_ff_04(_sample_ff);
	setup.setup_ff_04(_midi_ff);
	setup.setup_ff_04(_filter_ff);
	place_ctrls(layout, places_of<GuiPaneBrowser>(), make_tree_look());
	return 0;
}

BrowserTreeLook GuiPaneBrowser::make_tree_look() const
{
	JxvGuiHostInterface const& gui = *_gui_ptr;
	// The view's width less the scroll bar and the left margin: 300 - 16 - 5 = 279.
	const int tree_w = BROWSE_VIEW_W - SB_CTRL_W - TREE_CTRL_OFFSET_X;
	// The values are matched to the members by position, so their order must follow
	// BrowserTreeLook. With a view height of 210, the down pictures get y offsets of -200 and
	// -201, and the tree is 279 by 205, placed at (23, 31). The offset (280, -5) added to that
	// place gives (303, 26), which is back at the top of the view.
	return BrowserTreeLook {
		browser_pic_at(gui, "sb_01_up_0", -2, 0),
		browser_pic_at(gui, "sb_01_up_1", -2, -1),
		browser_pic_at(gui, "sb_01_dwn_0", -2, 10 - BROWSE_VIEW_H),
		browser_pic_at(gui, "sb_01_dwn_1", -2, 9 - BROWSE_VIEW_H),
		gui.get_pic("sb_01_hnd_0"),
		BROWSE_VIEW_H - 18, pengui::Rect(0, 0, SB_CTRL_W, SB_CTRL_H),
		browser_pic_at(gui, "tv_01_fol", 12, -2), browser_pic_at(gui, "tv_01_exp", 10, -1), 12,
		FONT_ID, TREE_CTRL_LINE_H, TREE_SEL_COLOR,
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
	_gui_ptr->use_ctrl_setup().setup_pl_02(bundle._status_pl);
	// Links both ways: the picture reports to its listener, and the listener is told which picture
	// it serves.
	bundle._status_pl.push_back_listener(&bundle._status_listener);
	bundle._status_listener.set_ci(bundle._status_pl);
	bundle._status_pl.set_rel_coord(pengui::Coord2D(OSC_SAMPLE_STATE_CTRL_X_ARR[size_t(osc)], OSC_SAMPLE_STATE_CTRL_Y));
	group.push_back(bundle._status_pl);
}

void GuiPaneBrowser::do_set_osc_status(SplStatus status, int osc)
{
	// Oscillators outside the array are ignored: 0 and 1 pass, while -1 and 2 change nothing.
	if (osc >= 0 && osc < NBR_OSC)
	{
		browser_show_spl_status(_spl_ctrl_arr[size_t(osc)]._status_pl, status);
	}
}

} // namespace edition2
