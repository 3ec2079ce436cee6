/*
 * Keeps one bit per oscillator control and dims the controls whose bit is set. Every mask change
 * redraws all bound pots, and bit k belongs to entry k of _pot_arr.
 */
#include "synth/panels/GuiOscCtrlMgr.h"

#include "pengui/PotInterface.h"

#include <cstddef>

void GuiOscCtrlMgr::init(pengui::PotInterface& slave_coarse, pengui::PotInterface& slave_fine,
                         pengui::PotInterface& master_coarse, pengui::PotInterface& master_fine,
                         pengui::PotInterface& sync_speed, pengui::PotInterface& sync_pos,
                         pengui::PotInterface& pitch_link, pengui::PotInterface& speed_link,
                         pengui::PotInterface& auto_gain)
{
	// The order fixes the bit numbers: sync_speed is entry 4, so offset 4 sets bit 0x10.
	_pot_arr = { &slave_coarse, &slave_fine, &master_coarse, &master_fine, &sync_speed, &sync_pos,
	             &pitch_link, &speed_link, &auto_gain };
	// Clears the bits without redrawing; the pots follow at the next update_display.
	_mask = 0;
}

void GuiOscCtrlMgr::set_ctrl_transparent(int offset, bool flag)
{
	// An offset out of range is ignored, which also keeps the shift valid.
	if (offset < 0 || offset >= CtrlOffset_NBR_ELT)
	{
		return;
	}
	std::uint32_t const bit = 1u << offset;
	set_mask(flag ? (_mask | bit) : (_mask & ~bit));
}

void GuiOscCtrlMgr::set_all_ctrl_transparent(bool flag)
{
	// Bits outside ALL_MASK keep their value.
	set_mask(flag ? (_mask | ALL_MASK) : (_mask & ~ALL_MASK));
}

void GuiOscCtrlMgr::set_mask(std::uint32_t mask)
{
	_mask = mask;
	update_display();
}

void GuiOscCtrlMgr::update_display()
{
	for (int k = 0; k < CtrlOffset_NBR_ELT; ++k)
	{
		pengui::PotInterface* const pot_ptr = _pot_arr [std::size_t(k)];
		// Entries still null are skipped.
		if (pot_ptr != nullptr)
		{
			pot_ptr->set_transparency(((_mask >> k) & 1) != 0 ? DIMMED : 1.0f);
			pot_ptr->refresh_display();
		}
	}
}
