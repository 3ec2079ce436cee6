#pragma once

#include "synth/editor/gui_tree_fnc.h"

#include "pengui/BackgroundItem.h"
#include "pengui/BackgroundSplit.h"
#include "pengui/Coord2D.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/CtrlGroupSplit.h"
#include "pengui/WindowInterface.h"

#include <array>

// What the editions' window layouts hold alike: the background tree and the
// control-group tree, as arrays of splits and items of the edition's sizes;
// split 0 of each is the root the window shows. The edition builds the
// trees. Main thread.
template <int BKS, int BKI, int CGS, int CGI>
class JxvGuiLayoutTpl
{
public:
	static constexpr int NBR_BKS = BKS;
	static constexpr int NBR_BKI = BKI;
	static constexpr int NBR_CGS = CGS;
	static constexpr int NBR_CGI = CGI;

	JxvGuiLayoutTpl() = default;
	JxvGuiLayoutTpl(JxvGuiLayoutTpl const&) = delete;
	JxvGuiLayoutTpl& operator=(JxvGuiLayoutTpl const&) = delete;
	// The children go before their splits, which would otherwise leave them
	// climbing to a dead father.
	virtual ~JxvGuiLayoutTpl()
	{
		for (auto& split : _cgs_arr)
		{
			gui_tree_empty(split);
		}
		for (auto& split : _bks_arr)
		{
			gui_tree_empty(split);
		}
	}

	// Makes both roots the window's, at its origin.
	void install(pengui::WindowInterface& win)
	{
		win.set_background_root(_bks_arr [0]);
		_bks_arr [0].refresh_coord(pengui::Coord2D(0, 0));
		win.set_ctrl_group_root(_cgs_arr [0]);
		_cgs_arr [0].refresh_coord(pengui::Coord2D(0, 0));
	}

	// Indices are not checked.
	pengui::BackgroundSplit& use_bks(int i) { return _bks_arr [i]; }
	pengui::BackgroundItem& use_bki(int i) { return _bki_arr [i]; }
	pengui::CtrlGroupSplit& use_cgs(int i) { return _cgs_arr [i]; }
	pengui::CtrlGroupItem& use_cgi(int i) { return _cgi_arr [i]; }

protected:
	std::array<pengui::BackgroundSplit, NBR_BKS> _bks_arr;
	std::array<pengui::BackgroundItem, NBR_BKI> _bki_arr;
	std::array<pengui::CtrlGroupSplit, NBR_CGS> _cgs_arr;
	std::array<pengui::CtrlGroupItem, NBR_CGI> _cgi_arr;
};
