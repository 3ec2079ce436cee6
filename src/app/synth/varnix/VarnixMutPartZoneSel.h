#pragma once

#include "mppi/varnix/VarnixZoneInterface.h"

// The synthesizer's parts for the part mutation, those of the preset codec:
// key 0 both oscillators, keys 1 to 3 sections of the voice, key 4 the stereo
// section with the sixteen mix gains, keys 5 to 8 the four effect bands. The
// tempo and the settings outside every part are never mutated.
class VarnixMutPartZoneSel : public mppi::VarnixZoneInterface
{
public:
	static constexpr int NBR_ZONES = 9;

	VarnixMutPartZoneSel() = default;
	~VarnixMutPartZoneSel() override = default;

protected:
	// Ranges beyond the zone's size are cut.
	void do_get_zone(int key, basic::Subset& zone) const override;
};
