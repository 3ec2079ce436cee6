/*
 * Fills and clears the set of service pointers that a toolkit hands out.
 */
#include "mppi/varnix/VarnToolkit.h"

namespace mppi
{

void VarnToolkit::init(DspInterface& dsp, BankManager& bank, PMorpherCmdInterface& morpher, VarnLedMgrDspInterface& led_mgr)
{
	_morpher_ptr = &morpher;
	_dsp_ptr = &dsp;
	_bank_ptr = &bank;
	_led_mgr_ptr = &led_mgr;
}

void VarnToolkit::init(DspInterface& dsp, BankManager& bank, PMorpherCmdInterface& morpher, PresetMutatorInterface& mutator, VarnLedMgrDspInterface& led_mgr)
{
	init(dsp, bank, morpher, led_mgr);
	_mutator_ptr = &mutator;
}

// Assigning a fresh toolkit nulls all five pointers, the mutator included.
void VarnToolkit::restore()
{
	*this = VarnToolkit();
}

}  // namespace mppi
