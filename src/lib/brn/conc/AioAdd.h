#pragma once

namespace brn::conc
{

// Operation object for AtomicIntOp: v -> v + addend.
template <typename T>
class AioAdd
{
public:
	explicit AioAdd(T addend) : _addend(addend) {}
	virtual ~AioAdd() = default;

	T operator()(T v) const { return v + _addend; }

private:
	T _addend;
};

}  // namespace brn::conc
