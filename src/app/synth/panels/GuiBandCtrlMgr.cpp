/*
 * Keeps two independent reasons for dimming a band's pots and redraws them from both combined.
 * Switching the band off leaves the listeners' bits alone, so switching it on again brings back
 * the dimming they had asked for.
 */
#include "synth/panels/GuiBandCtrlMgr.h"

#include "pengui/PotInterface.h"

#include <cstddef>

void GuiBandCtrlMgr::init(pengui::PotInterface& delay, pengui::PotInterface& cutoff, pengui::PotInterface& res,
                          pengui::PotInterface& fatness, pengui::PotInterface& dist_lvl, pengui::PotInterface& dist_type,
                          pengui::PotInterface& dist_dens, pengui::PotInterface& gain, pengui::PotInterface& pan)
{
	// The order must match CtrlOffset, because an offset serves both as array position and as bit
	// number.
	_pot_arr = { &delay, &cutoff, &res, &fatness, &dist_lvl, &dist_type, &dist_dens, &gain, &pan };
}

void GuiBandCtrlMgr::set_ctrl_transparent(int offset, bool flag)
{
	if (offset < 0 || offset >= CtrlOffset_NBR_ELT)
	{
		return;
	}
	std::uint32_t const bit = 1u << offset;
	// Dimming CtrlOffset_RES, bit 2, turns mask 0 into 4; clearing it leaves the other bits as
	// they were.
	_transp_mask = flag ? (_transp_mask | bit) : (_transp_mask & ~bit);
	update_display();
}

void GuiBandCtrlMgr::set_activity(bool active_flag)
{
	_inactive_mask = active_flag ? 0 : ALL_MASK;
	update_display();
}

void GuiBandCtrlMgr::update_display()
{
	std::uint32_t const mask = _transp_mask | _inactive_mask;
	for (int k = 0; k < CtrlOffset_NBR_ELT; ++k)
	{
		pengui::PotInterface* const pot_ptr = _pot_arr [std::size_t(k)];
		if (pot_ptr == nullptr)
		{
			continue;
		}
		pot_ptr->set_transparency(((mask >> k) & 1) != 0 ? DIMMED : 1.0f);
		pot_ptr->refresh_display();
	}
}
