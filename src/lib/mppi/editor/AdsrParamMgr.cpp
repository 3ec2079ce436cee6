/*
 * Forwards unit changes to the four time slots and, on deselection, hides the control and boxes of
 * every slot.
 */
#include "mppi/editor/AdsrParamMgr.h"

namespace mppi
{

void AdsrParamMgr::change_time_unit(TimeUnit const& tu)
{
	for (int type : {ParamType_ATK, ParamType_DCY, ParamType_SUS_TIME, ParamType_RLS})
	{
		change_time_unit_of(type, tu);
	}
}

void AdsrParamMgr::deselect()
{
	for (int type = 0; type < ParamType_NBR_ELT; ++type)
	{
		hide_ctrl(type);
		hide_boxes(type);
	}
}

}  // namespace mppi
