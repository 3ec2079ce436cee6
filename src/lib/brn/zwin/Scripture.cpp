#include "brn/zwin/Scripture.h"

#include "brn/txt/unicode/BidiClass.h"
#include "brn/txt/unicode/CharData.h"
#include "brn/txt/utf8/Codec8.h"
#include "brn/zgeo/Constants.h"
#include "brn/zwin/freetype/FontManager.h"
#include "brn/zwin/freetype/Font.h"

#include <algorithm>

namespace brn::zwin
{

namespace
{

Color const BLACK { 1.f, 0.f, 0.f, 0.f };

constexpr float FALLBACK_SIZE = 12;

}  // namespace

bool Scripture::operator==(Scripture const& other) const
{
	return _code_points == other._code_points
		&& _fonts == other._fonts
		&& _styles == other._styles
		&& _colors == other._colors
		&& _second_colors == other._second_colors
		&& _images == other._images;
}

Font const* Scripture::choose_font(long c) const
{
	for (Font const* font_ptr : _state_fonts)
	{
		if (font_ptr->get_gid(c) != 0)
		{
			return font_ptr;
		}
	}
	return _state_fonts.empty() ? get_main_state_font() : _state_fonts.front();
}

void Scripture::insert(unsigned long pos, std::basic_string<long> const& code_points)
{
	pos = std::min(pos, size());
	const unsigned long n = code_points.size();
	std::vector<Font const*> fonts;
	fonts.reserve(n);
	for (long c : code_points)
	{
		fonts.push_back(choose_font(c));
	}
	_code_points.insert(_code_points.begin() + pos, code_points.begin(), code_points.end());
	_fonts.insert(_fonts.begin() + pos, fonts.begin(), fonts.end());
	_images.insert(_images.begin() + pos, n, nullptr);
	_styles.insert(_styles.begin() + pos, n, _state_style);
	_colors.insert(_colors.begin() + pos, n, _state_color);
	_second_colors.insert(_second_colors.begin() + pos, n, _state_second_color);
}

void Scripture::decode_utf8(std::basic_string<long>& code_points, std::string const& utf8)
{
	code_points.clear();
	char const* src_ptr = utf8.c_str();
	while (*src_ptr != '\0')
	{
		txt::unicode::Char c = 0;
		int len = 0;
		if (txt::utf8::Codec8::decode_char(c, src_ptr, len) < 0 || len <= 0)
		{
			break;
		}
		code_points.push_back(c);
		src_ptr += len;
	}
}

void Scripture::insert(unsigned long pos, std::string const& utf8)
{
	std::basic_string<long> code_points;
	decode_utf8(code_points, utf8);
	insert(pos, code_points);
}

void Scripture::erase(unsigned long first, unsigned long last)
{
	last = std::min(last, size());
	if (first >= last)
	{
		return;
	}
	_code_points.erase(_code_points.begin() + first, _code_points.begin() + last);
	_fonts.erase(_fonts.begin() + first, _fonts.begin() + last);
	_styles.erase(_styles.begin() + first, _styles.begin() + last);
	_colors.erase(_colors.begin() + first, _colors.begin() + last);
	_second_colors.erase(_second_colors.begin() + first, _second_colors.begin() + last);
	_images.erase(_images.begin() + first, _images.begin() + last);
}

void Scripture::end_edit()
{
	update_line_break();
	update_direction();
}

void Scripture::update_line_break()
{
	using namespace txt::unicode;
	const unsigned long n = size();
	std::vector<LineBreakProp> props(n);
	for (unsigned long i = 0; i < n; ++i)
	{
		int cls = CharData::get_line_break_prop(_code_points[i]);
		if (cls == LineBreakProp_CB)
		{
			cls = LineBreakProp_B2;
		}
		else if (cls == LineBreakProp_AI || cls == LineBreakProp_XX)
		{
			cls = LineBreakProp_AL;
		}
		props[i] = static_cast<LineBreakProp>(cls);
	}
	std::vector<LineBreakAction> actions(n, LineBreakAction_EXPLICIT);
	unsigned long pos = 0;
	while (pos < n)
	{
		const unsigned long done = CharData::find_line_breaks(
			actions.data() + pos, props.data() + pos, n - pos,
			CharData::find_complex_line_breaks_default);
		pos += std::max(done, 1ul);
	}
	_line_breaks.resize(n);
	for (unsigned long i = 0; i < n; ++i)
	{
		switch (actions[i])
		{
		case LineBreakAction_DIRECT:
		case LineBreakAction_INDIRECT:
		case LineBreakAction_COMB_INDIRECT:
			_line_breaks[i] = LineBreak_ALLOWED;
			break;
		case LineBreakAction_COMB_PROHIBITED:
		case LineBreakAction_PROHIBITED:
			_line_breaks[i] = LineBreak_PROHIBITED;
			break;
		default:
			_line_breaks[i] = LineBreak_MANDATORY;
			break;
		}
	}
}

void Scripture::update_direction()
{
	using namespace txt::unicode;
	const unsigned long n = size();
	_directions.resize(n);
	std::vector<int> classes(n);
	std::vector<bool> resolved(n, false);
	for (unsigned long i = 0; i < n; ++i)
	{
		classes[i] = CharData::get_bidi_class(_code_points[i]);
		switch (classes[i])
		{
		case BidiClass_L: case BidiClass_LRE: case BidiClass_LRO:
		case BidiClass_EN: case BidiClass_ES: case BidiClass_ET:
			_directions[i] = 0;
			resolved[i] = true;
			break;
		case BidiClass_R: case BidiClass_AL: case BidiClass_RLE:
		case BidiClass_RLO: case BidiClass_AN:
			_directions[i] = 1;
			resolved[i] = true;
			break;
		default:
			break;
		}
	}
	int d = -1;
	for (unsigned long i = 0; i < n; ++i)
	{
		if (d < 0)
		{
			d = 0;
			for (unsigned long j = i; j < n; ++j)
			{
				const int cls = classes[j];
				if (cls == BidiClass_L || cls == BidiClass_R || cls == BidiClass_AL)
				{
					d = (cls == BidiClass_L) ? 0 : 1;
					break;
				}
			}
		}
		if (resolved[i])
		{
			continue;
		}
		const int cls = classes[i];
		if (cls == BidiClass_CS || cls == BidiClass_NSM)
		{
			_directions[i] = (i == 0) ? d : _directions[i - 1];
		}
		else if (cls == BidiClass_BN || cls == BidiClass_WS || cls == BidiClass_ON)
		{
			if (i == 0 || i + 1 >= n)
			{
				_directions[i] = d;
			}
			else
			{
				// A neighbour not resolved yet counts as the paragraph direction.
				const int next = resolved[i + 1] ? _directions[i + 1] : d;
				_directions[i] = (_directions[i - 1] == next) ? _directions[i - 1] : d;
			}
		}
		else
		{
			_directions[i] = d;
			if (cls == BidiClass_B || cls == BidiClass_S)
			{
				d = -1;
			}
		}
	}
}

void Scripture::convert_fonts()
{
	FontManager& mgr = FontManager::use_instance();
	Font const* prev_src_ptr = nullptr;
	Font const* prev_dst_ptr = nullptr;
	for (auto& font_ptr : _fonts)
	{
		Font const* const src_ptr = font_ptr;
		if (src_ptr != nullptr)
		{
			font_ptr = (src_ptr == prev_src_ptr) ? prev_dst_ptr : mgr.get_font_for_thread(*src_ptr);
		}
		prev_src_ptr = src_ptr;
		prev_dst_ptr = font_ptr;
	}
}

long Scripture::get_char(unsigned long i) const
{
	return (i < size()) ? _code_points[i] : 0;
}

int Scripture::get_direction(unsigned long i) const
{
	return (i < _directions.size()) ? _directions[i] : 0;
}

Font const* Scripture::get_font(unsigned long i) const
{
	return (i < _fonts.size()) ? _fonts[i] : nullptr;
}

unsigned char Scripture::get_char_style(unsigned long i) const
{
	return (i < _styles.size()) ? _styles[i] : 0;
}

Color const& Scripture::get_color(unsigned long i) const
{
	return (i < _colors.size()) ? _colors[i] : BLACK;
}

Color const& Scripture::get_second_color(unsigned long i) const
{
	return (i < _second_colors.size()) ? _second_colors[i] : BLACK;
}

Image* Scripture::get_image(unsigned long i) const
{
	return (i < _images.size()) ? _images[i] : nullptr;
}

Font const* Scripture::get_main_state_font() const
{
	if (!_state_fonts.empty())
	{
		return _state_fonts.front();
	}
	return FontManager::use_instance().get_font(zgeo::Constants::_default_font_0, FALLBACK_SIZE);
}

Scripture::LineBreak Scripture::get_line_break(unsigned long i) const
{
	return (i < _line_breaks.size()) ? _line_breaks[i] : LineBreak_MANDATORY;
}

unsigned long Scripture::get_next_font(unsigned long i) const
{
	unsigned long j = i + 1;
	while (j < size() && _fonts[j] == _fonts[i])
	{
		++j;
	}
	return std::min(j, size());
}

unsigned long Scripture::get_next_explicit_break(unsigned long i) const
{
	unsigned long j = i + 1;
	while (j < size() && get_line_break(j - 1) != LineBreak_MANDATORY)
	{
		++j;
	}
	return std::min(j, size());
}

unsigned long Scripture::get_next_possible_line_break(unsigned long i) const
{
	unsigned long j = i + 1;
	while (j < size() && get_line_break(j - 1) == LineBreak_PROHIBITED)
	{
		++j;
	}
	return std::min(j, size());
}

unsigned long Scripture::get_next_run(unsigned long i) const
{
	unsigned long dir_end = i + 1;
	while (dir_end < size() && get_direction(dir_end) == get_direction(i))
	{
		++dir_end;
	}
	dir_end = std::min(dir_end, size());
	return std::min({ get_next_font(i), dir_end, get_next_explicit_break(i) });
}

unsigned long Scripture::get_next_cluster_boundary(unsigned long i) const
{
	if (i >= size())
	{
		return size();
	}
	unsigned long j = i + 1;
	while (j < size() && !txt::unicode::CharData::is_grapheme_cluster_boundary(_code_points[j - 1], _code_points[j]))
	{
		++j;
	}
	return j;
}

unsigned long Scripture::get_previous_cluster_boundary(unsigned long i) const
{
	i = std::min(i, size());
	if (i == 0)
	{
		return 0;
	}
	unsigned long j = i - 1;
	while (j > 0 && !txt::unicode::CharData::is_grapheme_cluster_boundary(_code_points[j - 1], _code_points[j]))
	{
		--j;
	}
	return j;
}

std::string Scripture::get_utf8_str() const
{
	std::string out;
	for (long c : _code_points)
	{
		char buf[txt::utf8::Codec8::MAX_SEQ_LEN + 1] = {};
		int len = 0;
		if (txt::utf8::Codec8::encode_char(buf, c, len) >= 0)
		{
			out.append(buf, len);
		}
	}
	return out;
}

}  // namespace brn::zwin
