#pragma once

#include "brn/zgeo/Rect.h"

#include <memory>
#include <string>

namespace brn::zwin
{

class Color;
class GraphicContextInterface;
class Scripture;
class Typesetter;

// A fixed one-line text in one font and colour, drawn with its first
// baseline at the origin. Built and used on one thread, whose font it takes.
class LabelString
{
public:
	LabelString(std::string const& font_name, float size, std::string const& text, Color const& color);
	virtual ~LabelString();

	LabelString(LabelString const&) = delete;
	LabelString& operator=(LabelString const&) = delete;

	zgeo::Rect const& get_typographic_bounds() const;
	void draw(GraphicContextInterface& context) const;
	void update() const;
	void to_ustr(std::basic_string<long>& code_points, std::string const& utf8) const;

private:
	std::unique_ptr<Scripture> _scripture_aptr;
	std::unique_ptr<Typesetter> _typesetter_aptr;
	mutable bool _dirty_flag = true;
	mutable zgeo::Rect _typographic_bounds;
};

}  // namespace brn::zwin
