#pragma once

#include "mppi/editor/AdsrParamMgr.h"
#include "mppi/editor/CopyPasteInterface.h"
#include "mppi/editor/LfoParamMgr.h"

namespace mppi
{
class MasterMgr2;
}

class JxvMainParamMgr;

// What the copy and paste buttons act on: the LFO and envelope control
// values of the selected knob. A paste sets the selected knob's
// sub-controls as the user would turn them, at priority 200, so the host
// sees each as automation. Without a selected knob manager, or before a
// copy, nothing happens.
class CopyPasteModulation : public mppi::CopyPasteInterface
{
public:
	class CopyData
	{
	public:
		float _val = 0;
		bool _valid_flag = false;
	};

	CopyPasteModulation() = default;
	~CopyPasteModulation() override = default;

	void set_master_mgr(mppi::MasterMgr2& master) { _master_ptr = &master; }

	void copy() override;
	void paste() override;

	CopyData const& use_lfo_data(int type) const { return _lfo_arr[type]; }
	CopyData const& use_adsr_data(int type) const { return _adsr_arr[type]; }

private:
	JxvMainParamMgr* find_knob() const;

	mppi::MasterMgr2* _master_ptr = nullptr;
	CopyData _lfo_arr[mppi::LfoParamMgr::ParamType_NBR_ELT];
	CopyData _adsr_arr[mppi::AdsrParamMgr::ParamType_NBR_ELT];
};
