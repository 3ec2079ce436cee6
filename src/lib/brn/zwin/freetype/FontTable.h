#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <vector>

namespace brn::zwin
{

// One raw sfnt table of a face, read big-endian at a movable position. The
// bytes come from the font file: a read that would pass their end answers 0
// and marks the table broken, so readers can drop what they built from it.
class FontTable
{
public:
	virtual ~FontTable() = default;

	bool open(FT_Face face, unsigned long tag);
	// For readers given the bytes directly.
	void set_data(std::vector<uint8_t> data);

	void seek(long pos) { _pos = pos; }
	void seek_relative(long delta) { _pos += delta; }
	long tell() const { return _pos; }
	void save();
	void restore();

	uint16_t read_uint16();
	uint32_t read_uint32();

	size_t size() const { return _data.size(); }
	bool is_broken() const { return _broken_flag; }

private:
	bool has_bytes(long len) const;

	FT_Face _face = nullptr;
	std::vector<uint8_t> _data;
	long _pos = 0;
	std::vector<long> _pos_stack;
	bool _broken_flag = false;
};

}  // namespace brn::zwin
