/*
 * Picks the slots that follow a time unit and those hidden on deselection. Controls go in a first
 * pass, boxes in a second that the flag can skip.
 */
#include "mppi/editor/LfoParamMgr.h"

namespace mppi
{

bool LfoParamMgr::has_mod() const
{
	return get_index(ParamType_PER) >= 0 || get_index(ParamType_DEPTH) >= 0;
}

void LfoParamMgr::change_time_unit(TimeUnit const& tu)
{
	change_time_unit_of(ParamType_PER, tu);
	change_time_unit_of(ParamType_FADE_IN, tu);
}

void LfoParamMgr::deselect()
{
	for (int type = 0; type < ParamType_NBR_ELT; ++type)
	{
		hide_ctrl(type);
	}
	if (_show_tb_flag)
	{
		for (int type = 0; type < ParamType_NBR_ELT; ++type)
		{
			hide_boxes(type);
		}
	}
}

}  // namespace mppi
