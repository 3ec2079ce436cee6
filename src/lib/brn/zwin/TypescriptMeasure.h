#pragma once

namespace brn::zwin
{

// Widths and ink box gathered over glyphs; the box starts inverted.
class TypescriptMeasure
{
public:
	virtual ~TypescriptMeasure() = default;

	float _width = 0;
	float _separator_width = 0;
	float _min_x = 100000;
	float _min_y = 100000;
	float _max_x = -100000;
	float _max_y = -100000;
};

}  // namespace brn::zwin
