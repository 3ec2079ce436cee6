/*
 * Bundles plain pointers to the services, so an algorithm can reach them through one object. The
 * toolkit never deletes them: they must outlive it and its copies.
 */
#pragma once

namespace mppi
{

class BankManager;
class DspInterface;
class PMorpherCmdInterface;
class PresetMutatorInterface;
class VarnLedMgrDspInterface;

// The services a Varnix algorithm acts on. Holds references only; copies share
// the services.
class VarnToolkit
{
public:
	VarnToolkit() = default;
	VarnToolkit(VarnToolkit const& other) = default;
	VarnToolkit& operator=(VarnToolkit const& other) = default;
	virtual ~VarnToolkit() = default;

	// Leaves the mutator as it was.
	void init(DspInterface& dsp, BankManager& bank, PMorpherCmdInterface& morpher, VarnLedMgrDspInterface& led_mgr);
	// Goes through the other overload for four services, then sets the mutator.
	void init(DspInterface& dsp, BankManager& bank, PMorpherCmdInterface& morpher, PresetMutatorInterface& mutator, VarnLedMgrDspInterface& led_mgr);
	void restore();

	// Null before init and after restore, as for the other accessors.
	PMorpherCmdInterface* use_morpher() const { return _morpher_ptr; }
	DspInterface* use_dsp() const { return _dsp_ptr; }
	BankManager* use_bank() const { return _bank_ptr; }
	// Also null when only the overload without a mutator has run, so callers have to test it.
	PresetMutatorInterface* use_mutator() const { return _mutator_ptr; }
	VarnLedMgrDspInterface* use_led_mgr() const { return _led_mgr_ptr; }

private:
	PMorpherCmdInterface* _morpher_ptr = nullptr;
	DspInterface* _dsp_ptr = nullptr;
	BankManager* _bank_ptr = nullptr;
	PresetMutatorInterface* _mutator_ptr = nullptr;
	VarnLedMgrDspInterface* _led_mgr_ptr = nullptr;
};

}  // namespace mppi
