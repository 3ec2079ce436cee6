/*
 * Loads one table's bytes and reads them at a position that callers move freely, with a stack for
 * nested jumps. The broken mark stays until new data is loaded, so a reader can check once at the
 * end.
 */
#include "brn/zwin/freetype/FontTable.h"

#include FT_TRUETYPE_TABLES_H

namespace brn::zwin
{

bool FontTable::open(FT_Face face, unsigned long tag)
{
	_face = face;
	FT_ULong len = 0;
	if (FT_Load_Sfnt_Table(face, tag, 0, nullptr, &len) == 0)
	{
		std::vector<uint8_t> data(len);
		if (len == 0 || FT_Load_Sfnt_Table(face, tag, 0, data.data(), &len) == 0)
		{
			_data.swap(data);
		}
	}
	_pos = 0;
	_broken_flag = false;
	return !_data.empty();
}

void FontTable::set_data(std::vector<uint8_t> data)
{
	_data = std::move(data);
	_pos = 0;
	_broken_flag = false;
}

void FontTable::save()
{
	_pos_stack.push_back(_pos);
}

void FontTable::restore()
{
	if (!_pos_stack.empty())
	{
		_pos = _pos_stack.back();
		_pos_stack.pop_back();
	}
}

bool FontTable::has_bytes(long len) const
{
	// Subtracting avoids overflow at large positions: with 10 bytes, two can be read at 8 but not
	// at 9.
	return _pos >= 0 && _pos <= static_cast<long>(_data.size()) - len;
}

uint16_t FontTable::read_uint16()
{
	uint16_t v = 0;
	if (has_bytes(2))
	{
		v = static_cast<uint16_t>((_data[_pos] << 8) | _data[_pos + 1]);
	}
	else
	{
		_broken_flag = true;
	}
	_pos += 2;
	return v;
}

uint32_t FontTable::read_uint32()
{
	// Checked as a whole, so a cut value is 0 and not half read.
	if (!has_bytes(4))
	{
		_broken_flag = true;
		_pos += 4;
		return 0;
	}
	const uint32_t hi = read_uint16();
	const uint32_t lo = read_uint16();
	return (hi << 16) | lo;
}

}  // namespace brn::zwin
