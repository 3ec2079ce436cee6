#pragma once

// Where a modulated parameter sets the shared mutation rules of its
// modulation settings while the parameters register, by parameter index
// (indices outside the sink's range are ignored).
class MutationRuleSinkInterface
{
public:
	virtual ~MutationRuleSinkInterface() = default;

	void setup_mutator_default_lfo_per(int index) { do_setup_mutator_default_lfo_per(index); }
	void setup_mutator_default_lfo_amp(int index) { do_setup_mutator_default_lfo_amp(index); }
	void setup_mutator_default_adsr_amp(int index) { do_setup_mutator_default_adsr_amp(index); }
	void setup_mutator_default_adsr_time(int index) { do_setup_mutator_default_adsr_time(index); }

private:
	virtual void do_setup_mutator_default_lfo_per(int index) = 0;
	virtual void do_setup_mutator_default_lfo_amp(int index) = 0;
	virtual void do_setup_mutator_default_adsr_amp(int index) = 0;
	virtual void do_setup_mutator_default_adsr_time(int index) = 0;
};
