#pragma once

#include "mppi/editor/ModPanelMgrBase.h"

namespace mppi
{

// The envelope panel of one knob, twin of the LFO panel: its envelope
// sub-parameters' controls are in the panel's groups only while the knob is
// selected.
class AdsrParamMgr : public ModPanelMgrBase
{
public:
	enum ParamType
	{
		ParamType_AMT = 0,
		ParamType_SLOT_1,
		ParamType_ATK,
		ParamType_DCY,
		ParamType_SUS_TIME,
		ParamType_SUS_LVL,
		ParamType_RLS,
		ParamType_VELO,

		ParamType_NBR_ELT
	};

	AdsrParamMgr() : ModPanelMgrBase(ParamType_NBR_ELT, "AdsrParamMgr") {}
	~AdsrParamMgr() override = default;

	// True when the knob has an envelope amount.
	bool has_mod() const { return get_index(ParamType_AMT) >= 0; }
	// The four times follow the unit.
	void change_time_unit(TimeUnit const& tu);
	void change_time_unit_for_param(ParamType type, TimeUnit const& tu) { change_time_unit_of(type, tu); }

	void deselect() override;
};

}  // namespace mppi
