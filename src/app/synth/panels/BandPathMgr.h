#pragma once

#include "synth/panels/GuiPart.h"

#include "pengui/MiscMgrInterface.h"

// Hung on a band-routing flip-flop's listener. The routing picture follows
// the flags when the effect pane hears of a new routing, not on each
// change, so the manager itself does nothing.
class BandPathMgr : public pengui::MiscMgrInterface, public GuiPart
{
public:
	BandPathMgr() = default;
	~BandPathMgr() override = default;

	int init(JxvGuiHostInterface& gui)
	{
		set_gui(gui);
		return 0;
	}

	void misc_change_num_val(double /*val*/, int /*priority*/) override {}
	void misc_spy_message_pre(pengui::MessageInterface const& /*msg*/) override {}
	void misc_spy_message_post(pengui::MessageInterface const& /*msg*/) override {}
};
