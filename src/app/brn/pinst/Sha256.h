#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace brn::pinst
{

// SHA-256 (FIPS 180-4) of a byte string, as the build writes it beside each
// file of a pack: 64 lower-case hexadecimal digits. The installer compares it
// before it installs anything, so a damaged pack changes nothing on disk.
class Sha256
{
public:
	static std::string hex_digest(unsigned char const* data_ptr, size_t len);

private:
	typedef std::array<uint32_t, 8> State;

	static void compress(State& state, unsigned char const* block_ptr);
};

}  // namespace brn::pinst
