#pragma once

#include "mppi/editor/MainParamCtrlListener.h"

class GuiBandCtrlMgr;

// The listener of a band's distortion level: at a level of 0.005 or less
// the distortion is off, and its type and density knobs are dimmed. The
// control manager is borrowed, null until init.
class DistoLvlListener : public mppi::MainParamCtrlListener
{
public:
	static constexpr double OFF_LEVEL = 0.005;

	DistoLvlListener() = default;
	~DistoLvlListener() override = default;

	void init(GuiBandCtrlMgr& mgr) { _mgr_ptr = &mgr; }

	double change_num_val(double val, int priority) override;

	bool is_disto_off() const { return _disto_off_flag; }

private:
	GuiBandCtrlMgr* _mgr_ptr = nullptr;
	bool _disto_off_flag = false;
};
