#pragma once

#include "synth/panels/GuiPart.h"

#include "pengui/CtrlGroupItem.h"
#include "pengui/CtrlGroupSplit.h"

#include <array>

// The control-group tree of the centre's pane: the centre pane manager hangs
// split 0 into the window's centre, and the browser puts its controls into
// item 0. Split 1 is hung nowhere.
class GuiPaneLayout : public GuiPart
{
public:
	enum CgiType
	{
		CgiType_BROWSER = 0,
		CgiType_SPARE = 1
	};

	static constexpr int NBR_CGS = 2;
	static constexpr int NBR_CGI = 2;

	GuiPaneLayout() = default;
	~GuiPaneLayout() override;

	int init(JxvGuiHostInterface& gui);
	int build();
	// browser_w: the browser item's width, that of the edition's centre.
	int build(int browser_w);

	// Indices are not checked.
	pengui::CtrlGroupSplit& use_cgs(int i) { return _cgs_arr [i]; }
	pengui::CtrlGroupItem& use_cgi(CgiType t) { return _cgi_arr [t]; }

private:
	std::array<pengui::CtrlGroupSplit, NBR_CGS> _cgs_arr;
	std::array<pengui::CtrlGroupItem, NBR_CGI> _cgi_arr;
};
