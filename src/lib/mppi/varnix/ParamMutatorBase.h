#pragma once

#include "mppi/varnix/ParamMutatorInterface.h"

#include <cstdint>

namespace mppi
{

// The rule's own pseudo-random generator, a linear congruential one started
// from 1, so mutation is reproducible from the rule's creation. Rules derive
// from it as a virtual base: one rule object, one generator.
class ParamMutatorBase : public ParamMutatorInterface
{
public:
	ParamMutatorBase() = default;
	~ParamMutatorBase() override = default;

	// Next value in 0..1.
	float draw();
	// Seeds the generator; the seed is kept to 31 bits.
	void set_seed(uint64_t seed) { _state = seed & STATE_MASK; }
	uint64_t get_state() const { return _state; }

	// Index of the notch nearest to val (ties: the lower one), moved by a
	// random step of -m..+m with m = ceil(amount x nbr) and kept within the
	// list. Draws once.
	int step_notch(double val, float amount, const double notch_arr[], int nbr);

	// The decision draw against the threshold: whether the rule changes the
	// value. A rule works out its plain value only then: most values stay.
	bool decide(float threshold) { return ! (draw() > threshold); }

	// Index of the notch nearest to val in an ascending list, as the first
	// of the list's nearest; ties keep the lower index.
	static int find_nearest_notch(double val, const double notch_arr[], int nbr);

private:
	static constexpr uint64_t STATE_MASK = 0x7FFFFFFFULL;

	// From notch k back to the first as near to val.
	static int first_as_near(double val, const double notch_arr[], int k);

	uint64_t _state = 1;
};

}  // namespace mppi
