#pragma once

#include <array>

namespace basic
{

constexpr std::array<unsigned long, 256> make_crc32_lut()
{
	std::array<unsigned long, 256> lut {};
	for (unsigned long i = 0; i < 256; ++i)
	{
		unsigned long r = i;
		for (int bit = 0; bit < 8; ++bit)
		{
			r = ((r & 1) != 0) ? (r >> 1) ^ 0xEDB88320UL : r >> 1;
		}
		lut[i] = r;
	}
	return lut;
}

// Lookup table of the reflected CRC-32 polynomial 0xEDB88320: entry i is the
// remainder of byte i, the same values as zlib's table. It is built by the
// compiler, so it is constant data. The sample keys run their own register over
// it: start at 0, no final inversion (unlike zlib's crc32).
class Crc32
{
public:
	virtual ~Crc32() = default;
	Crc32() = delete;

	static constexpr std::array<unsigned long, 256> _lut = make_crc32_lut();

	// crc = (crc >> 8) ^ _lut[(crc ^ b) & 255] over the bytes, from crc.
	static constexpr unsigned long compute(const unsigned char* data_ptr, long nbr_bytes, unsigned long crc = 0)
	{
		for (long i = 0; i < nbr_bytes; ++i)
		{
			crc = (crc >> 8) ^ _lut[(crc ^ data_ptr[i]) & 255];
		}
		return crc;
	}
};

static_assert(Crc32::_lut[1] == 0x77073096UL && Crc32::_lut[255] == 0x2D02EF8DUL);

}  // namespace basic
