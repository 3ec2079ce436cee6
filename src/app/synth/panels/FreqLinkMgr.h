#pragma once

#include "synth/panels/GuiPart.h"

#include "pengui/MiscMgrInterface.h"

// The misc manager of the global effect pane's frequency-link flip-flop. It only
// holds the editor: the link's effect on the bands reaches the editor as
// the parameter's own notification.
class FreqLinkMgr : public pengui::MiscMgrInterface, public GuiPart
{
public:
	FreqLinkMgr() = default;
	~FreqLinkMgr() override = default;

	void init(JxvGuiHostInterface& gui) { set_gui(gui); }

	void misc_change_num_val(double /*val*/, int /*priority*/) override {}
	void misc_spy_message_pre(pengui::MessageInterface const& /*msg*/) override {}
	void misc_spy_message_post(pengui::MessageInterface const& /*msg*/) override {}
};
