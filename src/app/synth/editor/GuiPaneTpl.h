#pragma once

#include "synth/editor/PaneMgrBkgItemPic.h"
#include "synth/editor/PaneMgrInterface.h"

#include <cstdint>

namespace pengui
{
class CtrlGroupSplit;
}

// An edition's centre pane manager: hangs the shown pane's control tree into
// the window layout's centre split and switches the centre's background.
// Pane 0, the preset browser, is the only one; it stays for the editor's
// life. The destructor touches neither the editor nor the window layout.
//
// E gives the edition's types: Part (its panel base), Root (its editor root),
// Layout (the pane layout), Browser; and its values: CENTRE_CGS (the window
// layout's centre split), CG_H_BROWSER_PANE (the browser's extent there) and
// FIRST_BKG_PIC_NAME (the background of pane 0; pane n shows the n-th
// picture after it).
template <class E>
class GuiPaneTpl
:	public E::Part
,	public PaneMgrInterface
{
public:
	typedef typename E::Root Root;
	typedef typename E::Layout Layout;
	typedef typename E::Browser Browser;

	static constexpr int NBR_PANE = 1;

	GuiPaneTpl() = default;

	int init(Root& gui);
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
	Layout& use_pane_layout() { return _pane_layout; }
	Browser& use_pane_browser() { return _pane_browser; }
	PaneMgrBkgItemPic& use_bkg_item_pic() { return _bkg_item_pic; }

private:
	pengui::CtrlGroupSplit& use_centre() const;

	Layout _pane_layout;
	Browser _pane_browser;
	PaneMgrBkgItemPic _bkg_item_pic;
	std::int32_t _cur_pane = -1;
	bool _expert_flag = false;
};
