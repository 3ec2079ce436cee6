#include "synth/panels/PbkModeMgr.h"

#include "synth/panels/GuiOscCtrlMgr.h"

void PbkModeMgr::misc_change_num_val(double val, int /*priority*/)
{
	if (_ctrl_mgr_ptr == nullptr)
	{
		return;
	}
	std::uint32_t const cur = _ctrl_mgr_ptr->get_mask();
	// Only a value below one half is "Normal"; NaN counts as "Sync".
	bool const normal = (val < 0.5);
	_ctrl_mgr_ptr->set_mask(normal ? (cur | _mask) : (cur & ~_mask));
}
