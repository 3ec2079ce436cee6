/*
 * Stores the elements as packed bits and walks the active ones in rising order. Changes go through
 * byte masks, while start() and next() both rely on find_from(), which skips empty bytes whole.
 */
#include "basic/Subset.h"

namespace basic
{

void Subset::set_nbr_elt(long n)
{
	_nbr_elt = n;
	// Rounded up to whole bytes: 10 elements take 2.
	_bit_arr.assign(static_cast<size_t>((n + 7) / 8), 0);
}

bool Subset::is_active(long i) const
{
	return ((_bit_arr[i >> 3] >> (i & 7)) & 1) != 0;
}

void Subset::set_elt(long i, bool active)
{
	const auto mask = static_cast<uint8_t>(1 << (i & 7));
	if (active)
	{
		_bit_arr[i >> 3] |= mask;
	}
	else
	{
		_bit_arr[i >> 3] &= static_cast<uint8_t>(~mask);
	}
}

// Needs nbr >= 1, as the masks are built from the last element. For first = 3 and nbr = 10, last
// is 12: byte 0 gets mask 0xF8 and byte 1 gets 0x1F.
void Subset::set_range(long first, long nbr, bool active)
{
	const long last = first + nbr - 1;
	const long byte_first = first >> 3;
	const long byte_last = last >> 3;
	const auto apply = [&](long byte, uint8_t mask) {
		if (active)
		{
			_bit_arr[byte] |= mask;
		}
		else
		{
			_bit_arr[byte] &= static_cast<uint8_t>(~mask);
		}
	};
	const auto mask_from = static_cast<uint8_t>(0xFF << (first & 7));
	const auto mask_to = static_cast<uint8_t>(0xFF >> (7 - (last & 7)));
	if (byte_first == byte_last)
	{
		apply(byte_first, static_cast<uint8_t>(mask_from & mask_to));
		return;
	}
	apply(byte_first, mask_from);
	const uint8_t fill = active ? 0xFF : 0x00;
	for (long byte = byte_first + 1; byte < byte_last; ++byte)
	{
		_bit_arr[byte] = fill;
	}
	apply(byte_last, mask_to);
}

void Subset::set_all(bool active)
{
	// The spare bits of the last byte follow; the iteration stops at them.
	_bit_arr.assign(_bit_arr.size(), active ? 0xFF : 0x00);
}

void Subset::start()
{
	_cur_pos = find_from(0);
}

void Subset::next()
{
	// From -1 this searches from 0 again.
	_cur_pos = find_from(_cur_pos + 1);
}

long Subset::find_from(long pos) const
{
	const long nbr_bytes = static_cast<long>(_bit_arr.size());
	long byte = pos >> 3;
	int bit = static_cast<int>(pos & 7);
	for (; byte < nbr_bytes; ++byte, bit = 0)
	{
		const unsigned val = _bit_arr[byte] >> bit;
		if (val == 0)
		{
			continue;
		}
		// The count needs a non-zero value, hence the test above. With pos = 3 and byte 0x41, val
		// is 0x08 and found is 0 + 3 + 3 = 6.
		const long found = byte * 8 + bit + __builtin_ctz(val);
		// A hit past the last element is a spare bit, and so are those after it.
		return (found < _nbr_elt) ? found : -1;
	}
	return -1;
}

}  // namespace basic
