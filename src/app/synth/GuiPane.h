#pragma once

#include "synth/GuiPaneBrowser.h"
#include "synth/GuiPaneLayout.h"
#include "synth/GuiPart.h"
#include "synth/PaneMgrBkgItemPic.h"
#include "synth/PaneMgrInterface.h"

#include <cstdint>

namespace pengui
{
class CtrlGroupSplit;
}

// The centre pane manager: hangs the shown pane's control tree into the
// window's centre (control-group split 3) and switches the centre's
// background. Pane 0 is the preset browser; the pane shown stays for the
// editor's life.
class GuiPane : public GuiPart, public PaneMgrInterface
{
public:
	static constexpr int NBR_PANE = 1;

	GuiPane() = default;

	int init(JXVarnixGui& gui);
	// After the window layout's build; shows the first pane.
	int build();

	int get_nbr_pane() const override { return NBR_PANE; }
	// Outside 0 .. get_nbr_pane() - 1, nothing happens.
	void show_pane(int pane) override;

	// The user level, for the panes that show more to experts.
	void set_ui_level_expert(bool expert_flag);
	bool is_ui_level_expert() const { return _expert_flag; }

	void connect_tree_browser();
	void disconnect_trees();
	static void empty_tree(pengui::CtrlGroupSplit& split);

	int get_cur_pane() const { return _cur_pane; }
	GuiPaneLayout& use_pane_layout() { return _pane_layout; }
	GuiPaneBrowser& use_pane_browser() { return _pane_browser; }
	PaneMgrBkgItemPic& use_bkg_item_pic() { return _bkg_item_pic; }

private:
	void do_show_pane(int pane);

	GuiPaneLayout _pane_layout;
	GuiPaneBrowser _pane_browser;
	PaneMgrBkgItemPic _bkg_item_pic;
	std::int32_t _cur_pane = -1;
	bool _expert_flag = false;
};
