#pragma once

#include "synth/panels/GuiPart.h"

#include "pengui/BackgroundItem.h"
#include "pengui/BackgroundSplit.h"
#include "pengui/CtrlGroupItem.h"
#include "pengui/CtrlGroupSplit.h"

#include <array>

// The editor window's two trees. Panels put their controls into the
// control-group items; control-group item 3 is hung nowhere, so what goes
// into it is never drawn nor reached. Control-group split 3 is the centre,
// filled by the centre pane manager.
class JxvGuiLayout : public GuiPart
{
public:
	static constexpr int NBR_BKS = 2;
	static constexpr int NBR_BKI = 3;
	static constexpr int NBR_CGS = 4;
	static constexpr int NBR_CGI = 4;

	JxvGuiLayout() = default;
	// The children go before their splits, which would otherwise leave them
	// climbing to a dead father.
	~JxvGuiLayout() override;

	int init(JXVarnixGui& gui);
	// Needs the editor's pictures.
	int build();

	// Indices are not checked.
	pengui::BackgroundSplit& use_bks(int i) { return _bks_arr [i]; }
	pengui::BackgroundItem& use_bki(int i) { return _bki_arr [i]; }
	pengui::CtrlGroupSplit& use_cgs(int i) { return _cgs_arr [i]; }
	pengui::CtrlGroupItem& use_cgi(int i) { return _cgi_arr [i]; }

private:
	std::array<pengui::BackgroundSplit, NBR_BKS> _bks_arr;
	std::array<pengui::BackgroundItem, NBR_BKI> _bki_arr;
	std::array<pengui::CtrlGroupSplit, NBR_CGS> _cgs_arr;
	std::array<pengui::CtrlGroupItem, NBR_CGI> _cgi_arr;
};
