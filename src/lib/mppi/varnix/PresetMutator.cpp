/*
 * Fills a target program by passing source values through a list of rules; the whole-program form
 * is the range form over 0..N - 1.
 */
#include "mppi/varnix/PresetMutator.h"

#include "mppi/host/ProgramSlot.h"

#include <algorithm>

namespace mppi
{

template <int N>
void PresetMutator<N>::do_mutate(ProgramSlot& dst, ProgramSlot const& src, float amount)
{
	do_mutate(dst, src, amount, 0, N);
}

template <int N>
void PresetMutator<N>::do_mutate(ProgramSlot& dst, ProgramSlot const& src, float amount, int first, int count)
{
	if (count <= 0 || first < 0)
	{
		return;
	}
	// The smallest bound wins: first 1200 and count 100 stop at 1216, or earlier if a program is
	// shorter.
	const long end = std::min({long(first) + count, long(N), long(dst.get_nbr_param()), long(src.get_nbr_param())});
	for (long i = first; i < end; ++i)
	{
		ParamMutatorInterface* rule_ptr = _mutator_list._mutator_arr[size_t(i)].get();
		if (rule_ptr != nullptr)
		{
			dst.set_param(int(i), rule_ptr->mutate(src.get_param(int(i)), amount));
		}
	}
}

template class PresetMutator<1216>;

}  // namespace mppi
