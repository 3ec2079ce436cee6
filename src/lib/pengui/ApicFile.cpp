/*
 * Turns the raw bytes of an "apic2" resource into checked pointers to pixels and palette. Both
 * public constructors end in validate, which runs validate_head first, because the later range
 * checks need its size, depth and type, and then checks that the pixel and palette areas lie
 * inside the data. read_head stops after the header checks and leaves the pointers null. Failures
 * are thrown as std::runtime_error, so a constructed object has passed the checks.
 */
#include "pengui/ApicFile.h"

#include "sys/sys_linux/ResourceManager.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace pengui
{

namespace
{

// Builds the value byte by byte, lowest first, so neither the host's byte order nor the alignment
// of ptr matters. Bytes 24 00 00 00 (hex) give 36.
std::uint32_t read_u32(std::uint8_t const* ptr)
{
	return std::uint32_t(ptr [0])
	     | (std::uint32_t(ptr [1]) << 8)
	     | (std::uint32_t(ptr [2]) << 16)
	     | (std::uint32_t(ptr [3]) << 24);
}

// The bit pattern is kept, so FFFFFFFF becomes -1 and the sign checks on width and height can
// catch it.
std::int32_t read_s32(std::uint8_t const* ptr)
{
	return std::int32_t(read_u32(ptr));
}

[[noreturn]] void fail(char const* msg, std::string_view name)
{
	throw std::runtime_error(std::string(msg) + std::string(name));
}

// Whether [offset, offset + size) lies inside length bytes.
bool fits(std::uint64_t offset, std::uint64_t size, std::int64_t length)
{
	std::uint64_t const len = std::uint64_t(length);
	// Subtracting after the first test avoids a sum that could wrap. With length 100 and offset
	// 36, size 64 fits and 65 does not; an empty range at offset 100 also fits.
	return offset <= len && size <= len - offset;
}

}  // namespace

ApicFile::ApicFile(char const* name)
{
	sys::ResourceManager::use_instance().get_resource(_data_ptr, _length, "apic2", name);
	validate(name);
}

// A null pointer or a length that is not positive becomes length 0, so the header check throws
// before a byte is read.
ApicFile::ApicFile(char const* name, std::uint8_t const* data_ptr, std::int64_t length)
:	_data_ptr(data_ptr), _length((data_ptr != nullptr && length > 0) ? length : 0)
{
	validate(name);
}

ApicFile ApicFile::read_head(char const* name)
{
	std::vector<std::uint8_t> head;
	// head lives only until this function returns, which is enough because validate_head copies
	// the depth, size and type out as values.
	sys::ResourceManager::use_instance().read_resource_head(head, "apic2", name, HEADER_SIZE);
	ApicFile file;
	file._data_ptr = head.data();
	file._length = std::int64_t(head.size());
	file.validate_head((name != nullptr) ? name : "");
	// The pointers would lead into the header just read.
	file._data_ptr = nullptr;
	file._length = 0;
	return file;
}

void ApicFile::validate(char const* name_ptr)
{
	std::string_view const name = (name_ptr != nullptr) ? name_ptr : "";
	validate_head(name);
	std::uint8_t const* const h = _data_ptr;
	std::int32_t const width = _size.x;
	std::int32_t const height = _size.y;
	std::uint32_t const nbr_colors = read_u32(h + 24);
	int const depth = _depth;
	std::uint32_t const type = std::uint32_t(_type);
	// Depth 24 takes 4 bytes with or without alpha, depth 8 with alpha takes an index and an alpha
	// byte, and what is left, a mask included, takes 1. An 8-bit alpha picture of 10 by 5 needs
	// 100 bytes.
	std::uint64_t const bytes_per_pixel =
		(depth == 24) ? 4 : ((type == Type_ALPHA) ? 2 : 1);
	std::uint64_t const pixel_ofs = read_u32(h + 28);
	// Cannot wrap: both sides are below 2^31 and not negative, so even at 4 bytes per pixel the
	// product stays below 2^64.
	std::uint64_t const pixel_size = bytes_per_pixel * std::uint64_t(width) * std::uint64_t(height);
	if (pixel_ofs < std::uint64_t(HEADER_SIZE) || !fits(pixel_ofs, pixel_size, _length))
	{
		fail("Apic picture index out of range. Name = ", name);
	}
	_image_ptr = _data_ptr + pixel_ofs;
	if (depth == 8)
	{
		std::uint64_t const palette_ofs = read_u32(h + 32);
		if (palette_ofs < std::uint64_t(HEADER_SIZE) || !fits(palette_ofs, 4ull * nbr_colors, _length))
		{
			fail("Apic palette index out of range. Name = ", name);
		}
		// AlphaRGB is four single bytes, so the palette may start at any offset without an
		// alignment problem.
		_palette_ptr = reinterpret_cast<AlphaRGB const*>(_data_ptr + palette_ofs);
		check_palette_indices(name, nbr_colors);
	}
}

void ApicFile::validate_head(std::string_view name)
{
	// Must come first, since the reads below reach into the header without further checks.
	if (_length < HEADER_SIZE)
	{
		fail("Apic header truncated. Name = ", name);
	}
	std::uint8_t const* const h = _data_ptr;
	std::uint32_t const marker = read_u32(h);
	if (marker == 0)
	{
		char hex [16];
		std::snprintf(hex, sizeof(hex), "%X", marker);
		throw std::runtime_error("Wrong apic platform endian. Name = " + std::string(name) + " : " + hex);
	}
	if (read_s32(h + 4) != HEADER_SIZE)
	{
		fail("Wrong apic header size. Name = ", name);
	}
	std::int32_t const depth = read_s32(h + 12);
	if (depth != 0 && depth != 8 && depth != 24)
	{
		fail("Wrong apic depth. Name = ", name);
	}
	_depth = depth;
	std::int32_t const width = read_s32(h + 16);
	std::int32_t const height = read_s32(h + 20);
	if (width < 0)
	{
		fail("Apic width is negative. Name = ", name);
	}
	if (height < 0)
	{
		fail("Apic height is negative. Name = ", name);
	}
	_size = Coord2D(width, height);
	std::uint32_t const nbr_colors = read_u32(h + 24);
	if (depth == 8 && nbr_colors > 256)
	{
		fail("Apic nbr pal color out of range. Name = ", name);
	}
	std::uint32_t const type = read_u32(h + 8);
	// Compared as unsigned, so a negative value in the file is rejected as well.
	if (type > Type_MASK)
	{
		fail("Wrong apic type. Name = ", name);
	}
	_type = int(type);
	// This test and the next tie the two fields together: a mask has depth 0, and opaque and alpha
	// pictures have depth 8 or 24.
	if (type == Type_MASK && depth != 0)
	{
		fail("Apic mask type imcompatible with depht. Name = ", name);
	}
	if (type != Type_MASK && depth == 0)
	{
		fail((type == Type_ALPHA) ? "Apic alpha type imcompatible with depht. Name = "
		                          : "Apic opaque type imcompatible with depht. Name = ", name);
	}
}

// Drawing trusts the indices, so none may lead past the palette.
void ApicFile::check_palette_indices(std::string_view name, std::uint32_t nbr_colors) const
{
	// An index is one byte, at most 255, so a full palette needs no scan.
	if (nbr_colors >= 256)
	{
		return;
	}
	std::int64_t const nbr_pixels = std::int64_t(_size.x) * _size.y;
	// With alpha, the index is the first byte of each pair; the step of 2 skips the alpha byte.
	std::int64_t const stride = (_type == Type_ALPHA) ? 2 : 1;
	for (std::int64_t i = 0; i < nbr_pixels; ++i)
	{
		if (_image_ptr [i * stride] >= nbr_colors)
		{
			fail("Apic palette color out of range. Name = ", name);
		}
	}
}

}  // namespace pengui
