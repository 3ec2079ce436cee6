#pragma once

#include "brn/zani/Sizable.h"
#include "brn/zani/TypeColor.h"
#include "brn/zani/TypeInt.h"
#include "brn/zani/TypeScripture.h"

#include <memory>

namespace brn::zwin
{
class AreaString;
}

namespace brn::zani
{

// Styled text laid out within its size, with a caret (anchor and caret at
// the same position) or a selection between them. Glyph colours come from
// the text itself; nothing else is drawn.
class TextField
:	public virtual Primitive
,	public Sizable
{
public:
	TextField();
	~TextField() override;

	// Property handlers, video thread.
	void scripture_changed();
	void caret_position_changed();
	void caret_color_changed();
	void selection_color_changed();
	void update_bbox();

	// Video thread.
	void display(GraphicContext& context) override;

	TypeScripture<TextField> scripture;
	TypeInt<TextField> anchor_pos;
	TypeInt<TextField> caret_pos;
	TypeColor<TextField> caret_color;
	TypeColor<TextField> selection_color;

protected:
	void do_size_changed() override;

private:
	// The area uses the video thread's fonts: refilled before every use.
	void refill_area();

	std::unique_ptr<zwin::AreaString> _area_aptr;
};

extern template class TypeScripture<TextField>;
extern template class TypeInt<TextField>;
extern template class TypeColor<TextField>;

}  // namespace brn::zani
