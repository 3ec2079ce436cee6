/*
 * Serializes an ApicImage into one byte block and stores it on disk. The block is a header of
 * 32-bit fields, the pixel bytes and, at depth 8, the palette. Saving encodes in memory first,
 * then fills a temporary file, which takes the place of the target only after it has been closed
 * without error.
 */
#include "ApicWriter.h"

#include "brn/sys/FileReplace.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace apic_writer
{

namespace
{

// Any value but 0 marks a little-endian resource.
constexpr std::uint32_t PLATFORM_MARKER = 1;
// Nine fields of 4 bytes: a put_u32 added to encode() must raise it, as the pixel offset is taken
// from it.
constexpr std::uint32_t HEADER_SIZE = 36;

void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
	for (int n = 0; n < 4; ++n)
	{
		out.push_back(std::uint8_t(v >> (8 * n)));
	}
}

}  // namespace

std::vector<std::uint8_t> encode(ApicImage const& img)
{
	std::uint32_t const pixel_ofs = HEADER_SIZE;
	// With 100 pixel bytes the palette starts at 36 + 100 = 136. At other depths the offset is 0
	// and no palette bytes follow.
	std::uint32_t const palette_ofs = (img.depth == 8)
		? std::uint32_t(pixel_ofs + img.pixels.size()) : 0;
	std::vector<std::uint8_t> out;
	out.reserve(HEADER_SIZE + img.pixels.size() + img.palette.size());
	put_u32(out, PLATFORM_MARKER);
	put_u32(out, HEADER_SIZE);
	put_u32(out, std::uint32_t(img.type));
	put_u32(out, std::uint32_t(img.depth));
	put_u32(out, std::uint32_t(img.width));
	put_u32(out, std::uint32_t(img.height));
	put_u32(out, std::uint32_t(img.palette.size() / 4));
	put_u32(out, pixel_ofs);
	put_u32(out, palette_ofs);
	out.insert(out.end(), img.pixels.begin(), img.pixels.end());
	if (img.depth == 8)
	{
		out.insert(out.end(), img.palette.begin(), img.palette.end());
	}
	return out;
}

void write_file(std::string const& path, ApicImage const& img)
{
	std::vector<std::uint8_t> const bytes = encode(img);
	brn::sys::FileReplace replace(path);
	std::FILE* f = std::fopen(replace.get_tmp_path().c_str(), "wb");
	if (f == nullptr)
	{
		throw std::runtime_error("Cannot write " + path + ": " + std::strerror(errno));
	}
	bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
	// Closing flushes the last buffered bytes and can fail by itself. It stands left of && so that
	// the file is closed even after a short write.
	ok = (std::fclose(f) == 0) && ok;
	if (!ok)
	{
		throw std::runtime_error("Cannot write " + path);
	}
	int const err = replace.commit();
	if (err != 0)
	{
		throw std::runtime_error("Cannot write " + path + ": " + std::strerror(err));
	}
}

}  // namespace apic_writer
