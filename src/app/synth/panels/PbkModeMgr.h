#pragma once

#include "pengui/MiscMgrInterface.h"

#include <cstdint>

class GuiOscCtrlMgr;

// Watches an oscillator's playback-mode switch: in "Normal" the pots that
// only act in "Sync" (slave transposition, sync and link) are dimmed.
class PbkModeMgr : public pengui::MiscMgrInterface
{
public:
	// Pots 0, 1, 4, 5, 6 and 7 of the control manager.
	static constexpr std::uint32_t SYNC_ONLY_MASK = 243;

	PbkModeMgr() = default;
	~PbkModeMgr() override = default;

	void init(GuiOscCtrlMgr& ctrl_mgr) { _ctrl_mgr_ptr = &ctrl_mgr; }
	std::uint32_t get_mask() const { return _mask; }

	// Nothing before init.
	void misc_change_num_val(double val, int priority) override;
	void misc_spy_message_pre(pengui::MessageInterface const& /*msg*/) override {}
	void misc_spy_message_post(pengui::MessageInterface const& /*msg*/) override {}

private:
	GuiOscCtrlMgr* _ctrl_mgr_ptr = nullptr;
	std::uint32_t _mask = SYNC_ONLY_MASK;
};
