#pragma once

#include "mppi/editor/ModPanelMgrBase.h"

namespace mppi
{

// The LFO panel of one knob: its LFO sub-parameters' controls are in the
// panel's groups only while the knob is selected.
class LfoParamMgr : public ModPanelMgrBase
{
public:
	enum ParamType
	{
		ParamType_PER = 0,
		ParamType_DEPTH,
		ParamType_WF,
		ParamType_SH,
		ParamType_SMOOTH,
		ParamType_RESYNC,
		ParamType_FADE_IN,
		ParamType_SLOT_7,
		ParamType_SLOT_8,

		ParamType_NBR_ELT
	};

	LfoParamMgr() : ModPanelMgrBase(ParamType_NBR_ELT, "LfoParamMgr") {}
	~LfoParamMgr() override = default;

	// When cleared, deselect leaves the text boxes in their groups.
	void show_text_boxes_on_select(bool flag) { _show_tb_flag = flag; }

	// True when the knob has an LFO period or amount.
	bool has_mod() const;
	// Period and fade-in delay follow the unit.
	void change_time_unit(TimeUnit const& tu);
	void change_time_unit_sub_param(TimeUnit const& tu, ParamType type) { change_time_unit_of(type, tu); }

	void deselect() override;

private:
	bool _show_tb_flag = true;
};

}  // namespace mppi
