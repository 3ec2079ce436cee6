/*
 * Each notification ORs one preset bit into the owner's mask, and does nothing before set_mask.
 */
#include "synth/engine/ChangeMaskBit.h"

void ChangeMaskBit::set_mask(uint32_t& mask, int bit)
{
	_mask_ptr = &mask;
	_bit = uint32_t(1) << bit;
}

void ChangeMaskBit::notify(mppi::NotifierInterface& /*src*/)
{
	if (_mask_ptr != nullptr)
	{
		*_mask_ptr |= _bit;
	}
}
