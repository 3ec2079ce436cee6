#pragma once

#include <cstdint>
#include <cstring>

namespace dsp
{

// Added into recursions by the _nd block variants: far above the denormal range,
// far below anything audible, so a section fed with silence never decays into
// denormals (which cost hundreds of cycles per operation on x86).
constexpr float ANTI_DENORMAL = 1e-20f;

// Exponent bits all zero and any other bit set. Negative zero counts too: the
// test is on the bit pattern, the same one the detectors and filters flush.
inline bool is_denormal(float x)
{
	uint32_t bits;
	std::memcpy(&bits, &x, sizeof(bits));
	return (bits & 0x7F800000u) == 0 && (bits & 0x807FFFFFu) != 0;
}

}  // namespace dsp
