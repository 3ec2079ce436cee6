#pragma once

#include "brn/zwin/Color.h"

#include <cstdint>
#include <string>
#include <vector>

namespace brn::zwin
{

class Font;
class Image;

// Styled text: code points, each with a font (or an image), a style and two
// colours; after end_edit also its direction and the line break after it.
// A value type; positions count code points.
class Scripture
{
public:
	enum LineBreak : int32_t
	{
		LineBreak_ALLOWED = 0,
		LineBreak_PROHIBITED,
		LineBreak_MANDATORY
	};

	class Range
	{
	public:
		Range() = default;
		Range(unsigned long first, unsigned long last) : _first(first), _last(last) {}
		unsigned long _first = 0;
		unsigned long _last = 0;
	};

	Scripture() = default;
	Scripture(Scripture const& other) = default;
	Scripture& operator=(Scripture const& other) = default;
	virtual ~Scripture() = default;

	bool operator==(Scripture const& other) const;
	bool operator!=(Scripture const& other) const { return !(*this == other); }

	void begin_edit() {}
	void insert(unsigned long pos, std::basic_string<long> const& code_points);
	void insert(unsigned long pos, std::string const& utf8);
	void erase(unsigned long first, unsigned long last);
	void clear() { erase(0, size()); }
	void end_edit();

	void push_state_font(Font const& font) { _state_fonts.push_back(&font); }
	void clear_state_font() { _state_fonts.clear(); }
	void set_state_color(Color const& color) { _state_color = color; }
	void convert_fonts();

	unsigned long size() const { return _code_points.size(); }
	// Out of range: 0, rather than a read past the arrays.
	long get_char(unsigned long i) const;
	int get_direction(unsigned long i) const;
	Font const* get_font(unsigned long i) const;
	unsigned char get_char_style(unsigned long i) const;
	Color const& get_color(unsigned long i) const;
	Color const& get_second_color(unsigned long i) const;
	Image* get_image(unsigned long i) const;
	Font const* get_main_state_font() const;

	unsigned long get_next_font(unsigned long i) const;
	unsigned long get_next_run(unsigned long i) const;
	unsigned long get_next_explicit_break(unsigned long i) const;
	unsigned long get_next_possible_line_break(unsigned long i) const;
	unsigned long get_next_cluster_boundary(unsigned long i) const;
	unsigned long get_previous_cluster_boundary(unsigned long i) const;
	LineBreak get_line_break(unsigned long i) const;

	std::string get_utf8_str() const;

	// Decodes up to the terminating zero or the first bad sequence.
	static void decode_utf8(std::basic_string<long>& code_points, std::string const& utf8);

private:
	void update_line_break();
	void update_direction();
	Font const* choose_font(long c) const;

	std::vector<long> _code_points;
	std::vector<Font const*> _fonts;
	std::vector<unsigned char> _styles;
	std::vector<Color> _colors;
	std::vector<Color> _second_colors;
	std::vector<Image*> _images;
	std::vector<unsigned char> _directions;
	std::vector<LineBreak> _line_breaks;
	std::vector<Font const*> _state_fonts;
	unsigned char _state_style = 0;
	Color _state_color { 1.f, 0.f, 0.f, 0.f };
	Color _state_second_color { 0.f, 0.f, 0.f, 0.f };
};

}  // namespace brn::zwin
