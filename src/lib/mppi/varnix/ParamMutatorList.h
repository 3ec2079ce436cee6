#pragma once

#include "basic/SharedPtr.h"
#include "mppi/varnix/ParamMutatorInterface.h"

#include <array>

namespace mppi
{

// One rule per parameter number; the owner writes the slots directly, usually
// sharing one rule among many of them.
template <int N>
class ParamMutatorList
{
public:
	static constexpr int NBR_PARAM = N;
	typedef basic::SharedPtr<ParamMutatorInterface> MutatorSPtr;

	virtual ~ParamMutatorList() = default;

	std::array<MutatorSPtr, N> _mutator_arr;
};

}  // namespace mppi
