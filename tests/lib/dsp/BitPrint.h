#pragma once

#include <cstdint>
#include <cstring>

namespace plx_test
{

// FNV-1a over the exact bits of a run of values: the figures of a result that
// must stay the same bit for bit when its computation is reorganised.
class BitPrint
{
public:
	template <class T>
	void add(T const* ptr, long nbr)
	{
		unsigned char const* b = reinterpret_cast<unsigned char const*>(ptr);
		const size_t len = sizeof(T) * size_t(nbr);
		for (size_t i = 0; i < len; ++i)
		{
			_h = (_h ^ b[i]) * 0x100000001b3ULL;
		}
	}
	uint64_t get() const { return _h; }

private:
	uint64_t _h = 0xcbf29ce484222325ULL;
};

}  // namespace plx_test
