#pragma once

#include "synth/panels/GuiPart.h"

#include "mppi/hidden/HPGuiMgrInterface.h"
#include "mppi/hidden/HPMetaControlList.h"
#include "pengui/MessageHandlerInterface.h"

#include <memory>

namespace mppi
{
class HPGuiMgr;
class HPMainMgrInterface;
}

// The editor's end of the hidden parameters: one hidden meta control per
// hidden parameter, and the hand-over that moves their controls. A change
// reported on the editor's thread moves the control at once; one from any
// other thread waits in the DSP part's box for the editor's fast timer, so
// the audio thread never touches a control nor this manager.
class JxvHPGuiMgr : public mppi::HPGuiMgrInterface, public GuiPart
{
public:
	static constexpr int NBR_PARAM = 3656;

	JxvHPGuiMgr();
	~JxvHPGuiMgr() override;

	// On the editor's thread. Throws std::bad_cast when the DSP part is not
	// the synthesizer's.
	int init(JxvGuiHostInterface& gui);

	// Indices outside 0 .. NBR_PARAM - 1, and entries no panel connected,
	// are ignored; so is everything before init.
	void set_param(int index, float norm_val) override;
	int get_nbr_param() const override { return NBR_PARAM; }
	// Hidden parameters of the DSP part; valid after init.
	mppi::NormalizedParamInterface& use_param_ref(int index) override;
	mppi::NormalizedParamInterface const& use_param_ref(int index) const override;

	mppi::HPMetaControlList& use_hp_mcl() { return _hp_mcl; }
	// Shows the changes other threads reported; the fast timer calls it.
	void show_pending();

private:
	class TimerClient : public pengui::MessageHandlerInterface
	{
	public:
		explicit TimerClient(JxvHPGuiMgr& mgr) : _mgr(mgr) {}
		int send_message(pengui::MessageInterface& msg) override;
	private:
		JxvHPGuiMgr& _mgr;
	};

	mppi::HPMainMgrInterface* _src_ptr = nullptr;
	mppi::HPMetaControlList _hp_mcl;
	std::unique_ptr<mppi::HPGuiMgr> _relay_uptr;
	TimerClient _timer_client { *this };
};
