/*
 * Stores held notes as a bitmap and searches it byte by byte. Setters and queries share one
 * mapping, note >> 3 for the byte and note & 7 for the bit, so ranges are changed through masks
 * and searches skip eight silent notes at a time.
 */
#include "mppi/midi/KeyboardCore.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace mppi
{

namespace
{

// Bits lo to hi (0-7, inclusive) of a byte.
uint8_t bit_range(int lo, int hi)
{
	// For bits 2 to 5, 0xFF << 2 drops the bits below 2 and 0xFF >> 2 those above 5, which leaves
	// 0x3C.
	return uint8_t((0xFF << lo) & (0xFF >> (7 - hi)));
}

}  // namespace

void KeyboardCore::set_note(int note, bool on_flag)
{
	if (! is_note_valid(note))
	{
		return;
	}
	const uint8_t mask = uint8_t(1 << (note & 7));
	uint8_t& byte = _bits[note >> 3];
	byte = on_flag ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
}

bool KeyboardCore::is_note_on(int note) const
{
	return is_note_valid(note) && (_bits[note >> 3] & (1 << (note & 7))) != 0;
}

void KeyboardCore::reset()
{
	std::memset(_bits, 0, sizeof(_bits));
}

void KeyboardCore::fill_all()
{
	std::memset(_bits, 0xFF, sizeof(_bits));
}

void KeyboardCore::set_cluster_on(int lo, int hi)
{
	set_cluster(lo, hi, true);
}

void KeyboardCore::set_cluster_off(int lo, int hi)
{
	set_cluster(lo, hi, false);
}

int KeyboardCore::get_highest_note() const
{
	for (int b = NBR_BYTES - 1; b >= 0; --b)
	{
		if (_bits[b] != 0)
		{
			// The byte is not zero, so the loop below stops at bit 0 at the latest.
			int bit = 7;
			while ((_bits[b] & (1 << bit)) == 0)
			{
				--bit;
			}
			return b * 8 + bit;
		}
	}
	return -1;
}

int KeyboardCore::get_lowest_note() const
{
	return get_next_note_on_from(0);
}

bool KeyboardCore::has_pressed_key() const
{
	return std::any_of(std::begin(_bits), std::end(_bits), [] (uint8_t b) { return b != 0; });
}

int KeyboardCore::get_next_note_on_from(int note) const
{
	// A negative start searches the whole keyboard. A start of 128, which a loop reaches after
	// note 127, gives -1 and ends it.
	note = std::max(note, 0);
	if (note >= NBR_NOTES)
	{
		return -1;
	}
	int b = note >> 3;
	// Only the first byte needs the mask: from note 10, byte 1 keeps bits 2 to 7, and later bytes
	// are taken whole.
	uint8_t byte = uint8_t(_bits[b] & bit_range(note & 7, 7));
	while (byte == 0)
	{
		++b;
		if (b >= NBR_BYTES)
		{
			return -1;
		}
		byte = _bits[b];
	}
	int bit = 0;
	while ((byte & (1 << bit)) == 0)
	{
		++bit;
	}
	return b * 8 + bit;
}

// Partial first and last bytes by mask, whole bytes between them at once.
void KeyboardCore::set_cluster(int lo, int hi, bool on_flag)
{
	lo = std::max(lo, 0);
	hi = std::min(hi, NBR_NOTES - 1);
	if (lo > hi)
	{
		return;
	}
	const int b_lo = lo >> 3;
	const int b_hi = hi >> 3;
	auto apply = [this, on_flag] (int b, uint8_t mask)
	{
		_bits[b] = on_flag ? uint8_t(_bits[b] | mask) : uint8_t(_bits[b] & ~mask);
	};
	// Within one byte, the two partial masks used further down would reach past both ends of the
	// range.
	if (b_lo == b_hi)
	{
		apply(b_lo, bit_range(lo & 7, hi & 7));
		return;
	}
	apply(b_lo, bit_range(lo & 7, 7));
	// For 10 to 30, byte 1 takes mask 0xFC, byte 2 is filled whole and byte 3 takes 0x7F.
	// Neighbouring bytes give a length of 0 here.
	std::memset(_bits + b_lo + 1, on_flag ? 0xFF : 0, size_t(b_hi - b_lo - 1));
	apply(b_hi, bit_range(0, hi & 7));
}

}  // namespace mppi
