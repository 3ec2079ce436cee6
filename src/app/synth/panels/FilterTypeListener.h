#pragma once

#include "mppi/editor/MainParamCtrlListener.h"

class GuiBandCtrlMgr;

namespace jx_lib
{
class FilterTypeCtrl;
}

// The listener of a band's filter type: shows the value on the filter-type
// control and dims the resonance knob for the types without resonance
// ("LP STD 6dB", "HP STD 6dB", "Ring Mod") and the fatness knob for those
// without an auxiliary setting (the two notches). Both are borrowed and null
// until init; a bit is touched only when its condition changes.
class FilterTypeListener : public mppi::MainParamCtrlListener
{
public:
	FilterTypeListener() = default;
	~FilterTypeListener() override = default;

	void init(jx_lib::FilterTypeCtrl& ctrl, GuiBandCtrlMgr& mgr);

	double change_num_val(double val, int priority) override;
	double change_num_val_auto(double val, int priority) override;
	double change_num_val_user(double val, int priority) override;

	// The dimming of the value alone, without the base's work.
	void update_pot(double val);
	void update_res_pot(int type);
	void update_fat_pot(int type);

	bool is_no_res() const { return _no_res_flag; }
	bool is_no_fat() const { return _no_fat_flag; }

	// round(29 v), halves up.
	static int conv_val_to_type(double val);

private:
	void show_on_ctrl(double val);

	jx_lib::FilterTypeCtrl* _ctrl_ptr = nullptr;
	GuiBandCtrlMgr* _mgr_ptr = nullptr;
	bool _no_res_flag = false;
	bool _no_fat_flag = false;
};
