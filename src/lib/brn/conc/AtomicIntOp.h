#pragma once

#include "brn/sys/Interlocked.h"

namespace brn::conc
{

// Applies an operation object to an integer through a compare-exchange loop.
// The loop relies on compare-exchange returning the exchange value on failure,
// which differs from the value read for every operation used (+1, -1, mod > 1).
class AtomicIntOp
{
public:
	template <typename T, typename Op>
	static void exec(T volatile& target, Op const& op, T& val_old, T& val_new)
	{
		T res;
		do
		{
			val_old = target;
			val_new = op(val_old);
			res = sys::Interlocked::compare_exchange_int64(target, val_new, val_old);
		}
		while (res != val_old);
	}

	template <typename T, typename Op>
	static T exec_new(T volatile& target, Op const& op)
	{
		T val_old;
		T val_new;
		exec(target, op, val_old, val_new);
		return val_new;
	}

	AtomicIntOp() = delete;
};

}  // namespace brn::conc
