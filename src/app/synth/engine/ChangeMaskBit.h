#pragma once

#include "mppi/host/NotifiedInterface.h"

#include <cstdint>

// Raises one bit of its owner's change mask when notified: a plain write,
// for notifiers that run on the owner's own thread (a voice's copies of its
// parameters, on the audio thread).
class ChangeMaskBit : public mppi::NotifiedInterface
{
public:
	ChangeMaskBit() = default;
	ChangeMaskBit(ChangeMaskBit const&) = delete;
	ChangeMaskBit& operator=(ChangeMaskBit const&) = delete;
	~ChangeMaskBit() override = default;

	// 0 <= bit < 32; the mask must outlive this.
	void set_mask(uint32_t& mask, int bit);

	// mppi::NotifiedInterface
	void notify(mppi::NotifierInterface& src) override;

private:
	uint32_t* _mask_ptr = nullptr;
	uint32_t _bit = 0;
};
