#pragma once

#include <cstdint>

namespace mppi
{

// Head of a bank file or bank resource: the magic "BTPB", then the byte count
// of the bank image that follows (big-endian, read as signed).
struct BtpbFileHeader
{
	static constexpr long SIZE = 8;

	uint8_t _magic[4];
	uint8_t _size[4];
};

static_assert(sizeof(BtpbFileHeader) == BtpbFileHeader::SIZE);

}  // namespace mppi
