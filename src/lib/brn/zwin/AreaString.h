#pragma once

#include "brn/zgeo/Rect.h"
#include "brn/zgeo/Size.h"

#include <memory>

namespace brn::zwin
{

class Color;
class GraphicContextInterface;
class Scripture;
class Typesetter;

// An editable multi-line text area: a Scripture laid out lazily into a width,
// lines stopping before the height is used up.
class AreaString
{
public:
	AreaString();
	virtual ~AreaString();

	AreaString(AreaString const&) = delete;
	AreaString& operator=(AreaString const&) = delete;

	void begin_edit();
	Scripture& use_scripture() { return *_scripture_aptr; }
	void end_edit();

	void set_bounds(zgeo::Size const& size);
	void update() const;
	zgeo::Rect const& get_image_bounds() const;
	Typesetter const& use_typesetter() const { return *_typesetter_aptr; }

	// True when lines were left out for want of height.
	bool draw_text(GraphicContextInterface& context) const;
	void draw_selection(GraphicContextInterface& context, unsigned long a, unsigned long b, Color const& color) const;
	void draw_caret(GraphicContextInterface& context, unsigned long a, unsigned long b, Color const& color) const;

private:
	float _width = 0;
	float _height = 0;
	std::unique_ptr<Scripture> _scripture_aptr;
	bool _editing_flag = false;
	std::unique_ptr<Typesetter> _typesetter_aptr;
	mutable bool _dirty_flag = true;
	mutable bool _truncated_flag = false;
	mutable zgeo::Rect _image_bounds;
};

}  // namespace brn::zwin
