#pragma once

#include "synth/edition2/GuiPart.h"

#include "pengui/BackgroundItem.h"
#include "pengui/BackgroundSplit.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/CtrlGroupSplit.h"

namespace edition2
{

// Placeholder until the panel is built.
class JxvGuiLayout : public GuiPart
{
public:
	int init(JXVarnixGui& gui) { set_gui(gui); return 0; }
	int build() { return 0; }
	void restore() {}
	pengui::BackgroundSplit& use_bks(int i) { return _bks_arr [i]; }
	pengui::BackgroundItem& use_bki(int i) { return _bki_arr [i]; }
	pengui::CtrlGroupSplit& use_cgs(int i) { return _cgs_arr [i]; }
	pengui::CtrlGroupItem& use_cgi(int i) { return _cgi_arr [i]; }

private:
	pengui::BackgroundSplit _bks_arr [3];
	pengui::BackgroundItem _bki_arr [4];
	pengui::CtrlGroupSplit _cgs_arr [6];
	pengui::CtrlGroupItem _cgi_arr [6];
};

} // namespace edition2
