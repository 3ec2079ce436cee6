/*
 * Computes the SHA-256 of a block of memory as hexadecimal text. hex_digest feeds each whole
 * 64-byte block to compress, then one or two padded blocks made from the rest. The eight-word
 * state passes through these calls in order, and its final value is written out as the digest.
 */
#include "brn/pinst/Sha256.h"

#include <cstring>

namespace brn::pinst
{

namespace
{

constexpr std::array<uint32_t, 64> ROUND_CONST = {
	0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
	0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
	0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
	0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
	0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
	0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
	0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
	0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2
};

// n must lie between 1 and 31: a shift by 32 bits, as 0 would cause, is undefined.
constexpr uint32_t rotr(uint32_t x, int n)
{
	return (x >> n) | (x << (32 - n));
}

}  // namespace

void Sha256::compress(State& state, unsigned char const* block_ptr)
{
	std::array<uint32_t, 64> w {};
	for (int i = 0; i < 16; ++i)
	{
		// Words are read with the high byte first, whatever the machine's own byte order. The
		// casts keep the shift by 24 out of signed arithmetic.
		w [i] = (uint32_t(block_ptr [i * 4]) << 24) | (uint32_t(block_ptr [i * 4 + 1]) << 16)
		      | (uint32_t(block_ptr [i * 4 + 2]) << 8) | uint32_t(block_ptr [i * 4 + 3]);
	}
	for (int i = 16; i < 64; ++i)
	{
		const uint32_t s0 = rotr(w [i - 15], 7) ^ rotr(w [i - 15], 18) ^ (w [i - 15] >> 3);
		const uint32_t s1 = rotr(w [i - 2], 17) ^ rotr(w [i - 2], 19) ^ (w [i - 2] >> 10);
		w [i] = w [i - 16] + s0 + w [i - 7] + s1;
	}
	// The rounds work on a copy, because the old state is added to their outcome at the end.
	State v = state;
	for (int i = 0; i < 64; ++i)
	{
		const uint32_t s1 = rotr(v [4], 6) ^ rotr(v [4], 11) ^ rotr(v [4], 25);
		const uint32_t ch = (v [4] & v [5]) ^ (~v [4] & v [6]);
		const uint32_t t1 = v [7] + s1 + ch + ROUND_CONST [i] + w [i];
		const uint32_t s0 = rotr(v [0], 2) ^ rotr(v [0], 13) ^ rotr(v [0], 22);
		const uint32_t maj = (v [0] & v [1]) ^ (v [0] & v [2]) ^ (v [1] & v [2]);
		const uint32_t t2 = s0 + maj;
		v = { t1 + t2, v [0], v [1], v [2], v [3] + t1, v [4], v [5], v [6] };
	}
	for (int i = 0; i < 8; ++i)
	{
		state [i] += v [i];
	}
}

std::string Sha256::hex_digest(unsigned char const* data_ptr, size_t len)
{
	State state = { 0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19 };
	size_t pos = 0;
	// Comparing the remainder avoids the overflow that pos + 64 could meet; pos never passes len.
	for ( ; len - pos >= 64; pos += 64)
	{
		compress(state, data_ptr + pos);
	}
	// The tail, the 1 bit, zeros and the length in bits: one or two blocks.
	std::array<unsigned char, 128> tail {};
	const size_t rest = len - pos;
	// With nothing left, data_ptr may be null, which memcpy does not allow even for zero bytes.
	if (rest > 0)
	{
		std::memcpy(tail.data(), data_ptr + pos, rest);
	}
	tail [rest] = 0x80;
	// The rest, the byte 0x80 and the 8 length bytes must fit: 55 + 1 + 8 fills one block exactly,
	// while a rest of 56 needs 65 bytes and so a second block.
	const size_t tail_len = (rest < 56) ? 64 : 128;
	const uint64_t bits = uint64_t(len) * 8;
	for (int k = 0; k < 8; ++k)
	{
		// The length goes last with its low byte at the end: 3 bytes of input put 24 in tail [63].
		tail [tail_len - 1 - size_t(k)] = static_cast<unsigned char>(bits >> (k * 8));
	}
	for (size_t b = 0; b < tail_len; b += 64)
	{
		compress(state, tail.data() + b);
	}
	static const char hex [] = "0123456789abcdef";
	std::string res;
	for (uint32_t word : state)
	{
		// From the high four bits down, so each word gives eight digits, leading zeros included.
		for (int shift = 28; shift >= 0; shift -= 4)
		{
			res += hex [(word >> shift) & 15];
		}
	}
	return res;
}

}  // namespace brn::pinst
