#pragma once

namespace basic
{

// N elements stored in place, built in index order with T's default
// constructor (value-initialised: plain numbers start at 0). Indexes are not
// checked. When one constructor throws, those already built are destroyed in
// reverse order, as for any array member.
template <class T, long N>
class Array
{
	static_assert(N > 0, "an Array holds at least one element");

public:
	static constexpr long _length = N;

	// "()" rather than "{}": same value-initialisation, but g++ 12 does not
	// unwind a braced array member when an element's constructor throws.
	Array() : _elt_arr() {}

	T& operator[](long pos) { return _elt_arr[pos]; }
	T const& operator[](long pos) const { return _elt_arr[pos]; }

	static constexpr long size() { return N; }
	T* data() { return _elt_arr; }
	T const* data() const { return _elt_arr; }

private:
	T _elt_arr[N];
};

}  // namespace basic
