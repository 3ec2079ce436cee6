#pragma once

#include "pengui/AlphaRGB.h"
#include "pengui/Coord2D.h"

#include <cstdint>
#include <string_view>

namespace pengui
{

// A checked view of an "apic2" picture or font resource: a 36-byte header,
// the pixel data and, for depth 8, a palette. Nothing is copied or owned:
// the pointers lead into the resource bytes, which the bundle resources
// keep until the process ends.
class ApicFile
{
public:
	enum Type : int
	{
		Type_OPAQUE = 0,
		Type_ALPHA,
		Type_MASK
	};

	static constexpr std::int64_t HEADER_SIZE = 36;

	// Throws std::runtime_error when the resource is missing or invalid.
	explicit ApicFile(char const* name);
	// The same checks over bytes already in memory, which must outlive
	// every use of the pointers.
	ApicFile(char const* name, std::uint8_t const* data_ptr, std::int64_t length);
	virtual ~ApicFile() = default;

	// Only the header of the resource, with the header's checks: the kind
	// and size of a picture before its pixels are read.
	static ApicFile read_head(char const* name);

	int get_type() const { return _type; }
	int get_depth() const { return _depth; }
	Coord2D const& get_size() const { return _size; }
	void const* get_image_ptr() const { return _image_ptr; }
	AlphaRGB const* get_palette_ptr() const { return _palette_ptr; }

private:
	ApicFile() = default;

	void validate(char const* name);
	void validate_head(std::string_view name);
	void check_palette_indices(std::string_view name, std::uint32_t nbr_colors) const;

	std::uint8_t const* _data_ptr = nullptr;
	std::int64_t _length = 0;
	std::uint8_t const* _image_ptr = nullptr;
	AlphaRGB const* _palette_ptr = nullptr;
	int _depth = 0;
	Coord2D _size;
	int _type = 0;
};

}  // namespace pengui
