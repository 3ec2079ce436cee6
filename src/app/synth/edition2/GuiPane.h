#pragma once

#include "synth/PaneMgrBkgItemPic.h"
#include "synth/PaneMgrInterface.h"
#include "synth/edition2/GuiPaneBrowser.h"
#include "synth/edition2/GuiPaneLayout.h"
#include "synth/edition2/GuiPart.h"

#include <cstdint>

namespace edition2
{

// The centre pane manager: hangs the shown pane's control tree into the
// window layout's centre split and switches the centre's background. Pane 0,
// the preset browser, is the only one; it stays for the editor's life.
// Its destructor touches neither the editor nor the window layout.
class GuiPane : public GuiPart, public PaneMgrInterface
{
public:
	static constexpr int NBR_PANE = 1;
	// The browser's height in the centre split.
	static constexpr std::int32_t CG_H_BROWSER_PANE = 250;
	// The background of pane 0; pane n shows the n-th picture after it.
	static constexpr char const* FIRST_BKG_PIC_NAME = "bkg_57";

	GuiPane() = default;

	int init(JXVarnixGui& gui);
	// After the window layout's build; shows the first pane.
	int build();

	int get_nbr_pane() const override { return NBR_PANE; }
	// Outside 0 .. get_nbr_pane() - 1, and for the pane shown, nothing
	// happens.
	void show_pane(int pane) override;

	// The user level, for the panes that show more to experts.
	void set_ui_level_expert(bool expert_flag);
	bool is_ui_level_expert() const { return _expert_flag; }

	void connect_tree_browser();
	void disconnect_trees();

	int get_cur_pane() const { return _cur_pane; }
	GuiPaneLayout& use_pane_layout() { return _pane_layout; }
	GuiPaneBrowser& use_pane_browser() { return _pane_browser; }
	PaneMgrBkgItemPic& use_bkg_item_pic() { return _bkg_item_pic; }

private:
	pengui::CtrlGroupSplit& use_centre() const;

	GuiPaneLayout _pane_layout;
	GuiPaneBrowser _pane_browser;
	PaneMgrBkgItemPic _bkg_item_pic;
	std::int32_t _cur_pane = -1;
	bool _expert_flag = false;
};

} // namespace edition2
