#pragma once

namespace brn::conc
{

// Operation object for AtomicIntOp: v -> (v + addend) modulo the modulus,
// the remainder of the signed division.
template <typename T>
class AioAddMod
{
public:
	AioAddMod(T addend, T mod) : _addend(addend), _mod(mod) {}
	virtual ~AioAddMod() = default;

	T operator()(T v) const { return (v + _addend) % _mod; }

private:
	T _addend;
	T _mod;
};

}  // namespace brn::conc
